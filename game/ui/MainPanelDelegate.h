#pragma once

#include "game/model/Game.h"
#include "screenlib/UIPanelDelegate.h"
#include "utils/array.h"

class UIDialogButton;
class UIElement;

// The main menu, "main": an overlay above the game screen from which every game starts. A game it
// makes current is presented by the game screen, which then hides the menu. Shows the chosen tile
// set's picture, one button per tutorial of "Game/tutorial.xml", and hides the buttons of the
// network and achievement services where the platform has none.
class MainPanelDelegate : public UIPanelDelegate
{
public:
	explicit MainPanelDelegate(UIPanel *panel);
	~MainPanelDelegate() override;

	// Finds the "tileset" picture and builds the tutorial buttons (reporting when that fails).
	// Always true: the menu works without them.
	bool OnLoad() override;
	// The picture of the preference "Tileset"; hides "network_button" and "network_help", and
	// "achievements_button", while their service is unavailable.
	void OnShow() override;
	// "solo", "hotseat", "computer" (resumes, or opens "computer_level"), "network", "network_help", "show_scores", "show_achievements",
	// "show_credits", "quit", "reset_achievements" and "tutorial_<name>"; false for anything else.
	bool OnAction(UIBaseElement *sender, const char *action) override;

	// One button per Tutorial node of "Game/tutorial.xml" in the container "tutorials", stacked with
	// the container's spacing. False, after reporting, when the file or the container is missing.
	bool LoadTutorialButtons();

	// Resumes the kind's quick-save when it holds a game in progress (true); otherwise there is no
	// current game (false).
	bool ResumeQuickSave(GameKind kind);
	// Resumes the kind's quick-save when it holds a game in progress; otherwise a fresh game of the
	// kind (without a tile set: the game screen then asks for one) becomes current.
	void ResumeOrStart(GameKind kind);
	// A tutorial game of that name becomes current; when it can't be loaded there is no current
	// game and a message box says so.
	void StartTutorial(const char *name);

	// The button of the index-th Tutorial node, or null (an incomplete node, or no such index).
	// Owned by the panel.
	UIDialogButton *GetTutorialButton(int index) const;
	int GetTutorialButtonCount() const { return (int)m_tutorialButtons.length(); }

private:
	UIElement *m_tileset = nullptr;
	// One slot per Tutorial node; the buttons belong to the panel.
	array<UIDialogButton *> m_tutorialButtons;
};
