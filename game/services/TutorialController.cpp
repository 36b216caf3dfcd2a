/*
 * Steps a game through a tutorial, in one of two ways. For a recorded game, Load reads the moves
 * and the steps, Start rewinds the board, and Next and Back move through the history and the step
 * list together. For a tutorial of plays, GoToStep runs the step's script to set up a position,
 * and TryPlay or NoteSwap then closes the step. Both ways share currentStep, and stepDone is what
 * lets TryPlay and NoteSwap accept an answer only while a task is open.
 */
#include "game/services/TutorialController.h"

#include "game/model/GameHistory.h"
#include "game/model/PlayFault.h"
#include "game/services/DataFileXML.h"
#include "game/services/PlayExplanation.h"
#include "game/services/PracticeGoal.h"
#include "game/services/TutorialScript.h"

#include "utils/LoadXML.h"
#include "utils/ReportError.h"

static const char *const kTutorialFile = "Game/tutorial.xml";

TutorialController::TutorialController(Game *game)
	: game(game)
{
}

TutorialController::~TutorialController()
{
	Clear();
}

bool TutorialController::Load(const char *name)
{
	char path[260];
	SDL_snprintf(path, sizeof(path), "Tutorials/%s.sumlet", name ? name : "");
	const int result = game->LoadFromFile(path, true);
	// Only a missing recording leads to practice; a damaged one fails below. The steps are read
	// quietly here because a name found nowhere must fail without a report, and IsPractice looks
	// at the steps just read.
	if (result == NotFound && LoadSteps(name, false) && IsPractice()) {
		return StartPractice();
	}
	if (result != Ok) {
		// The quiet attempt may have left the steps of a tutorial without plays, so they are
		// dropped.
		Clear();
		return false;
	}
	if (!LoadSteps(name)) {
		return false;
	}
	return Start();
}

bool TutorialController::LoadSteps(const char *name)
{
	return LoadSteps(name, true);
}

bool TutorialController::LoadSteps(const char *name, bool report)
{
	// Cleared before anything can fail, so a false result leaves no steps of the previous
	// tutorial.
	Clear();
	if (!name) {
		name = "";
	}

	// The parsed document points into this buffer, so it is freed only after the steps have copied
	// their strings.
	char *text = nullptr;
	rapidxml::xml_document<> document;
	if (!LoadXML(kTutorialFile, text, document)) {
		if (report) {
			ReportError("Couldn't load '%s'\n", kTutorialFile);
		}
		return false;
	}

	rapidxml::xml_node<> *tutorial = nullptr;
	rapidxml::xml_node<> *root = document.first_node();
	for (rapidxml::xml_node<> *node = FindDataElement(root ? root->first_node() : nullptr, "Tutorial"); node;
		 node = FindDataElement(node->next_sibling(), "Tutorial")) {
		const char *tutorialName = GetDataAttribute(node, "name");
		if (!tutorialName) {
			if (report) {
				ReportError("A Tutorial node is missing 'name' attribute in tutorial.xml\n");
			}
			continue;
		}
		if (SDL_strcmp(tutorialName, name) == 0) {
			tutorial = node;
			// The first element with the name wins; later duplicates are not looked at.
			break;
		}
	}
	if (!tutorial) {
		if (report) {
			ReportError("Couldn't find a Tutorial node with name='%s' in tutorial.xml\n", name);
		}
		SDL_free(text);
		return false;
	}

	for (rapidxml::xml_node<> *data = FindDataElement(tutorial->first_node(), "Data"); data;
		 data = FindDataElement(data->next_sibling(), "Data")) {
		bool replay = TutorialStep::ReadReplay(GetDataAttribute(data, "history"));
		TutorialStep *step = new TutorialStep(GetDataAttribute(data, "title"), data->value(), replay);
		PracticeTask task;
		const char *const attributes[] = { "setup", "goal", "hint", "success" };
		// Parallel to attributes: attributes[i] fills fields[i], so both arrays and the loop's
		// bound change together. An absent attribute becomes an empty string, and an empty setup
		// is what makes a step one of words alone.
		std::string *const fields[] = { &task.setup, &task.goal, &task.hint, &task.success };
		for (int i = 0; i < 4; ++i) {
			const char *value = GetDataAttribute(data, attributes[i]);
			*fields[i] = value ? value : "";
		}
		step->SetTask(task);
		steps.add(step);
	}
	SDL_free(text);
	return true;
}

bool TutorialController::Start()
{
	currentStep = 0;
	game->GetPlayer(0).ClearHand();
	game->GetBoard().ResetLastMove();

	// Fetched after the game is loaded, since it is that game's history which is rewound. A
	// position below 0 means that no move lies on the board.
	history = game->GetBoard().GetHistory();
	if (!history || history->GetMoveCount() == 0 || history->GetPosition() < 0) {
		ReportError("Invalid history data.\n");
		return false;
	}
	// Each step back lowers the position by one, so this ends on the empty board.
	while (history->GetPosition() >= 0 && history->GetMoveCount() > 0) {
		history->StepBack(false);
	}
	return true;
}

void TutorialController::Clear()
{
	// The list holds plain pointers, so the steps are deleted before it is emptied. currentStep
	// keeps its value, but GetStep returns null for it while there are no steps.
	for (TutorialStep *step : steps) {
		delete step;
	}
	steps.clear();
}

