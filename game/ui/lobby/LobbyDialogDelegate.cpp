/*
 * Drives the lobby from the state of the XMPP service: Refresh rebuilds the whole view from the
 * sign-in state and the list of games, and OnShow, OnTick and nearly every handled action end in
 * it. OnLoad creates as many rows as fit, which fixes the size of a page. Refresh records the name
 * of the game in each row, and OnAction uses RowOf to get from a pressed button back to that name.
 * Resigning takes two actions, with the game's name kept between the question and its
 * confirmation.
 */
#include "game/ui/lobby/LobbyDialogDelegate.h"

#include "game/model/Game.h"
#include "game/services/NetworkManagerXMPP.h"
#include "game/ui/MessageBox.h"
#include "game/ui/TemplateRows.h"
#include "screenlib/UIDialogButton.h"
#include "screenlib/UIElement.h"
#include "screenlib/UIElementEditbox.h"
#include "screenlib/UIManager.h"
#include "utils/Prefs.h"
#include "utils/ReportError.h"

#include <SDL.h>

static const char kRowTemplate[] = "LobbyGameEntry";
static const int kRowGap = 4;
// Rows of games on one page (fewer when the dialog is smaller).
static const int kMostRows = 8;

LobbyDialogDelegate::LobbyDialogDelegate(UIPanel *panel)
	: UIDialogDelegate(panel)
{
}

NetworkManagerXMPP *LobbyDialogDelegate::Network() const
{
	// Null when there is no network or it is of another kind, so callers check the result before
	// using it.
	return dynamic_cast<NetworkManagerXMPP *>(gNetwork);
}

bool LobbyDialogDelegate::OnLoad()
{
	m_topBar = m_panel->GetElement<UIElement>("top_bar");
	m_bottomBar = m_panel->GetElement<UIElement>("bottom_bar");
	if (!m_topBar || !m_bottomBar) {
		ReportError("Couldn't find the %s element in %s\n", m_topBar ? "bottom_bar" : "top_bar", "lobby");
		return false;
	}
	m_status = m_panel->GetElement<UIElement>("status");
	m_signIn = m_panel->GetElement<UIElement>("signin");
	m_newGame = m_panel->GetElement<UIElement>("newgame");
	m_signOut = m_panel->GetElement<UIElement>("sign_out");
	m_done = m_panel->GetElement<UIDialogButton>("done_button");
	m_previous = m_panel->GetElement<UIElement>("previous_page");
	m_next = m_panel->GetElement<UIElement>("next_page");
	m_address = m_panel->GetElement<UIElementEditbox>("address");
	m_password = m_panel->GetElement<UIElementEditbox>("password");
	m_invite = m_panel->GetElement<UIElementEditbox>("invite_address");

	// Each row is placed below the one before it, starting at the top bar. The loop ends at the
	// first row that can't be made or would reach past the bottom bar, so m_rows may hold fewer
	// than kMostRows, or none.
	UIElement *above = m_topBar;
	for (int i = 0; i < kMostRows; ++i) {
		UIElement *row = AddTemplateRow(m_panel, kRowTemplate, above, i == 0 ? kRowGap : 0);
		if (!row) {
			break;
		}
		if (row->Y() + row->Height() > m_bottomBar->Y()) {
			// It would not fit: the panel keeps it, hidden.
			break;
		}
		GameRow entry;
		entry.row = row;
		entry.text = row->GetElement<UIElement>("text");
		entry.play = row->GetElement<UIElement>("play");
		entry.resign = row->GetElement<UIElement>("resign");
		entry.accept = row->GetElement<UIElement>("accept");
		entry.decline = row->GetElement<UIElement>("decline");
		m_rows.add(entry);
		above = row;
	}
	return true;
}

void LobbyDialogDelegate::OnShow()
{
	NetworkManagerXMPP *network = Network();
	if (m_address && network) {
		m_address->SetText(network->GetAccount().c_str());
	}
	if (m_password) {
		m_password->SetText("");
	}
	m_page = 0;
	Refresh();
}

void LobbyDialogDelegate::OnTick()
{
	NetworkManagerXMPP *network = Network();
	// Refresh records both values, so the view is rebuilt once per change and not on every tick.
	if (network && (network->GetChangeCount() != m_seenChanges || (int)network->GetSignIn() != m_seenSignIn)) {
		Refresh();
	}
}

