/*
 * Finds the best score each move could have made, on a worker thread that sees only a rebuilt copy
 * of the position. QueueLastMove builds the copy, StartNext hands one job at a time to Review, and
 * TakeResult joins the thread and writes the score into the game. The worker shares m_running,
 * m_best, m_done and m_cancel with the owner, who leaves m_running alone until the thread has been
 * joined.
 */
#include "game/model/MoveReviewer.h"

#include "game/model/BackgroundDone.h"
#include "game/model/Game.h"
#include "game/model/GameHistory.h"
#include "game/model/PlayFinder.h"

namespace {

// A background search needs no more than one thread, and is given time enough to end.
const uint32_t kReviewBudgetMs = 4000;

// The position before the history's last move, as a game of its own whose player 0 holds the
// mover's rack then; null when it cannot be rebuilt.
Game *RebuildBeforeLastMove(const Game &game)
{
	Board &board = const_cast<Board &>(game.GetBoard());
	const GameHistory &history = *board.GetHistory();
	const array<PlacedTile> *laid = history.GetMoveTiles(history.GetMoveCount() - 1);
	if (!laid || !board.Serialize()) {
		return nullptr;
	}
	Game *position = new Game(GameKind::Hotseat);
	Board &copy = position->GetBoard();
	if (copy.Deserialize(board.GetBuffer(), board.GetSize(), true) != Ok) {
		delete position;
		return nullptr;
	}
	copy.GetEvaluator().SetAllowNegative(board.GetEvaluator().GetAllowNegative());
	Player &rack = position->GetPlayer(0);
	rack.ClearHand();
	// The current player must still be the mover and the hand not yet refilled: two tiles left in
	// hand and three laid make the rack of five held before the move.
	for (const Tile &tile : game.GetPlayer(game.GetCurrentPlayer()).GetHand()) {
		if (!tile.IsEmpty()) {
			rack.AddTile(tile);
		}
	}
	for (const PlacedTile &placed : *laid) {
		copy.RecallTile(placed.row, placed.column, true);
		rack.AddTile(placed.tile);
	}
	// Counted after the laid tiles are gone, so the flag is set only when the move being reviewed
	// opened the board.
	copy.SetFirstPlay(copy.CountTiles() == 0);
	return position;
}

} // namespace

MoveReviewer::~MoveReviewer()
{
	// The worker reads m_running.position, so it has to be stopped and joined before that game is
	// deleted.
	if (m_thread) {
		m_cancel = true;
		SDL_WaitThread(m_thread, nullptr);
	}
	delete m_running.position;
	for (Job &job : m_jobs) {
		delete job.position;
	}
}

void MoveReviewer::QueueLastMove(const Game &game)
{
	const GameHistory &history = *game.GetBoard().GetHistory();
	const int moves = history.GetMoveCount();
	if (moves <= m_queued) {
		return;
	}
	// Set even if the rebuild fails, so a move is tried only once.
	m_queued = moves;
	MoveData move;
	Job job;
	job.index = moves - 1;
	job.position = history.GetMove(job.index, move) ? RebuildBeforeLastMove(game) : nullptr;
	job.score = move.GetScore();
	if (job.position) {
		m_jobs.add(job);
	}
}

int SDLCALL MoveReviewer::Review(void *data)
{
	MoveReviewer *reviewer = static_cast<MoveReviewer *>(data);
	FinderOptions options;
	options.maxPlays = 1;
	options.threads = 1;
	options.budgetMs = kReviewBudgetMs;
	options.cancel = &reviewer->m_cancel;
	FinderResult found;
	// Starting from the score made keeps the result from falling below it: a made 40 and a found
	// 30 give 40, a found 64 gives 64.
	int32_t best = reviewer->m_running.score;
	if (FindPlays(*reviewer->m_running.position, options, found) && found.plays.length() > 0 &&
		found.plays[0].score > best) {
		best = found.plays[0].score;
	}
	reviewer->m_best = best;
	// Set after m_best, so whoever sees the flag also sees the result; the event follows, so a
	// poll it prompts finds the flag set.
	SDL_AtomicSet(&reviewer->m_done, 1);
	PostBackgroundDone();
	return 0;
}

void MoveReviewer::StartNext()
{
	if (m_thread || m_jobs.length() == 0) {
		return;
	}
	// The job and the cleared flag must be in place before the thread exists, as Review reads the
	// one and sets the other.
	m_running = m_jobs[0];
	m_jobs.removeAt(0);
	SDL_AtomicSet(&m_done, 0);
	GetBackgroundDoneEvent();
	m_thread = SDL_CreateThread(Review, "review", this);
	// Without a thread the job is dropped and its move gets no best score.
	if (!m_thread) {
		delete m_running.position;
		m_running = Job();
	}
}

void MoveReviewer::TakeResult(Game &game)
{
	SDL_WaitThread(m_thread, nullptr);
	m_thread = nullptr;
	game.SetBestScore(m_running.index, m_best);
	delete m_running.position;
	// Clears the deleted pointer, which the destructor would otherwise delete again.
	m_running = Job();
}

bool MoveReviewer::Poll(Game &game)
{
	const bool written = m_thread && SDL_AtomicGet(&m_done) != 0;
	if (written) {
		TakeResult(game);
	}
	// Also runs when nothing was written, which is how the first queued job gets started.
	StartNext();
	return written;
}

void MoveReviewer::Finish(Game &game)
{
	// Ends because each round takes a job away: StartNext either drops it or starts a thread, and
	// TakeResult waits for that thread.
	while (IsBusy()) {
		StartNext();
		if (m_thread) {
			TakeResult(game);
		}
	}
}
