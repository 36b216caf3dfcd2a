#pragma once

#include "game/ui/SumletDialogDrawEngine.h"

// A dialog radio button: a ring of one-pixel lines, filled in the middle when checked, with the
// label to its right. Drawn in the element's colour, or its disabled colour.
class SumletDialogRadioButton : public SumletDialogDrawEngine
{
public:
	enum { BUTTON_SIZE = 20, LABEL_OFFSET = 21 };

	// Sizes the element to the button and puts the label and image to its right.
	void Init(UIElement *element) override;
	void Draw() override;

protected:
	// The label sits beside the box, so the box's width doesn't wrap it.
	int GetWrapWidth() const override { return 0; }
};
