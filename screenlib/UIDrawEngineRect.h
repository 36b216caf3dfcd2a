#pragma once

#include "screenlib/UIDrawEngine.h"

// Draws the element's rectangle in its colour: filled when the element's fill is set, else the
// outline.
class UIDrawEngineRect : public UIDrawEngine
{
public:
	void Draw() override;
};
