#pragma once

#include "game/ui/SumletDialogDrawEngine.h"

// A dialog check box: a 12 x 12 outlined box, crossed when checked, with the label 3 pixels to its
// right. Drawn in the element's colour, or its disabled colour.
class SumletDialogCheckbox : public SumletDialogDrawEngine
{
public:
	enum { BOX_SIZE = 12, LABEL_OFFSET = 15 };

	// Sizes the element to the box and puts the label and image to its right.
	void Init(UIElement *element) override;
	void Draw() override;

protected:
	// The label sits beside the box, so the box's width doesn't wrap it.
	int GetWrapWidth() const override { return 0; }
};
