#pragma once

#include "screenlib/UIDialogDelegate.h"
#include "utils/array.h"

#include <string>
#include <vector>

class UIDialogButton;

class NetworkManagerXMPP;
class UIElement;
class UIElementEditbox;

// The panel "lobby" of network play over XMPP: while no account is signed in, the sign-in
// ("address" and a secret "password"); then the account's games, newest first, a page of rows at
// a time, each saying whose turn it is with "Play" and "Resign", "Accept" and "Decline" for an
// invitation, or "Withdraw" for one of the player's own still unanswered; "New game" invites the
// address in "invite_address"; "Sign out". It follows the service as it changes (a turn arriving,
// the connection coming back) on every tick.
class LobbyDialogDelegate : public UIDialogDelegate
{
public:
	explicit LobbyDialogDelegate(UIPanel *panel);

	// Needs "top_bar" and "bottom_bar" (reported, and the panel fails, when one is missing).
	bool OnLoad() override;
	void OnShow() override;
	void OnTick() override;
	// "lobby_sign_in", "lobby_sign_out", "lobby_new_game", "lobby_play", "lobby_accept",
	// "lobby_decline", "lobby_resign" (asks first; "lobby_resign_confirmed"), "lobby_next_page",
	// "lobby_previous_page", "lobby_done".
	bool OnAction(UIBaseElement *sender, const char *action) override;

	struct GameRow
	{
		UIElement *row = nullptr;
		// Descendants of row; each may be null.
		UIElement *text = nullptr;
		UIElement *play = nullptr;
		UIElement *resign = nullptr;
		UIElement *accept = nullptr;
		UIElement *decline = nullptr;
	};
	const array<GameRow> &GetRows() const { return m_rows; }
	// The names of the games on the page shown, in the order of the rows.
	const std::vector<std::string> &GetShown() const { return m_shown; }
	int GetPage() const { return m_page; }

	// The text of a row for a game: the other player and where the game stands.
	static std::string DescribeGame(int localPlayer, int state, unsigned turn, const std::string &peer);

private:
	NetworkManagerXMPP *Network() const;
	void Refresh();
	// The row whose button sent the action, or -1.
	int RowOf(UIBaseElement *sender) const;

	UIElement *m_topBar = nullptr;
	UIElement *m_bottomBar = nullptr;
	UIElement *m_status = nullptr;
	UIElement *m_signIn = nullptr;
	UIElement *m_newGame = nullptr;
	UIElement *m_signOut = nullptr;
	// The default button (Return) while signed in; signed out, Return signs in.
	UIDialogButton *m_done = nullptr;
	UIElement *m_previous = nullptr;
	UIElement *m_next = nullptr;
	UIElementEditbox *m_address = nullptr;
	UIElementEditbox *m_password = nullptr;
	UIElementEditbox *m_invite = nullptr;
	array<GameRow> m_rows;
	std::vector<std::string> m_shown;
	std::string m_resigning; // the game "lobby_resign" asked about
	int m_page = 0;
	unsigned m_seenChanges = 0;
	int m_seenSignIn = -1;
};