std::string LobbyDialogDelegate::DescribeGame(int localPlayer, int state, unsigned turn, const std::string &peer)
{
	std::string name = AddressName(peer);
	switch ((NetworkGameState)state) {
	case NetworkGameState::Inviting:
		return "Waiting for " + name + " to accept";
	case NetworkGameState::Invited:
		return name + " invites you to a game";
	case NetworkGameState::Over:
		return "Game with " + name + " is over";
	case NetworkGameState::Playing:
		break;
	}
	// Even turns belong to player 0 and odd ones to player 1: on turn 5 the player with
	// localPlayer 1 reads "Your turn against", the other one the peer's name.
	return (int)(turn % 2) == localPlayer ? "Your turn against " + name : name + "'s turn";
}

void LobbyDialogDelegate::Refresh()
{
	NetworkManagerXMPP *network = Network();
	NetworkSignIn signIn = network ? network->GetSignIn() : NetworkSignIn::SignedOut;
	m_seenChanges = network ? network->GetChangeCount() : 0;
	m_seenSignIn = (int)signIn;

	// An account that still needs its password sees the sign-in form too, yet it keeps the
	// sign-out button below, which is hidden just for SignedOut.
	const bool signedOut = signIn == NetworkSignIn::SignedOut || signIn == NetworkSignIn::NeedsPassword;
	std::string status;
	switch (signIn) {
	case NetworkSignIn::SignedOut:
		status = "Sign in with your XMPP account";
		break;
	case NetworkSignIn::NeedsPassword:
		// The network can't be null in this case or the ones after it, as a missing network counts
		// as SignedOut.
		status = "Enter the password of " + network->GetAccount();
		break;
	case NetworkSignIn::SigningIn:
	case NetworkSignIn::Connecting:
		status = "Connecting as " + network->GetAccount() + "...";
		break;
	case NetworkSignIn::SignedIn:
		status = "Signed in as " + network->GetAccount();
		break;
	}
	SetElementText(m_status, status.c_str());
	SetElementShown(m_signIn, signedOut);
	SetElementShown(m_newGame, !signedOut);
	// The rule heads the list of games, which the sign-in form takes the place of.
	SetElementShown(m_topBar, !signedOut);
	SetElementShown(m_signOut, signIn != NetworkSignIn::SignedOut);
	if (m_done) {
		m_done->SetDefault(!signedOut);
	}

	std::vector<const NetworkGameEntry *> games;
	if (network && network->GetGames() && !signedOut) {
		games = network->GetGames()->Newest();
	}
	int perPage = (int)m_rows.length();
	// Rounded up: 17 games on pages of 8 rows give (17 + 7) / 8 = 3 pages. Without rows there are
	// no pages, which also avoids dividing by zero.
	int pages = perPage > 0 ? ((int)games.size() + perPage - 1) / perPage : 0;
	// The list may have shrunk since the last time, and "lobby_next_page" raises the page
	// unchecked; both are put right here.
	if (m_page >= pages) {
		m_page = pages > 0 ? pages - 1 : 0;
	}
	// Entry i of m_shown belongs to row i of m_rows. The shown rows come first without gaps, so
	// skipping the hidden ones keeps the two in step.
	m_shown.clear();
	for (int i = 0; i < perPage; ++i) {
		GameRow &row = m_rows[(unsigned)i];
		size_t index = (size_t)(m_page * perPage + i);
		bool shown = index < games.size();
		SetElementShown(row.row, shown);
		if (!shown) {
			continue;
		}
		const NetworkGameEntry &game = *games[index];
		m_shown.push_back(game.name);
		SetElementText(row.text, DescribeGame(game.localPlayer, (int)game.state, game.turn, game.peer).c_str());
		bool invited = game.state == NetworkGameState::Invited;
		SetElementShown(row.accept, invited);
		SetElementShown(row.decline, invited);
		SetElementShown(row.play, game.state == NetworkGameState::Playing || game.state == NetworkGameState::Over);
		// Before the answer there is no game to lose yet, only the invitation to take back.
		const bool inviting = game.state == NetworkGameState::Inviting;
		SetElementShown(row.resign, game.state == NetworkGameState::Playing || inviting);
		SetElementText(row.resign, inviting ? "Withdraw" : "Resign");
	}
	SetElementShown(m_previous, m_page > 0);
	SetElementShown(m_next, m_page + 1 < pages);
}

