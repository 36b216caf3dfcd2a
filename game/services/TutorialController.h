#pragma once

#include "game/model/Game.h"
#include "game/services/TutorialStep.h"

#include "utils/array.h"

class GameHistory;

// A recorded game played back step by step: the moves come from "Tutorials/<name>.sumlet", the
// explanations from the Tutorial element of that name in "Game/tutorial.xml". Some steps re-lay
// the next recorded move when they are reached. The controller belongs to its game (see
// GetTutorialController); reports go through ReportError.
class TutorialController : public GameTutorial
{
public:
	// game (not owned) is the game the controller plays back; it must outlive the controller.
	explicit TutorialController(Game *game);
	~TutorialController() override;
	TutorialController(const TutorialController &) = delete;
	TutorialController &operator=(const TutorialController &) = delete;

	// Reads the recorded game into the game (quietly: false without a report when it is missing
	// or damaged), then the steps, then Start.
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

	int GetStepCount() const { return (int)steps.length(); }
	int GetCurrentStep() const { return currentStep; }
	// Null for an index outside the steps; owned by the controller.
	const TutorialStep *GetStep(int index) const;

private:
	Game *game;
	int currentStep = 0;
	array<TutorialStep *> steps; // owned
	GameHistory *history = nullptr; // the board's, set by Start
};

// The game's tutorial controller, made and given to the game when it has none. Null for a null
// game.
TutorialController *GetTutorialController(Game *game);
