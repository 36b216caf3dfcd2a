#pragma once

#include "game/model/ComputerLevel.h"
#include "screenlib/UIPanelDelegate.h"

class UIElement;
class UIElementRadioGroup;

// The preference that keeps the level last chosen, by its name ("Hard").
extern const char kComputerLevelPref[];
// The level of the preference (Medium when it is missing or names no level).
ComputerLevel GetPreferredComputerLevel();

// The dialog "computer_level", which the main menu opens for a new game against the computer: a
// radio button per level ("level_<name>", ids 1 to 4 in the order of ComputerLevel), what the
// chosen level does, and "save_level", which remembers the choice as the preference
// "ComputerLevel" and makes a new computer game of that level current (the game screen then asks
// for the tile set).
class ComputerLevelDialogDelegate : public UIPanelDelegate
{
public:
	explicit ComputerLevelDialogDelegate(UIPanel *dialog);

	// Finds the radio group "level" (and listens to it) and the label "level_description"; either
	// may be missing. Always true.
	bool OnLoad() override;
	// Shows the level of the preference, which becomes the pending one.
	void OnShow() override;
	// "level_<name>" selects that level and "save_level" starts the game; false for anything else.
	bool OnAction(UIBaseElement *sender, const char *action) override;

	// The pending level becomes level, marked and described.
	void SelectLevel(ComputerLevel level);
	ComputerLevel GetPendingLevel() const { return m_pending; }
	void OnLevelChanged(void *unused, int id);

private:
	UIElementRadioGroup *m_radioGroup = nullptr;
	UIElement *m_description = nullptr;
	ComputerLevel m_pending = ComputerLevel::Medium;
};
