/*
 * Runs the main menu: builds a column of tutorial buttons from an XML data file, refreshes the
 * tileset picture and hides buttons whose service is unavailable when the menu shows, and turns
 * button actions into games or other panels. Each tutorial button's action is a shared prefix plus
 * the tutorial's name, and the action handler strips the prefix to learn which tutorial to start.
 * Games start through the global current game: a new one is made current, filled from a quick save
 * or tutorial where needed, and only then told it is opened; if filling fails, it is discarded.
 */
#include "game/ui/MainPanelDelegate.h"

#include "game/model/Game.h"
#include "game/services/AchievementManager.h"
#include "game/services/DataFileXML.h"
#include "game/services/NetworkManager.h"
#include "game/services/TutorialController.h"
#include "game/ui/MessageBox.h"
#include "game/ui/TemplateElement.h"
#include "screenlib/UIContainer.h"
#include "screenlib/UIDialogButton.h"
#include "screenlib/UIManager.h"
#include "utils/LoadXML.h"
#include "utils/Prefs.h"
#include "utils/ReportError.h"

static const char kTutorialFile[] = "Game/tutorial.xml";
static const char kTutorialPrefix[] = "tutorial_";

MainPanelDelegate::MainPanelDelegate(UIPanel *panel)
	: UIPanelDelegate(panel)
{
}

MainPanelDelegate::~MainPanelDelegate() = default;

bool MainPanelDelegate::OnLoad()
{
	m_tileset = m_panel->GetElement<UIElement>("tileset");
	// A failure here is only reported, so the rest of the menu still loads without its tutorial
	// buttons.
	if (!LoadTutorialButtons()) {
		ReportError("Failed to load Button Data for tutorial.");
	}
	return true;
}

bool MainPanelDelegate::LoadTutorialButtons()
{
	char *text = nullptr;
	// rapidxml parses in place: names and values in the nodes point into the text, which must
	// therefore stay allocated until the last node has been read.
	rapidxml::xml_document<> document;
	if (!LoadXML(kTutorialFile, text, document)) {
		ReportError("Couldn't load '%s'\n", kTutorialFile);
		return false;
	}
	UIContainer *container = m_panel->GetElement<UIContainer>("tutorials");
	if (!container) {
		SDL_free(text);
		ReportError("Missing tutorial area in main.xml\n");
		return false;
	}

	rapidxml::xml_node<> *root = document.first_node();
	rapidxml::xml_node<> *first = FindDataElement(root ? root->first_node() : nullptr, "Tutorial");
	int count = 0;
	for (rapidxml::xml_node<> *node = first; node; node = FindDataElement(node->next_sibling(), "Tutorial")) {
		++count;
	}
	// One slot per Tutorial node, null until its button exists, so an index matches the node's
	// place in the file. If the second of three nodes has no caption, slots 0 and 2 hold buttons
	// and slot 1 stays null.
	m_tutorialButtons.clear();
	for (int i = 0; i < count; ++i) {
		m_tutorialButtons.add(nullptr);
	}

	const int spacing = container->GetSpacing();
	UIDialogButton *previous = nullptr;
	unsigned slot = 0;
	// The slot advances in the loop header so that a skipped node still uses up its own.
	for (rapidxml::xml_node<> *node = first; node; node = FindDataElement(node->next_sibling(), "Tutorial"), ++slot) {
		const char *name = GetDataAttribute(node, "name");
		const char *caption = GetDataAttribute(node, "text");
		if (!name || !caption) {
			ReportError("A Tutorial node is missing 'name' or 'text' attribute in tutorial.xml\n");
			continue;
		}
		UIBaseElement *element = CreateTemplateElement(container, "DialogButton", "MenuButton");
		if (!element || !element->IsA(UIDialogButton::GetType())) {
			delete element;
			continue;
		}
		UIDialogButton *button = static_cast<UIDialogButton *>(element);
		// Anchoring to the last button actually made, not to the slot before, closes the gap a
		// skipped node would leave.
		if (previous) {
			button->SetAnchor(TOP, BOTTOM, previous, 0, spacing);
		} else {
			button->SetAnchor(TOP, TOP, container, 0, spacing);
		}
		button->SetText(caption);
		char action[64];
		SDL_snprintf(action, sizeof(action), "%s%s", kTutorialPrefix, name);
		button->SetAction(action);
		button->SetDrawLevel(DRAWLEVEL_POPUP);
		container->AddChild(button);
		m_tutorialButtons[slot] = button;
		previous = button;
	}
	SDL_free(text);

	const UIDialogButton *firstButton = nullptr;
	for (UIDialogButton *button : m_tutorialButtons) {
		if (button) {
			firstButton = button;
			break;
		}
	}
	const int buttonHeight = firstButton ? firstButton->Height() : 0;
	// With three buttons 40 high and a spacing of 10 this gives 3 * 50 + 20 = 170.
	container->SetHeight(count * (spacing + buttonHeight) + 2 * spacing);
	return true;
}

