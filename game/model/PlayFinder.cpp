#include "game/model/PlayFinder.h"

#include <algorithm>
#include <chrono>

#include "game/model/Board.h"
#include "game/model/EquationEvaluator.h"
#include "game/model/Game.h"
#include "game/model/PlayFinderCheck.h"

// The search walks each row and column from every empty square that can reach an anchor (an
// empty square next to a tile, or the start square on the first play) with the tiles of the rack,
// laying rack tiles on empty squares and taking the board's tiles in between, and examines the
// line at every point where it may end. What makes it fast:
// - the symbols that keep a square's cross line valid are worked out once per position;
// - the syntax of the growing line is checked tile by tile, so a prefix no line can start with
//   (two operators, a digit after a fraction, a leading zero, a second equal sign...) is dropped
//   at once;
// - equal tiles of the rack are one group, tried once per square;
// - a line is evaluated by the board's own evaluator only when it is complete.

Tile FoundPlay::GetTile(unsigned index) const
{
	const FoundTile &found = tiles[index];
	Tile tile(found.handSymbol);
	tile.AssignSymbol(found.symbol);
	return tile;
}

namespace {

// Symbols that may lie on the board: numbers, operators and the equal sign.
enum { BOARD_SYMBOLS = SYMBOL_EQUALS + 1 };

typedef uint64_t SymbolMask; // bit s: symbol s may lie on the square
const SymbolMask kAllSymbols = (SymbolMask(1) << BOARD_SYMBOLS) - 1;

// The line across a square, which a tile laid there joins.
struct CrossLine
{
	bool formed = false;		// the square has a tile beside it across: laying one forms a line
	bool hasEquals = false;		// the line's tiles on the board hold an equal sign
	int32_t sum = 0;			// the scores of those tiles
	SymbolMask allowed = kAllSymbols; // symbols that keep the line valid
};

// The tiles of the rack with equal flags and symbol, and the tiles they can become on a square.
struct RackGroup
{
	uint8_t flags;
	int handSymbol;
	int count;
	SymbolMask shows;				// symbols the group's tiles can show on the board
	Tile shown[BOARD_SYMBOLS];		// the tile as it lies, by the symbol shown
	int32_t score[BOARD_SYMBOLS];	// its points, by the symbol shown
};

// The growing main line's syntax, as far as the rules can judge a line that may still grow.
struct Syntax
{
	int length = 0;
	int first = SYMBOL_NONE;
	int last = SYMBOL_NONE;
	bool seenEquals = false;
	bool lastStartsNumber = false; // the last tile is the first of its number
};

// The score of the main line and the cross lines so far.
struct Tally
{
	int32_t mainSum = 0;		// scores of every tile of the main line
	int32_t bonusSum = 0;		// what the symbol squares under laid tiles add
	int32_t multiplier = 0;		// what the equation squares under laid tiles add up to
	bool mainEquals = false;
	bool laidEquals = false;
	int32_t crossPoints = 0;
	bool crossEquals = false;
};

// One row or column as the search sees it.
struct LineSquare
{
	int row;
	int column;
	const Tile *tile;		// the board's tile, or null when the square is free
	SquareType type;
	bool required;			// an anchor, or the start square on the first play
	const CrossLine *cross;
};

// The points a square adds to a line for a tile of this score (its bonus to the sum, and to the
// multiplier), as Board::ApplySquareBonus counts them.
void SquareBonus(SquareType type, int32_t score, int32_t &sum, int32_t &multiplier)
{
	switch (type) {
	case SQUARE_START:
	case SQUARE_DOUBLE_EQUATION:
		multiplier += 2;
		break;
	case SQUARE_TRIPLE_EQUATION:
		multiplier += 3;
		break;
	case SQUARE_DOUBLE_SYMBOL:
		sum += score;
		break;
	case SQUARE_TRIPLE_SYMBOL:
		sum += 2 * score;
		break;
	default:
		break;
	}
}

// Appends a symbol to the line's syntax; false when no line starting so can be valid.
bool Append(Syntax &syntax, int b)
{
	if (syntax.length == 0) {
		syntax.first = syntax.last = b;
		syntax.seenEquals = b == SYMBOL_EQUALS;
		syntax.lastStartsNumber = IsNumberSymbol(b);
		syntax.length = 1;
		return true;
	}
	int a = syntax.last;
	// A line of two or more tiles may not begin with an operator or an equal sign.
	if (syntax.length == 1 && (IsOperatorSymbol(a) || a == SYMBOL_EQUALS)) {
		return false;
	}
	if (b == SYMBOL_EQUALS && syntax.seenEquals) {
		return false;
	}
	if (a == SYMBOL_EQUALS || IsOperatorSymbol(a)) {
		if (IsOperatorSymbol(b) || b == SYMBOL_EQUALS) {
			return false;
		}
	} else if ((IsFractionSymbol(a) || IsExponentSymbol(a)) && IsNumberSymbol(b)) {
		return false;
	} else if (IsNumberSymbol(a) && IsNegativeDigitSymbol(b)) {
		return false;
	}
	bool startsNumber = false;
	if (IsNumberSymbol(b)) {
		if (IsNumberSymbol(a)) {
			if (a == SYMBOL_FIRST_DIGIT && syntax.lastStartsNumber) {
				return false;
			}
		} else {
			startsNumber = true;
		}
	}
	syntax.lastStartsNumber = startsNumber;
	syntax.seenEquals = syntax.seenEquals || b == SYMBOL_EQUALS;
	syntax.last = b;
	++syntax.length;
	return true;
}

// A line that stops here: one tile, or not ending with an operator or an equal sign.
bool CanEnd(const Syntax &syntax)
{
	return syntax.length == 1 || !(IsOperatorSymbol(syntax.last) || syntax.last == SYMBOL_EQUALS);
}

class Search
{
public:
	Search(const Game &game, const FinderOptions &options, FinderResult &result);
	void Run();

private:
	const Tile *BoardTile(int row, int column) const;
	void BuildRack();
	void BuildCrossLines();
	void BuildCrossLine(int row, int column, bool vertical, CrossLine &cross);
	void SearchLine(bool vertical, int index);
	void Lay(int at, const Syntax &syntax, const Tally &tally, bool covered);
	void Extend(int at, Syntax syntax, Tally tally, bool covered);
	void Examine(const Syntax &syntax, const Tally &tally);
	void Keep(const FoundPlay &play);
	bool OutOfTime();

