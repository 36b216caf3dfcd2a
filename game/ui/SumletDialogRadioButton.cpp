#include "game/ui/SumletDialogRadioButton.h"

#include "screenlib/FrameBuf.h"
#include "screenlib/UIElementRadioButton.h"

namespace {

// One horizontal or vertical run of pixels, both ends included, relative to the ring's corner.
struct Run
{
	int x1, y1, x2, y2;
};

// A ring 12 pixels across and 12 high: 4 pixels of flat top and bottom, 4 of straight sides.
const Run kRing[] = {
	{ 9, 0, 12, 0 },
	{ 7, 1, 8, 1 }, { 13, 1, 14, 1 },
	{ 6, 2, 6, 3 }, { 15, 2, 15, 3 },
	{ 5, 4, 5, 7 }, { 16, 4, 16, 7 },
	{ 6, 8, 6, 9 }, { 15, 8, 15, 9 },
	{ 7, 10, 8, 10 }, { 13, 10, 14, 10 },
	{ 9, 11, 12, 11 },
};

const Run kDot[] = {
	{ 9, 3, 12, 3 },
	{ 8, 4, 13, 4 }, { 8, 5, 13, 5 }, { 8, 6, 13, 6 }, { 8, 7, 13, 7 },
	{ 9, 8, 12, 8 },
};

template <size_t N>
void DrawRuns(FrameBuf *screen, const Run (&runs)[N], int x, int y, Uint32 color)
{
	for (const Run &run : runs) {
		screen->DrawLine(x + run.x1, y + run.y1, x + run.x2, y + run.y2, color);
	}
}

}

void SumletDialogRadioButton::Init(UIElement *element)
{
	SumletDialogDrawEngine::Init(element);
	element->SetSize(BUTTON_SIZE, BUTTON_SIZE, false, false);
	// The label's middle on the ring's: both at the middle of the 20-pixel button.
	element->GetTextArea()->SetAnchor(LEFT, LEFT, element, LABEL_OFFSET, 0);
	element->GetImageArea()->SetAnchor(LEFT, LEFT, element, LABEL_OFFSET, 0);
}

void SumletDialogRadioButton::Draw()
{
	SumletDialogDrawEngine::Draw();

	const Uint32 color = m_element->GetCurrentColor();
	const int x = m_element->X();
	const int y = m_element->Y() + (m_element->Height() - BUTTON_SIZE) / 2 + 5;
	DrawRuns(m_screen, kRing, x, y, color);
	if (m_element->IsA(UIElementRadioButton::GetType()) && static_cast<UIElementRadioButton *>(m_element)->IsChecked()) {
		DrawRuns(m_screen, kDot, x, y, color);
	}
}