// Null for an index out of range and also for a node that got no button, so callers must check.
UIDialogButton *MainPanelDelegate::GetTutorialButton(int index) const
{
	if (index < 0 || index >= (int)m_tutorialButtons.length()) {
		return nullptr;
	}
	return m_tutorialButtons[(unsigned)index];
}

void MainPanelDelegate::OnShow()
{
	if (m_tileset) {
		const char *tileset = gPrefs ? gPrefs->GetString("Tileset", "junior") : "junior";
		char image[128];
		SDL_snprintf(image, sizeof(image), "tileset_%s", tileset);
		m_tileset->SetImage(image);
	}
	// Shown again once the service has become available (an account signed in).
	const bool network = gNetwork && gNetwork->IsAvailable();
	static const char *const networkElements[] = { "network_button", "network_help" };
	for (const char *name : networkElements) {
		UIBaseElement *element = m_panel->GetElement<UIBaseElement>(name);
		if (element && network) {
			element->Show();
		} else if (element) {
			element->Hide();
		}
	}
	if (!gAchievements || !gAchievements->IsAvailable()) {
		UIBaseElement *element = m_panel->GetElement<UIBaseElement>("achievements_button");
		if (element) {
			element->Hide();
		}
	}
}

bool MainPanelDelegate::OnAction(UIBaseElement *sender, const char *action)
{
	(void)sender;
	// Leaving out the terminator compares just the prefix's 9 characters, so "tutorial_abc" starts
	// the tutorial "abc".
	if (SDL_strncmp(action, kTutorialPrefix, sizeof(kTutorialPrefix) - 1) == 0) {
		StartTutorial(action + sizeof(kTutorialPrefix) - 1);
	} else if (SDL_strcmp(action, "solo") == 0) {
		ResumeOrStart(GameKind::Solo);
	} else if (SDL_strcmp(action, "hotseat") == 0) {
		ResumeOrStart(GameKind::Hotseat);
	} else if (SDL_strcmp(action, "computer") == 0) {
		// A game in progress is resumed; a new one first asks how strongly the computer plays.
		if (!ResumeQuickSave(GameKind::Computer)) {
			m_panel->GetUI()->ShowPanel("computer_level");
		}
	} else if (SDL_strcmp(action, "network") == 0) {
		if (gNetwork) {
			gNetwork->ShowLobby();
		}
	} else if (SDL_strcmp(action, "network_help") == 0) {
		ShowMessage(gNetwork ? gNetwork->GetHelpText() : "", "Okay");
	} else if (SDL_strcmp(action, "show_scores") == 0) {
		m_panel->GetUI()->ShowPanel("scores");
	} else if (SDL_strcmp(action, "show_achievements") == 0) {
		if (gAchievements) {
			gAchievements->ShowAchievements();
		}
	} else if (SDL_strcmp(action, "show_credits") == 0) {
		m_panel->GetUI()->ShowPanel("credits");
	} else if (SDL_strcmp(action, "quit") == 0) {
		// Quitting goes through SDL's event queue, so this handler returns normally before the
		// program reacts.
		SDL_Event quit;
		SDL_zero(quit);
		quit.type = SDL_QUIT;
		SDL_PushEvent(&quit);
	} else if (SDL_strcmp(action, "reset_achievements") == 0) {
		if (gAchievements) {
			gAchievements->Reset();
		}
	} else {
		return false;
	}
	return true;
}

bool MainPanelDelegate::ResumeQuickSave(GameKind kind)
{
	MakeCurrentGame(new Game(kind));
	char quickSave[260];
	GetQuickSaveName(kind, quickSave, sizeof(quickSave));
	// A save that loads but holds a finished game counts as nothing to resume.
	if (gGame->LoadFromFile(quickSave, true) == Ok && gGame->IsInProgress()) {
		gGame->SendGameEvent(GameEvent::Opened);
		return true;
	}
	DiscardCurrentGame();
	return false;
}

void MainPanelDelegate::ResumeOrStart(GameKind kind)
{
	if (ResumeQuickSave(kind)) {
		return;
	}
	// The failed attempt has already discarded its game, so this one starts fresh.
	MakeCurrentGame(new Game(kind));
	gGame->SendGameEvent(GameEvent::Opened);
}

void MainPanelDelegate::StartTutorial(const char *name)
{
	MakeCurrentGame(new Game(GameKind::Tutorial));
	// The controller belongs to the game just made current, so it can be fetched only after that
	// step.
	TutorialController *tutorial = GetTutorialController(gGame);
	if (tutorial && tutorial->Load(name)) {
		gGame->SendGameEvent(GameEvent::Opened);
		return;
	}
	DiscardCurrentGame();
	char message[1024];
	SDL_snprintf(message, sizeof(message), "Couldn't load tutorial '%s'", name);
	ShowMessage(message, "Okay");
}
