#pragma once

#include <stdint.h>

#include <atomic>

#include "game/model/PlayError.h"
#include "game/model/Tile.h"
#include "utils/array.h"

class Game;

// The most tiles one play can lay: a whole row or column.
enum { MAX_PLAY_TILES = 19 };

// One tile of a found play: the square, the tile as it lies there (flags and the symbol it shows)
// and the symbol it has in the rack (57 or 58 for a wildcard that was given a symbol, else the same
// symbol), by which it is taken out of the hand.
struct FoundTile
{
	uint8_t row;
	uint8_t column;
	uint8_t flags;
	int8_t symbol;
	int8_t handSymbol;
};

// A legal play of the player to move: its tiles in the order the board keeps laid tiles (by row,
// then column), the direction the board's validation gives it (a single tile is vertical), its
// points exactly as validation counts them, and whether any line it forms holds an equal sign.
struct FoundPlay
{
	FoundTile tiles[MAX_PLAY_TILES];
	uint8_t count = 0;
	bool vertical = false;
	bool equation = false;
	int32_t score = 0;

	// The tile as it is laid: a wildcard carries its flag and shows its chosen symbol.
	Tile GetTile(unsigned index) const;
};

// Receives the plays of a listing as they are found (FinderOptions::visitor).
class PlayVisitor
{
public:
	virtual ~PlayVisitor() = default;
	// Called for every play found, in no particular order, from whichever thread found it, one
	// call at a time.
	virtual void Visit(const FoundPlay &play) = 0;
};

struct FinderOptions
{
	// How many of the best plays to keep; 0 keeps every play found, up to 5,000,000 (the search
	// stops there, not exhaustive). Keeping few is much faster: the search then passes over what
	// cannot score as much as the plays it keeps.
	unsigned maxPlays = 0;
	// Wall-clock limit of the search in milliseconds; 0 searches to the end.
	uint32_t budgetMs = 0;
	// The most tiles a play may lay; 0 allows a whole rack. No play of more tiles is searched, so
	// this is also a limit of the work that does not depend on the clock.
	unsigned maxTiles = 0;
	// Also list plays worth 0 points, which the game accepts only after the player confirms. They
	// can be very many (every number and expression that fits), so leave this off outside tests.
	bool includeZeroScore = false;
	// How many threads search at once; 0 uses one for each processor the process may run on
	// (CountUsableProcessors; at most 16). The calling thread is one of them. The plays returned do
	// not depend on it, only how soon they are found.
	unsigned threads = 0;
	// The most sides of equations the search keeps in memory at once, on all its threads together;
	// 0 allows 800,000 (about 90 MB). When an equal sign has more, they are taken a share at a
	// time, which costs time; a share that alone would have more ends the search (not exhaustive).
	unsigned sidesInMemory = 0;
	// Listing every play (maxPlays 0): each play found goes to this instead of the result, whose
	// plays stay empty, and there is no limit to how many: memory does not grow with the plays.
	PlayVisitor *visitor = nullptr;
	// Re-validate every returned play with the board's own validation on a scratch copy of the
	// position (PlayFinderCheck.h); mismatches are counted in FinderResult::checkFailures.
	bool check = false;
	// Another thread sets it to end the search soon, as the time limit would (not exhaustive). It is
	// read where the clock is; null: never.
	const std::atomic<bool> *cancel = nullptr;
};

struct FinderResult
{
	// The best plays found, highest score first; ties ordered by their tiles (square, then symbol),
	// so that the same position always gives the same list.
	array<FoundPlay> plays;
	// Legal plays met by the search, kept or not (with maxPlays, most plays too poor to be kept are
	// never met).
	uint64_t playsFound = 0;
	// Complete lines examined (each one evaluated as an equation or expression).
	uint64_t linesExamined = 0;
	// The search ran to the end (within maxTiles): no legal play is missing from the ones it met.
	bool exhaustive = false;
	double elapsedMs = 0.0;
	// With FinderOptions::check: returned plays that validation refused or scored differently.
	unsigned checkFailures = 0;
};

// Lists the legal plays of the player to move in game: tiles of the rack laid in one row or
// column without holes, joined to the board (or covering the start square on the first play), each
// line formed valid by the rules of Board::ValidatePlay, wildcards given every symbol the blank
// dialog offers (symbols 0-55 present in the active tile set). Tiles laid this turn and not yet
// played count as back in the rack. The game, its board and the play observer's counters are not
// touched. False (result empty) when nobody is to move, or when the search cannot be set up (no
// memory for a lock).
bool FindPlays(const Game &game, const FinderOptions &options, FinderResult &result);

// The thread count for a search the running game starts beside its main thread (a computer
// player, a hint): every usable processor but the one the main thread draws and reads input on,
// at least 1, at most 16.
unsigned FinderThreadsBesideGame();

// Makes a found play in the game: recalls tiles laid this turn into the hand, takes the play's
// tiles out of the current player's hand, lays them (wildcards given their symbols) and validates
// the play with Board::ValidatePlay (allowZeroScore as given), which commits it on success. The
// turn is not ended: the caller passes score to Game::EndTurn. On any failure every laid tile goes
// back into the hand; ERROR_INVALID_PLACEMENT when nobody is to move, the hand lacks one of the
// tiles or a square is taken.
PlayError MakeFoundPlay(Game &game, const FoundPlay &play, bool allowZeroScore, int &score);
