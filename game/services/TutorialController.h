#pragma once

#include "game/model/Game.h"
#include "game/services/TutorialStep.h"

#include "utils/array.h"

class GameHistory;
struct PlayFault;

// A recorded game played back step by step: the moves come from "Tutorials/<name>.sumlet", the
// explanations from the Tutorial element of that name in "Game/tutorial.xml". Some steps re-lay
// the next recorded move when they are reached. A tutorial of plays has no recorded game: its
// steps set up positions of their own (PracticeTask), the player lays the tiles, and the
// controller checks each play with the rules and the step's goal. The controller belongs to its
// game (see GetTutorialController); reports go through ReportError.
class TutorialController : public GameTutorial
{
public:
	// game (not owned) is the game the controller plays back; it must outlive the controller.
	explicit TutorialController(Game *game);
	~TutorialController() override;
	TutorialController(const TutorialController &) = delete;
	TutorialController &operator=(const TutorialController &) = delete;

	// Reads the recorded game into the game (quietly: false without a report when it is missing
	// or damaged), then the steps, then Start. A tutorial of plays, which has no recorded game,
	// starts with StartPractice instead.
	bool Load(const char *name);
	// Replaces the steps with those of the named tutorial (names compared case-sensitively).
	// Reports a missing file or tutorial and returns false, with no steps.
	bool LoadSteps(const char *name);
	// Back to step 0 and the empty board: player 0's hand and the last-move display are cleared
	// and the history is stepped back to before its first move. Reports "Invalid history data."
	// and returns false when the game has no recorded move to show.
	bool Start();
	void Clear();

	// To the next step (with advance; never past the last). With replay, when the next step
	// replays and a recorded move is left, that move is laid again and true is returned.
	bool Next(bool advance, bool replay);
	// To the previous step (with advance; never before the first). With replay, when a recorded
	// move lies on the board, it is taken off and true is returned.
	bool Back(bool advance, bool replay);

	// A tutorial of plays: some step sets up a position for the player.
	bool IsPractice() const;
	// Step 0, with the position of the first step that has one set up (so that a first step of
	// words alone shows the board and the tiles to come). False, reported, when a setup fails.
	bool StartPractice();
	// Goes to the step (clamped to the steps) and sets up its position; a step without one keeps
	// the board as it is. False, reported, when the setup fails.
	bool GoToStep(int index);
	// The current step asks for nothing more: it has no task, or its task was done.
	bool IsStepDone() const { return stepDone; }
	// Checks the tiles laid this turn against the current step: its goal first, then the rules
	// (Board::ValidatePlay). A right play is committed and its turn ended (Game::EndTurn, which
	// ends the game after a play that goes out); explanation then says why it scored what it did
	// and score holds its points. A wrong one changes nothing; explanation says what is wrong, and
	// fault, when given, where the rules found it (cleared when the play was not theirs to refuse).
	bool TryPlay(std::string &explanation, int &score, PlayFault *fault = nullptr);
	// A turn ended without a play (a swap): the step is done when its goal is a swap, and
	// explanation says so; otherwise false, with what the step wanted instead.
	bool NoteSwap(std::string &explanation);

	int GetStepCount() const { return (int)steps.length(); }
	int GetCurrentStep() const { return currentStep; }
	// Null for an index outside the steps; owned by the controller.
	const TutorialStep *GetStep(int index) const;

private:
	// LoadSteps, reporting what fails only with report.
	bool LoadSteps(const char *name, bool report);
	// Sets up the position of step index; false, reported, when its script fails.
	bool SetUpStep(int index);

	Game *game;
	bool stepDone = false;
	int currentStep = 0;
	array<TutorialStep *> steps; // owned
	GameHistory *history = nullptr; // the board's, set by Start
};

// The game's tutorial controller, made and given to the game when it has none. Null for a null
// game.
TutorialController *GetTutorialController(Game *game);
