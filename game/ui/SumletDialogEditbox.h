#pragma once

#include "game/ui/SumletDialogDrawEngine.h"

#include <SDL.h>

// A dialog edit box: outlined in its text colour, text left-aligned; a selected text is shown
// inverted (the fill and text colours swapped), and the caret follows the text while focused.
class SumletDialogEditbox : public SumletDialogDrawEngine
{
public:
	void Init(UIElement *element) override;
	// Remembers the colours the element was loaded with: the selection swaps them every frame.
	void OnLoaded() override;
	void Draw() override;

private:
	Uint32 m_fillColor = 0;
	Uint32 m_textColor = 0;
};
