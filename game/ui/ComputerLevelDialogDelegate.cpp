/*
 * Lets the player pick a computer level and starts a game with it. Showing the dialog, a radio
 * click and a "level_<name>" action end in SelectLevel, which keeps m_pending, the marked button
 * and the description in step. Only "save_level" writes the preference and builds a game, both
 * from m_pending, so closing the dialog otherwise changes neither.
 */
#include "game/ui/ComputerLevelDialogDelegate.h"

#include "game/model/Game.h"
#include "screenlib/UIElement.h"
#include "screenlib/UIElementRadioGroup.h"
#include "screenlib/UIPanel.h"
#include "screenlib/UIRadioCallback.h"
#include "utils/Prefs.h"

const char kComputerLevelPref[] = "ComputerLevel";

static const char kLevelPrefix[] = "level_";

// What each level does, for the player choosing one.
static const char *const kLevelDescriptions[NUM_COMPUTER_LEVELS] = {
	"For learning: the computer makes short equations and is happy with few points.",
	"A fair game: the computer makes good plays, but rarely its best.",
	"The computer makes the highest-scoring play every turn.",
	"The computer weighs each play's points with the tiles it keeps, and swaps when its rack is poor. Hard to beat.",
};

ComputerLevel GetPreferredComputerLevel()
{
	ComputerLevel level = ComputerLevel::Medium;
	// The result is ignored: the Medium set above stands when the stored name is no level.
	if (gPrefs) {
		ParseComputerLevel(gPrefs->GetString(kComputerLevelPref, ""), level);
	}
	return level;
}

ComputerLevelDialogDelegate::ComputerLevelDialogDelegate(UIPanel *dialog) : UIPanelDelegate(dialog)
{
}

bool ComputerLevelDialogDelegate::OnLoad()
{
	m_radioGroup = m_panel->GetElement<UIElementRadioGroup>("level");
	if (m_radioGroup) {
		m_radioGroup->SetRadioCallback(new UIObjectRadioCallback<ComputerLevelDialogDelegate>(
			this, &ComputerLevelDialogDelegate::OnLevelChanged, nullptr));
	}
	m_description = m_panel->GetElement<UIElement>("level_description");
	return true;
}

void ComputerLevelDialogDelegate::OnShow()
{
	SelectLevel(GetPreferredComputerLevel());
}

void ComputerLevelDialogDelegate::OnLevelChanged(void *unused, int id)
{
	(void)unused;
	// Ids start at 1 and levels at 0, so id 3 selects level 2. The pending level's own id is
	// skipped, which also ends the round trip should SetValue report back here.
	if (id >= 1 && id <= NUM_COMPUTER_LEVELS && id != (int)m_pending + 1) {
		SelectLevel((ComputerLevel)(id - 1));
	}
}

void ComputerLevelDialogDelegate::SelectLevel(ComputerLevel level)
{
	// Set before the radio group is touched, so a callback from SetValue already finds the new
	// level pending.
	m_pending = level;
	if (m_radioGroup && m_radioGroup->GetValue() != (int)level + 1) {
		m_radioGroup->SetValue((int)level + 1);
	}
	if (m_description) {
		m_description->SetText(kLevelDescriptions[(int)level]);
	}
}

bool ComputerLevelDialogDelegate::OnAction(UIBaseElement *sender, const char *action)
{
	(void)sender;
	ComputerLevel level;
	// The size less its terminating null is the prefix length, 6, so "level_Hard" is parsed as
	// "Hard". An unknown name falls through and ends as false.
	if (SDL_strncmp(action, kLevelPrefix, sizeof(kLevelPrefix) - 1) == 0 &&
		ParseComputerLevel(action + sizeof(kLevelPrefix) - 1, level)) {
		SelectLevel(level);
		return true;
	}
	if (SDL_strcmp(action, "save_level") == 0) {
		if (gPrefs) {
			gPrefs->SetString(kComputerLevelPref, GetComputerLevelName(m_pending));
			gPrefs->Save();
		}
		// From here gGame is the new game. Its level and names are set before Opened goes out, so
		// listeners see them complete.
		MakeCurrentGame(new Game(GameKind::Computer));
		gGame->SetComputerLevel(m_pending);
		const char *name = gPrefs ? gPrefs->GetString("Player0", "") : "";
		gGame->GetPlayer(0).SetName(name && name[0] ? name : "You");
		char computer[64];
		SDL_snprintf(computer, sizeof(computer), "Computer (%s)", GetComputerLevelName(m_pending));
		gGame->GetPlayer(1).SetName(computer);
		gGame->SendGameEvent(GameEvent::Opened);
		return true;
	}
	return false;
}
