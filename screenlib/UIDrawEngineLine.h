#pragma once

#include "screenlib/UIDrawEngine.h"

// Draws a line across the element, from its top-left to its bottom-right pixel, in its colour.
class UIDrawEngineLine : public UIDrawEngine
{
public:
	void Draw() override;
};
