#pragma once

class Game;

// Network games that arrived while another game was current, waiting for the notification overlay
// to announce them. Main thread only.

// Appends game; the queue owns it until it is taken.
void QueueNetworkGame(Game *game);

// Removes and returns the oldest queued game (the caller owns it), or null when none waits.
Game *TakeQueuedNetworkGame();

// Deletes every game still queued (at shutdown).
void ClearQueuedNetworkGames();
