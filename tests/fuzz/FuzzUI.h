#pragma once

// The game's UI for a fuzz target, over MountFuzzFileSystem's files, made as the shell makes it:
// SDL video (the dummy driver), gPrefs, a 1024 x 768 gScreen, one resolution entry, gUI, gAtlas,
// the simple network and achievement services, the score list, and a solo game in progress.

// Makes everything; aborts when the shipped data doesn't load.
void StartFuzzUI();
// Makes gUI again, and the network service that shows its panels, over the rest of what
// StartFuzzUI made: a new UI reads its templates as the game's does at start-up.
void RemakeFuzzUI();
