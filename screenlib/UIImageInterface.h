#pragma once

class UITexture;

// Loads pictures for the UI by name; implemented by the game's UI manager.
class UIImageInterface
{
public:
	virtual ~UIImageInterface() = default;

	// Null on failure, with the implementer's error text set. Give it back with FreeImage.
	virtual UITexture *LoadImage(const char *name) = 0;
	virtual void FreeImage(UITexture *texture) = 0;
	// A picture meant to be stretched (normally already nine-sliced), or null. Give it back with
	// FreeBackground.
	virtual UITexture *LoadBackground(const char *name) = 0;
	virtual void FreeBackground(UITexture *texture) = 0;
};
