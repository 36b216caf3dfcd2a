#pragma once

// What a service needs of the screens: showing and hiding a panel by name. The game's UI manager
// implements it; the services library does not link the UI.
class PanelHost
{
public:
	virtual ~PanelHost() = default;
	// Shows the panel, loading it when needed.
	virtual void ShowPanelNamed(const char *name) = 0;
	// Hides the panel, loading it when needed.
	virtual void HidePanelNamed(const char *name) = 0;
};
