#pragma once

#include "game/services/NetworkManager.h"

class PanelHost;

// The network service of a platform without one: unavailable (the main menu hides the network
// button), every request answered with nothing. Showing the lobby only keeps the quick-save
// preference in step.
class NetworkManagerSimple : public NetworkManager
{
public:
	// host (not owned, may be null) shows and hides the main menu for ShowLobby.
	explicit NetworkManagerSimple(PanelHost *host);

	bool IsAvailable() override;
	bool CanSendMail() override;
	bool SendMail(const MailRecipient *recipients, int recipientCount, const char *subject,
		Game *game) override;
	// Hides "main", stores "network" as the preference "QuickSave" and saves the preferences; with
	// no lobby to wait in, shows "main" again when there is no current game.
	void ShowLobby() override;
	void CancelNetwork() override;
	void RefreshGame(Game *game) override;
	void SendTurn(Game *game) override;
	void ReportGameOver(Game *game) override;
	uint32_t RequestScores(int gameType, const char *tileset, int playerScope, int timeScope,
		NetworkScoreCallback onScore, NetworkScoresDoneCallback onDone, void *context) override;
	void CancelRequest(uint32_t handle) override;
	const char *GetHelpText() override;

protected:
	// The first step of showing a lobby: hides "main", stores "network" as the preference
	// "QuickSave" and saves the preferences.
	void RememberLobby();

	PanelHost *host;
};