	const Game &game;
	const Board &board;
	const FinderOptions &options;
	FinderResult &result;
	std::chrono::steady_clock::time_point start;
	bool stopped = false;
	uint32_t sinceClock = 0;

	EquationEvaluator evaluator;
	Tile plain[BOARD_SYMBOLS];
	// The cross lines of plays along rows (the column through a square) and along columns.
	CrossLine crossForRows[BOARD_SIZE][BOARD_SIZE];
	CrossLine crossForColumns[BOARD_SIZE][BOARD_SIZE];
	bool required[BOARD_SIZE][BOARD_SIZE];
	RackGroup groups[MAX_PLAY_TILES];
	int groupCount = 0;
	int rackLeft = 0;

	// The line under search.
	LineSquare squares[BOARD_SIZE];
	bool vertical = false;
	int minimumTiles = 1;
	array<Tile> mainLine;
	FoundTile laid[MAX_PLAY_TILES];
	int laidCount = 0;
	// Kept plays in the order found; sorted when the search ends.
	array<FoundPlay> kept;
	int32_t keepAbove = INT32_MIN; // with maxPlays: a play must score more to be kept
};

Search::Search(const Game &game, const FinderOptions &options, FinderResult &result)
	: game(game), board(game.GetBoard()), options(options), result(result),
	  start(std::chrono::steady_clock::now())
{
	evaluator.SetAllowNegative(board.GetEvaluator().GetAllowNegative());
	for (int symbol = 0; symbol < BOARD_SYMBOLS; ++symbol) {
		plain[symbol].SetSymbol(symbol);
	}
}

const Tile *Search::BoardTile(int row, int column) const
{
	if (!IsOnBoard(row, column) || board.IsPlacedThisTurn(row, column)) {
		return nullptr;
	}
	const Tile &tile = board.GetTile(row, column);
	return tile.IsEmpty() ? nullptr : &tile;
}

void Search::BuildRack()
{
	// Symbols the blank dialog offers: every number and operator present in the tile set.
	SymbolMask wildcardShows = 0;
	for (int symbol = 0; symbol <= SYMBOL_DIVIDE; ++symbol) {
		if (GetSymbolInfo(symbol).count > 0) {
			wildcardShows |= SymbolMask(1) << symbol;
		}
	}

	const Player &player = game.GetPlayer(game.GetCurrentPlayer());
	array<Tile> rack = player.GetHand();
	for (const BoardPos &pos : board.GetPlaced()) {
		Tile tile = board.GetTile(pos.row, pos.column);
		tile.RevertWildcard();
		rack.add(tile);
	}
	for (const Tile &tile : rack) {
		int symbol = tile.GetSymbol();
		if (tile.IsEmpty() || (!IsWildcardSymbol(symbol) && symbol >= BOARD_SYMBOLS)) {
			continue;
		}
		int group = 0;
		while (group < groupCount &&
			   (groups[group].flags != tile.GetFlags() || groups[group].handSymbol != symbol)) {
			++group;
		}
		if (group == groupCount) {
			// A play lays at most one line's worth of tiles; a larger rack cannot be used whole.
			if (groupCount == MAX_PLAY_TILES) {
				continue;
			}
			RackGroup &added = groups[groupCount++];
			added.flags = tile.GetFlags();
			added.handSymbol = symbol;
			added.count = 0;
			added.shows = IsWildcardSymbol(symbol) ? wildcardShows : SymbolMask(1) << symbol;
			for (int shown = 0; shown < BOARD_SYMBOLS; ++shown) {
				if (added.shows & (SymbolMask(1) << shown)) {
					added.shown[shown] = tile;
					added.shown[shown].AssignSymbol(shown);
					added.score[shown] = added.shown[shown].GetScore();
				}
			}
		}
		++groups[group].count;
		++rackLeft;
	}
}

void Search::BuildCrossLine(int row, int column, bool crossVertical, CrossLine &cross)
{
	int rowStep = crossVertical ? 1 : 0;
	int columnStep = crossVertical ? 0 : 1;
	array<Tile> line;
	int first = 0;
	while (BoardTile(row - (first + 1) * rowStep, column - (first + 1) * columnStep)) {
		++first;
	}
	for (int i = first; i > 0; --i) {
		line.add(*BoardTile(row - i * rowStep, column - i * columnStep));
	}
	unsigned at = line.length();
	line.add(plain[0]);
	for (int i = 1; BoardTile(row + i * rowStep, column + i * columnStep); ++i) {
		line.add(*BoardTile(row + i * rowStep, column + i * columnStep));
	}
	if (line.length() < 2) {
		return;
	}
	cross.formed = true;
	cross.allowed = 0;
	for (unsigned i = 0; i < line.length(); ++i) {
		if (i != at) {
			cross.sum += line[i].GetScore();
			cross.hasEquals = cross.hasEquals || line[i].GetSymbol() == SYMBOL_EQUALS;
		}
	}
	SymbolMask wanted = 0;
	for (int group = 0; group < groupCount; ++group) {
		wanted |= groups[group].shows;
	}
	for (int symbol = 0; symbol < BOARD_SYMBOLS; ++symbol) {
		if (wanted & (SymbolMask(1) << symbol)) {
			line[at] = plain[symbol];
			if (evaluator.Evaluate(line, false) == ERROR_NONE) {
				cross.allowed |= SymbolMask(1) << symbol;
			}
		}
	}
}

void Search::BuildCrossLines()
{
	bool firstPlay = board.IsFirstPlay();
	for (int row = 0; row < BOARD_SIZE; ++row) {
		for (int column = 0; column < BOARD_SIZE; ++column) {
			required[row][column] = false;
			if (BoardTile(row, column)) {
				continue;
			}
			if (firstPlay) {
				required[row][column] = board.GetSquareType(row, column) == SQUARE_START;
			} else {
				required[row][column] = BoardTile(row - 1, column) || BoardTile(row + 1, column) ||
					BoardTile(row, column - 1) || BoardTile(row, column + 1);
			}
			BuildCrossLine(row, column, true, crossForRows[row][column]);
			BuildCrossLine(row, column, false, crossForColumns[row][column]);
		}
	}
}

bool Search::OutOfTime()
{
	if (stopped) {
		return true;
	}
	if (options.budgetMs == 0 || ++sinceClock < 256) {
		return false;
	}
	sinceClock = 0;
	std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
	stopped = spent.count() >= options.budgetMs;
	return stopped;
}

void Search::Keep(const FoundPlay &play)
{
	++result.playsFound;
	if (options.maxPlays == 0) {
		kept.add(play);
		return;
	}
	if (play.score <= keepAbove) {
		return;
	}
	kept.add(play);
	// Trimming now and then keeps the list short without sorting at every play.
	if (kept.length() >= 2 * options.maxPlays + 64) {
		std::stable_sort(kept.begin(), kept.end(),
			[](const FoundPlay &a, const FoundPlay &b) { return a.score > b.score; });
		while (kept.length() > options.maxPlays) {
			kept.removeAt(kept.length() - 1);
		}
		keepAbove = kept[kept.length() - 1].score;
	}
}

void Search::Examine(const Syntax &syntax, const Tally &tally)
{
	++result.linesExamined;
	if (!CanEnd(syntax) || evaluator.Evaluate(mainLine, false) != ERROR_NONE) {
		return;
	}
	// The main line scores as Board::ScoreLine counts it: only with an equal sign; the squares
	// under laid tiles add their bonus; a full hand laid earns the all-tiles bonus.
	int32_t mainPoints = 0;
	if (tally.mainEquals) {
		mainPoints = tally.mainSum + tally.bonusSum;
		if (tally.multiplier != 0) {
			mainPoints *= tally.multiplier;
		}
		if (laidCount == HAND_SIZE || (laidCount == HAND_SIZE - 1 && !tally.laidEquals)) {
			mainPoints += 40;
		}
	}
	int32_t score = tally.crossPoints + mainPoints;
	if (score == 0 && !options.includeZeroScore) {
		return;
	}
	FoundPlay play;
	play.count = (uint8_t)laidCount;
	// The board sorts laid tiles by row, then column; along either line that is the walk's order.
	for (int i = 0; i < laidCount; ++i) {
		play.tiles[i] = laid[i];
	}
	play.vertical = vertical;
	play.equation = tally.mainEquals || tally.crossEquals;
	play.score = score;
	Keep(play);
}

void Search::Lay(int at, const Syntax &syntax, const Tally &tally, bool covered)
{
	const LineSquare &square = squares[at];
	const CrossLine &cross = *square.cross;
	covered = covered || square.required;
	for (int g = 0; g < groupCount && !stopped; ++g) {
		RackGroup &group = groups[g];
		if (group.count == 0) {
			continue;
		}
		SymbolMask choices = group.shows & cross.allowed;
		--group.count;
		--rackLeft;
		for (int symbol = 0; choices && !stopped; ++symbol, choices >>= 1) {
			if (!(choices & 1)) {
				continue;
			}
			Syntax grown = syntax;
			if (!Append(grown, symbol) || OutOfTime()) {
				continue;
			}
			int32_t points = group.score[symbol];
			Tally next = tally;
			next.mainSum += points;
			SquareBonus(square.type, points, next.bonusSum, next.multiplier);
			next.mainEquals = next.mainEquals || symbol == SYMBOL_EQUALS;
			next.laidEquals = next.laidEquals || symbol == SYMBOL_EQUALS;
			if (cross.formed) {
				bool equals = cross.hasEquals || symbol == SYMBOL_EQUALS;
				if (equals) {
					int32_t sum = cross.sum + points;
					int32_t multiplier = 0;
					SquareBonus(square.type, points, sum, multiplier);
					next.crossPoints += multiplier != 0 ? sum * multiplier : sum;
				}
				next.crossEquals = next.crossEquals || equals;
			}
			laid[laidCount++] = FoundTile{ (uint8_t)square.row, (uint8_t)square.column, group.flags,
				(int8_t)symbol, (int8_t)group.handSymbol };
			mainLine.add(group.shown[symbol]);
			Extend(at + 1, grown, next, covered);
			mainLine.removeAt(mainLine.length() - 1);
			--laidCount;
		}
		++group.count;
		++rackLeft;
	}
}

void Search::Extend(int at, Syntax syntax, Tally tally, bool covered)
{
	// The board's tiles that follow are part of the line.
	unsigned length = mainLine.length();
	bool valid = true;
	while (at < BOARD_SIZE && squares[at].tile) {
		const Tile &tile = *squares[at].tile;
		if (!Append(syntax, tile.GetSymbol())) {
			valid = false;
			break;
		}
		mainLine.add(tile);
		tally.mainSum += tile.GetScore();
		tally.mainEquals = tally.mainEquals || tile.GetSymbol() == SYMBOL_EQUALS;
		++at;
	}
	if (valid) {
		if (covered && laidCount >= minimumTiles) {
			Examine(syntax, tally);
		}
		if (at < BOARD_SIZE && rackLeft > 0 && laidCount < MAX_PLAY_TILES) {
			Lay(at, syntax, tally, covered);
		}
	}
	while (mainLine.length() > length) {
		mainLine.removeAt(mainLine.length() - 1);
	}
}

void Search::SearchLine(bool lineVertical, int index)
{
	vertical = lineVertical;
	// A single tile is a vertical play to the board: search it once, with the columns.
	minimumTiles = vertical ? 1 : 2;
	int freeAt[BOARD_SIZE];
	int freeCount = 0;
	for (int i = 0; i < BOARD_SIZE; ++i) {
		LineSquare &square = squares[i];
		square.row = vertical ? i : index;
		square.column = vertical ? index : i;
		square.tile = BoardTile(square.row, square.column);
		square.type = board.GetSquareType(square.row, square.column);
		square.required = !square.tile && required[square.row][square.column];
		square.cross = vertical ? &crossForColumns[square.row][square.column] : &crossForRows[square.row][square.column];
		if (!square.tile) {
			freeAt[freeCount++] = i;
		}
	}

	for (int f = 0; f < freeCount && !stopped; ++f) {
		// The play's tiles go on the free squares from here on; one of those it can reach with the
		// rack must be an anchor.
		bool reachable = false;
		for (int g = f; g < freeCount && g < f + rackLeft && !reachable; ++g) {
			reachable = squares[freeAt[g]].required;
		}
		if (!reachable) {
			continue;
		}
		int at = freeAt[f];
		// The board's tiles just before the first laid one begin the line.
		int first = at;
		while (first > 0 && squares[first - 1].tile) {
			--first;
		}
		Syntax syntax;
		Tally tally;
		bool valid = true;
		for (int i = first; i < at && valid; ++i) {
			const Tile &tile = *squares[i].tile;
			valid = Append(syntax, tile.GetSymbol());
			mainLine.add(tile);
			tally.mainSum += tile.GetScore();
			tally.mainEquals = tally.mainEquals || tile.GetSymbol() == SYMBOL_EQUALS;
		}
		if (valid) {
			Lay(at, syntax, tally, false);
		}
		mainLine.clear();
	}
}

void Search::Run()
{
	BuildRack();
	BuildCrossLines();
	for (int index = 0; index < BOARD_SIZE && !stopped; ++index) {
		SearchLine(false, index);
	}
	for (int index = 0; index < BOARD_SIZE && !stopped; ++index) {
		SearchLine(true, index);
	}

	std::stable_sort(kept.begin(), kept.end(),
		[](const FoundPlay &a, const FoundPlay &b) { return a.score > b.score; });
	while (options.maxPlays != 0 && kept.length() > options.maxPlays) {
		kept.removeAt(kept.length() - 1);
	}
	result.plays = std::move(kept);
	result.exhaustive = !stopped;
	if (options.check) {
		PlayChecker checker(game);
		for (const FoundPlay &play : result.plays) {
			int score = 0;
			if (checker.Validate(play, score) != ERROR_NONE || score != play.score) {
				++result.checkFailures;
			}
		}
	}
	std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
	result.elapsedMs = spent.count();
}

} // namespace