bool TutorialController::Next(bool advance, bool replay)
{
	bool laid = false;
	// The step ahead decides about the replay, so it is looked up before currentStep changes, and
	// it counts even without advance. With 5 recorded moves the last position is 4: from 3 one
	// more move can be laid, from 4 none.
	const TutorialStep *next = GetStep(currentStep + 1);
	if (replay && next && next->IsReplay() && history &&
		history->GetPosition() < history->GetMoveCount() - 1) {
		history->StepForward(false);
		laid = true;
	}
	if (advance && currentStep + 1 < GetStepCount()) {
		++currentStep;
	}
	return laid;
}

bool TutorialController::Back(bool advance, bool replay)
{
	bool taken = false;
	// Unlike Next, this does not ask whether a step replays: the caller's replay flag alone
	// decides whether a move is taken off.
	if (replay && history && history->GetMoveCount() > 0 && history->GetPosition() >= 0) {
		history->StepBack(false);
		taken = true;
	}
	if (advance && currentStep > 0) {
		--currentStep;
	}
	return taken;
}

bool TutorialController::IsPractice() const
{
	for (const TutorialStep *step : steps) {
		if (step->IsPractice()) {
			return true;
		}
	}
	return false;
}

bool TutorialController::StartPractice()
{
	history = game->GetBoard().GetHistory();
	for (int i = 0; i < GetStepCount(); ++i) {
		if (steps[(unsigned)i]->IsPractice()) {
			// If step 0 is words and step 1 has a setup, step 1's position is laid here, and
			// GoToStep(0) below then leaves that board in place.
			if (!SetUpStep(i)) {
				return false;
			}
			break;
		}
	}
	return GoToStep(0);
}

bool TutorialController::GoToStep(int index)
{
	// With 3 steps, 7 becomes 2 and -1 becomes 0. Without steps the index is 0, GetStep gives
	// null, and the step counts as done.
	currentStep = SDL_clamp(index, 0, SDL_max(GetStepCount() - 1, 0));
	const TutorialStep *step = GetStep(currentStep);
	const bool ok = !step || !step->IsPractice() || SetUpStep(currentStep);
	// Must follow SetUpStep, which sets stepDone to true while its script runs; this opens the
	// task again for the player.
	stepDone = !step || !step->IsPractice();
	return ok;
}

bool TutorialController::SetUpStep(int index)
{
	const TutorialStep *step = GetStep(index);
	// The turns the script plays are the setup's, not the player's.
	stepDone = true;
	game->GetBoard().ResetLastMove();
	char error[512];
	if (!PlayTutorialScript(*game, step->GetTask().setup.c_str(), error, sizeof(error))) {
		ReportError("The tutorial step '%s' can't be set up: %s\n", step->GetTitle() ? step->GetTitle() : "", error);
		return false;
	}
	game->SendGameEvent(GameEvent::BoardChanged);
	return true;
}

bool TutorialController::TryPlay(std::string &explanation, int &score, PlayFault *fault)
{
	score = 0;
	if (fault) {
		fault->Clear();
	}
	const TutorialStep *step = GetStep(currentStep);
	if (!step || !step->IsPractice() || stepDone || !game->IsInProgress()) {
		explanation.clear();
		return false;
	}
	const PracticeTask &task = step->GetTask();
	// The hint carries its own leading space, so it can be appended to either refusal and adds
	// nothing when empty.
	const std::string hint = task.hint.empty() ? "" : " " + task.hint;
	PracticeGoal goal;
	std::string unmet;
	// A goal that can't be parsed refuses the play just as an unmet one does, with the text left
	// in unmet.
	if (!goal.Parse(task.goal.c_str(), unmet) || !goal.IsMetBy(*game, unmet)) {
		explanation = unmet + hint;
		return false;
	}
	Board &board = game->GetBoard();
	// Copied before the validation, so the explanation below works from the tiles as the player
	// laid them.
	const array<BoardPos> laid = board.GetPlaced();
	PlayFault found;
	const PlayError error = board.ValidatePlay(score, false, false, &found);
	if (error != ERROR_NONE) {
		char message[1024];
		DescribePlayFault(error, found, board, message, sizeof(message));
		explanation = message + hint;
		if (fault) {
			*fault = found;
		}
		return false;
	}
	explanation = ExplainPlayScore(board, board.GetLastMove(), laid);
	if (!task.success.empty()) {
		explanation += " " + task.success;
	}
	// Closed before the turn ends, so that a NoteSwap or TryPlay call made while EndTurn runs is
	// turned away.
	stepDone = true;
	game->EndTurn(score, false, nullptr);
	return true;
}

bool TutorialController::NoteSwap(std::string &explanation)
{
	const TutorialStep *step = GetStep(currentStep);
	if (!step || !step->IsPractice() || stepDone) {
		explanation.clear();
		return false;
	}
	PracticeGoal goal;
	std::string error;
	// A goal that can't be parsed gets the same answer as one that asks for a play, and the step
	// stays open.
	if (!goal.Parse(step->GetTask().goal.c_str(), error) || !goal.swap) {
		explanation = "This step asks for a play, not a swap.";
		return false;
	}
	stepDone = true;
	explanation = step->GetTask().success;
	return true;
}

const TutorialStep *TutorialController::GetStep(int index) const
{
	// Callers rely on this check: Next asks for the step after the last, and GoToStep asks for
	// step 0 of an empty list.
	if (index < 0 || index >= GetStepCount()) {
		return nullptr;
	}
	return steps[(unsigned)index];
}

TutorialController *GetTutorialController(Game *game)
{
	if (!game) {
		return nullptr;
	}
	// The cast also gives null for a tutorial of another class, which is then replaced by a new
	// controller.
	TutorialController *controller = dynamic_cast<TutorialController *>(game->GetTutorial());
	if (!controller) {
		controller = new TutorialController(game);
		game->SetTutorial(controller);
	}
	return controller;
}
