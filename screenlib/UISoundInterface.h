#pragma once

// Plays the UI's sounds; implemented by the game's UI manager.
class UISoundInterface
{
public:
	virtual ~UISoundInterface() = default;

	// sound is a sound number, never 0 (callers skip 0).
	virtual void PlaySound(int sound) = 0;
};