bool FindPlays(const Game &game, const FinderOptions &options, FinderResult &result)
{
	result = FinderResult();
	if (game.GetCurrentPlayer() == NO_PLAYER) {
		return false;
	}
	Search search(game, options, result);
	search.Run();
	return true;
}

PlayError MakeFoundPlay(Game &game, const FoundPlay &play, bool allowZeroScore, int &score)
{
	score = 0;
	int current = game.GetCurrentPlayer();
	if (current == NO_PLAYER) {
		return ERROR_INVALID_PLACEMENT;
	}
	Board &board = game.GetBoard();
	Player &player = game.GetPlayer(current);
	while (board.GetPlaced().length() > 0) {
		BoardPos pos = board.GetPlaced()[0];
		Tile tile = board.RecallTile(pos.row, pos.column, false);
		if (tile.IsEmpty()) {
			return ERROR_INVALID_PLACEMENT;
		}
		player.AddTile(tile);
	}

	PlayError error = ERROR_NONE;
	for (unsigned i = 0; i < play.count && error == ERROR_NONE; ++i) {
		const FoundTile &found = play.tiles[i];
		int slot = 0;
		while (slot < player.GetSlotCount() && (player.GetTile(slot).GetSymbol() != found.handSymbol ||
			player.GetTile(slot).GetFlags() != found.flags)) {
			++slot;
		}
		if (slot == player.GetSlotCount()) {
			error = ERROR_INVALID_PLACEMENT;
			break;
		}
		Tile tile = player.TakeTile(slot);
		tile.AssignSymbol(found.symbol);
		if (!board.PlaceTile(tile, found.row, found.column, true, false)) {
			player.AddTile(tile);
			error = ERROR_INVALID_PLACEMENT;
		}
	}
	if (error == ERROR_NONE) {
		error = board.ValidatePlay(score, allowZeroScore, false);
	}
	if (error != ERROR_NONE) {
		while (board.GetPlaced().length() > 0) {
			BoardPos pos = board.GetPlaced()[0];
			Tile tile = board.RecallTile(pos.row, pos.column, false);
			if (tile.IsEmpty()) {
				break;
			}
			player.AddTile(tile);
		}
		board.ResetCurrentMove();
	}
	return error;
}
