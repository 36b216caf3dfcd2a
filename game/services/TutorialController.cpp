/*
 * Plays a recorded game back alongside a list of explanations. Load fills the game, LoadSteps
 * builds the list from the XML file, and Start rewinds the game's history and keeps a pointer to
 * it; Next and Back then move along both. The step index and the history position are separate
 * counters, because a step need not lay a move, and the advance and replay flags let the caller
 * move either one alone.
 */
#include "game/services/TutorialController.h"

#include "game/model/GameHistory.h"
#include "game/services/DataFileXML.h"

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
	if (game->LoadFromFile(path, true) != Ok) {
		return false;
	}
	if (!LoadSteps(name)) {
		return false;
	}
	return Start();
}

bool TutorialController::LoadSteps(const char *name)
{
	Clear();
	if (!name) {
		name = "";
	}

	char *text = nullptr;
	rapidxml::xml_document<> document;
	if (!LoadXML(kTutorialFile, text, document)) {
		ReportError("Couldn't load '%s'\n", kTutorialFile);
		return false;
	}

	rapidxml::xml_node<> *tutorial = nullptr;
	rapidxml::xml_node<> *root = document.first_node();
	for (rapidxml::xml_node<> *node = FindDataElement(root ? root->first_node() : nullptr, "Tutorial"); node;
		 node = FindDataElement(node->next_sibling(), "Tutorial")) {
		const char *tutorialName = GetDataAttribute(node, "name");
		if (!tutorialName) {
			ReportError("A Tutorial node is missing 'name' attribute in tutorial.xml\n");
			continue;
		}
		if (SDL_strcmp(tutorialName, name) == 0) {
			tutorial = node;
			break;
		}
	}
	if (!tutorial) {
		ReportError("Couldn't find a Tutorial node with name='%s' in tutorial.xml\n", name);
		SDL_free(text);
		return false;
	}

	for (rapidxml::xml_node<> *data = FindDataElement(tutorial->first_node(), "Data"); data;
		 data = FindDataElement(data->next_sibling(), "Data")) {
		bool replay = TutorialStep::ReadReplay(GetDataAttribute(data, "history"));
		steps.add(new TutorialStep(GetDataAttribute(data, "title"), data->value(), replay));
	}
	// The XML nodes point into this buffer, so it is freed only after each TutorialStep has copied
	// its title and text.
	SDL_free(text);
	return true;
}

bool TutorialController::Start()
{
	currentStep = 0;
	game->GetPlayer(0).ClearHand();
	game->GetBoard().ResetLastMove();

	history = game->GetBoard().GetHistory();
	// The position is the index of the last move laid, -1 on the empty board, so a recording that
	// stands at -1 is refused like one without moves.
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
	for (TutorialStep *step : steps) {
		delete step;
	}
	steps.clear();
}

bool TutorialController::Next(bool advance, bool replay)
{
	bool laid = false;
	const TutorialStep *next = GetStep(currentStep + 1);
	// The step about to be reached decides, not the current one. With 5 recorded moves, position 3
	// leaves one to lay and position 4 none.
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
	// Unlike in Next, no step's replay flag is consulted: the caller alone decides whether a move
	// comes off.
	if (replay && history && history->GetMoveCount() > 0 && history->GetPosition() >= 0) {
		history->StepBack(false);
		taken = true;
	}
	if (advance && currentStep > 0) {
		--currentStep;
	}
	return taken;
}

const TutorialStep *TutorialController::GetStep(int index) const
{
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
	// The cast also gives null for a tutorial of another class, which the new controller then
	// replaces.
	TutorialController *controller = dynamic_cast<TutorialController *>(game->GetTutorial());
	if (!controller) {
		controller = new TutorialController(game);
		game->SetTutorial(controller);
	}
	return controller;
}
