#pragma once

#include "game/ui/SumletDialogDrawEngine.h"

#include <SDL.h>

// A dialog radio button: a ring one pixel wide, filled in the middle when checked, with the label
// to its right. Drawn in the element's colour, or its disabled colour.
class SumletDialogRadioButton : public SumletDialogDrawEngine
{
public:
	enum { BUTTON_SIZE = 20, LABEL_OFFSET = 21, RING_SIZE = 12 };

	~SumletDialogRadioButton() override;

	// Sizes the element to the button and puts the label and image to its right.
	void Init(UIElement *element) override;
	void Draw() override;

protected:
	// The label sits beside the box, so the box's width doesn't wrap it.
	int GetWrapWidth() const override { return 0; }

private:
	// The ring as a picture at the screen's own pixels, smooth at any scale (lines of logical
	// pixels break up at a scale between whole numbers); made again when its size, colour or
	// state changes. Owned.
	SDL_Texture *m_picture = nullptr;
	int m_pictureSize = 0;
	Uint32 m_pictureColor = 0;
	bool m_pictureChecked = false;
};
