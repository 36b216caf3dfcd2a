/*
 * Runs a tile set chooser in which a radio group, a description and a card frame follow one chosen
 * name. Radio callbacks and named actions both lead to SelectTileset, which records the name as
 * pending and has ShowTileset refresh the display. The preferences and the game stay untouched
 * until the "save_tileset" action, which uses the pending name. ShowTileset marks a button and so
 * re-enters SelectTileset; m_showing stops that from recursing.
 */
#include "game/ui/TilesetSelectDialogDelegate.h"

#include "game/model/Game.h"
#include "game/model/TileSet.h"
#include "screenlib/UIElementRadioButton.h"
#include "screenlib/UIElementRadioGroup.h"
#include "screenlib/UIPanel.h"
#include "screenlib/UIRadioCallback.h"
#include "utils/Prefs.h"
#include "utils/ReportError.h"

#include <string>

#include <stdlib.h>

static const char kButtonPrefix[] = "tileset_";
// sizeof counts the terminating null, so 9 - 1 gives the 8 characters to compare and skip.
static const size_t kButtonPrefixLength = sizeof(kButtonPrefix) - 1;

// The set a radio button stands for: its name after "tileset_", or null (reported) when the name
// doesn't begin so.
static const char *ButtonTileset(UIElementRadioButton *button)
{
	const char *name = button->GetName();
	if (SDL_strncmp(name, kButtonPrefix, kButtonPrefixLength) != 0) {
		ReportError("Tileset radiobutton \"%s\" doesn't start with %s\n", name, kButtonPrefix);
		return nullptr;
	}
	// Points into the button's own name, so nothing is allocated: "tileset_junior" yields
	// "junior".
	return name + kButtonPrefixLength;
}

static const char *PreferredTileset()
{
	return gPrefs ? gPrefs->GetString("Tileset", "junior") : "junior";
}

TilesetSelectDialogDelegate::TilesetSelectDialogDelegate(UIPanel *dialog)
	: UIPanelDelegate(dialog)
{
}

TilesetSelectDialogDelegate::~TilesetSelectDialogDelegate() = default;

bool TilesetSelectDialogDelegate::OnLoad()
{
	m_radioGroup = m_panel->GetElement<UIElementRadioGroup>("tileset");
	if (m_radioGroup) {
		m_radioGroup->SetRadioCallback(new UIObjectRadioCallback<TilesetSelectDialogDelegate>(
			this, &TilesetSelectDialogDelegate::OnTilesetChanged, nullptr));
	}
	m_description = m_panel->GetElement<UIElement>("tileset_description");
	return true;
}

void TilesetSelectDialogDelegate::OnShow()
{
	// Marking the matching button calls back and makes the preferred set pending, so saving at
	// once starts that set.
	ShowTileset(PreferredTileset());
}

void TilesetSelectDialogDelegate::OnTilesetChanged(void *unused, int id)
{
	(void)unused;
	UIElementRadioButton *button = m_radioGroup ? m_radioGroup->GetRadioButton(id) : nullptr;
	if (!button) {
		ReportError("Couldn't find tileset radiobutton with id %d\n", id);
		return;
	}
	const char *tileset = ButtonTileset(button);
	if (tileset) {
		SelectTileset(tileset);
	}
}

void TilesetSelectDialogDelegate::SelectTileset(const char *name)
{
	m_pending = name;
	m_hasPending = true;
	// Marking a button calls back here: the set is pending then, and already being shown.
	if (m_showing) {
		return;
	}
	// ShowTileset compares against its name while the call back replaces m_pending: give it a
	// copy of its own.
	const std::string shown = m_pending;
	ShowTileset(shown.c_str());
}

void TilesetSelectDialogDelegate::ShowTileset(const char *name)
{
	if (m_radioGroup) {
		m_showing = true;
		bool marked = false;
		// Ids must run from 1 without a gap, since the first missing one ends the loop.
		for (int id = 1;; ++id) {
			UIElementRadioButton *button = m_radioGroup->GetRadioButton(id);
			if (!button) {
				break;
			}
			const char *tileset = ButtonTileset(button);
			if (!tileset) {
				continue;
			}
			// These two are hidden before the name is compared, so they are never marked here,
			// even when one is the chosen set.
			if (SDL_strcmp(tileset, "debug") == 0 || SDL_strcmp(tileset, "sandbox") == 0) {
				button->Hide();
			} else if (!marked && SDL_strcmp(tileset, name) == 0) {
				// The first button of the set: a panel may give a set two.
				m_radioGroup->SetValue(id);
				marked = true;
			}
		}
		m_showing = false;
	}
	if (m_description) {
		TileSet tileSet;
		m_description->SetText(tileSet.LoadTexts(name) ? tileSet.GetDescription() : "");
	}
	FrameChosenCard(name);
}

void TilesetSelectDialogDelegate::FrameChosenCard(const char *name)
{
	UIBaseElement *frame = m_panel->GetElement<UIBaseElement>("card_highlight");
	// For "junior" the frame is centred on "card_junior"; a set without a card hides the frame
	// rather than leaving it on the previous one.
	const std::string cardName = std::string("card_") + name;
	UIBaseElement *card = m_panel->GetElement<UIBaseElement>(cardName.c_str());
	if (!frame) {
		return;
	}
	if (!card) {
		frame->Hide();
		return;
	}
	frame->Show();
	frame->SetAnchor(CENTER, CENTER, card, 0, 0);
}

bool TilesetSelectDialogDelegate::OnAction(UIBaseElement *sender, const char *action)
{
	(void)sender;
	if (SDL_strncmp(action, kButtonPrefix, kButtonPrefixLength) == 0) {
		const char *rest = action + kButtonPrefixLength;
		// A digit picks a button by id and leaves the selecting to the radio callback: "tileset_2"
		// marks button 2, while "tileset_junior" selects by name.
		if (*rest >= '0' && *rest <= '9') {
			if (m_radioGroup) {
				m_radioGroup->SetValue((int)SDL_strtol(rest, nullptr, 0));
			}
		} else {
			SelectTileset(rest);
		}
		return true;
	}
	if (SDL_strcmp(action, "save_tileset") == 0) {
		if (m_hasPending) {
			if (gPrefs) {
				gPrefs->SetString("Tileset", m_pending.c_str());
				gPrefs->Save();
			}
			if (gGame) {
				gGame->StartGame(m_pending.c_str());
			}
		}
		return true;
	}
	return false;
}