int LobbyDialogDelegate::RowOf(UIBaseElement *sender) const
{
	// Bounded by m_shown as well, so that a row found here has a game name to go with it.
	for (unsigned i = 0; i < m_rows.length() && i < m_shown.size(); ++i) {
		// The sender is a button somewhere inside the row, so its parents are followed up until
		// one of them is the row itself.
		for (UIBaseElement *element = sender; element; element = element->GetParent()) {
			if (element == m_rows[i].row) {
				return (int)i;
			}
		}
	}
	return -1;
}

bool LobbyDialogDelegate::OnAction(UIBaseElement *sender, const char *action)
{
	NetworkManagerXMPP *network = Network();
	// Handled before the check for the XMPP service, so that the lobby can be left without one.
	if (SDL_strcmp(action, "lobby_done") == 0) {
		if (gNetwork) {
			gNetwork->CancelNetwork();
		}
		if (!gGame) {
			m_panel->GetUI()->ShowPanel("main");
		}
		return true;
	}
	if (!network) {
		return false;
	}
	if (SDL_strcmp(action, "lobby_sign_in") == 0) {
		const char *address = m_address ? m_address->GetText() : "";
		const char *password = m_password ? m_password->GetText() : "";
		if (!network->SignIn(address, password)) {
			ShowMessage("Please enter your address (name@server) and your password.", "Okay");
		}
		if (m_password) {
			// Not kept on the screen longer than needed.
			m_password->SetText("");
		}
	} else if (SDL_strcmp(action, "lobby_sign_out") == 0) {
		network->SignOut();
	} else if (SDL_strcmp(action, "lobby_new_game") == 0) {
		const char *tileset = gPrefs ? gPrefs->GetString("Tileset", "junior") : "junior";
		// The address is cleared only when the invitation was accepted for sending; otherwise it
		// stays to be corrected.
		if (network->Invite(m_invite ? m_invite->GetText() : "", tileset) && m_invite) {
			m_invite->SetText("");
		}
		m_page = 0;
	} else if (SDL_strcmp(action, "lobby_resign_confirmed") == 0) {
		// The game is taken from m_resigning and not from a row, since the answer comes later,
		// when the page may show other games.
		network->Resign(m_resigning);
		m_resigning.clear();
	} else if (SDL_strcmp(action, "lobby_next_page") == 0) {
		++m_page;
	} else if (SDL_strcmp(action, "lobby_previous_page") == 0) {
		m_page = m_page > 0 ? m_page - 1 : 0;
	} else {
		static const char *const kRowActions[] = { "lobby_play", "lobby_accept", "lobby_decline", "lobby_resign" };
		int which = -1;
		// The index found here is the case number in the switch below, so the two orders must
		// change together.
		for (int i = 0; i < (int)SDL_arraysize(kRowActions); ++i) {
			if (SDL_strcmp(action, kRowActions[i]) == 0) {
				which = i;
			}
		}
		if (which < 0) {
			return false;
		}
		int row = RowOf(sender);
		if (row < 0) {
			return true;
		}
		const std::string name = m_shown[(size_t)row];
		switch (which) {
		case 0: network->Open(name); break;
		case 1: network->Answer(name, true); break;
		case 2: network->Answer(name, false); break;
		case 3: {
			m_resigning = name;
			// The state only picks the wording of the question; the confirmation calls Resign for
			// an invitation as for a running game. A game no longer found gets the resign wording.
			const NetworkGameEntry *game = network->GetGames() ? network->GetGames()->Find(name) : nullptr;
			const bool inviting = game && game->state == NetworkGameState::Inviting;
			ShowMessage(inviting ? "Are you sure you want to withdraw this invitation?"
			                     : "Are you sure you want to resign this game? You will lose it.",
				"Cancel", nullptr, "Okay", "lobby_resign_confirmed");
			break;
		}
		}
	}
	// Needed even though OnTick follows the service: turning a page changes neither of the values
	// that the tick compares.
	Refresh();
	return true;
}
