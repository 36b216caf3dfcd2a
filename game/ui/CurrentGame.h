#pragma once

class Game;

// Makes game (owned from then on through gGame) the current game. A different game that was
// current is told Closed and deleted first. Sends no Opened: the caller does once the game is
// ready to be shown.
void MakeCurrentGame(Game *game);

// Deletes the current game without an event (one that never was presented) and leaves none.
void DiscardCurrentGame();
