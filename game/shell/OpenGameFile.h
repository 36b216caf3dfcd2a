#pragma once

// Opens a saved game and makes it the current game (gGame), telling the previous one Closed before
// it is destroyed and the new one Opened. path is looked up in the data files first, then as a
// plain file path. A network game opens as a hotseat game: it is played on this machine from now
// on, by the player to move; when the Play & Pass quick-save holds another game in progress, the
// player is asked first (the game is then current only after "Play Here", and false is returned).
// quiet: failures are silent and only a game in progress that is no tutorial is accepted (others
// are dropped); otherwise failures show "Couldn't open game!" or "Couldn't load game!". Returns
// whether the game became current; on failure the current game is unchanged.
bool OpenGameFile(const char *path, bool quiet);
