/*
 * Answers network requests where no service exists: nothing is sent or fetched, and mail is
 * refused. Only ShowLobby has an effect, through RememberLobby, which derived services can share.
 */
#include "game/services/NetworkManagerSimple.h"

#include "game/model/Game.h"
#include "game/services/PanelHost.h"

#include "utils/Prefs.h"

static const char *const kMainPanel = "main";

NetworkManagerSimple::NetworkManagerSimple(PanelHost *host)
	: host(host)
{
}

bool NetworkManagerSimple::IsAvailable()
{
	return false;
}

bool NetworkManagerSimple::CanSendMail()
{
	return false;
}

bool NetworkManagerSimple::SendMail(const MailRecipient *, int, const char *, Game *)
{
	return false;
}

void NetworkManagerSimple::RememberLobby()
{
	if (host) {
		host->HidePanelNamed(kMainPanel);
	}
	if (gPrefs) {
		gPrefs->SetString("QuickSave", "network");
		gPrefs->Save();
	}
}

void NetworkManagerSimple::ShowLobby()
{
	RememberLobby();
	waitingForGame = true;

	// There is no lobby to wait in.
	waitingForGame = false;
	// RememberLobby has just hidden the main panel, so without a game to return to it must be
	// shown again.
	if (!gGame && host) {
		host->ShowPanelNamed(kMainPanel);
	}
}

void NetworkManagerSimple::CancelNetwork()
{
}

void NetworkManagerSimple::RefreshGame(Game *)
{
}

void NetworkManagerSimple::SendTurn(Game *)
{
}

void NetworkManagerSimple::ReportGameOver(Game *)
{
}

uint32_t NetworkManagerSimple::RequestScores(int, const char *, int, int, NetworkScoreCallback,
	NetworkScoresDoneCallback, void *)
{
	// 0 is the handle of no request, so the caller gets neither callback and has nothing to
	// cancel.
	return 0;
}

void NetworkManagerSimple::CancelRequest(uint32_t)
{
}

const char *NetworkManagerSimple::GetHelpText()
{
	return "";
}
