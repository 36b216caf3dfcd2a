/*
 * Adds hidden template rows to a panel, works out how many fit between two areas, and sets
 * optional elements.
 */
#include "game/ui/TemplateRows.h"

#include "game/ui/TemplateElement.h"
#include "screenlib/UIElement.h"
#include "screenlib/UIPanel.h"

UIElement *AddTemplateRow(UIPanel *panel, const char *templateName, UIArea *above, int gap)
{
	UIBaseElement *element = CreateTemplateElement(panel, "Area", templateName);
	if (!element || !element->IsA(UIElement::GetType())) {
		// Covers both failures: deleting null does nothing, and an element of another type is
		// still owned here.
		delete element;
		return nullptr;
	}
	UIElement *row = static_cast<UIElement *>(element);
	row->Hide();
	row->SetAnchor(TOP, BOTTOM, above, 0, gap);
	panel->AddChild(row);
	return row;
}

int RowsBetween(const UIArea &top, const UIArea &bottom, int rowHeight, int gap)
{
	if (rowHeight <= 0) {
		return 0;
	}
	// Top at 100, 20 high, gap 10, bottom at 400: 270 is left, so 5 whole rows of 50.
	const int space = bottom.Y() - (top.Y() + top.Height() + gap);
	return space > 0 ? space / rowHeight : 0;
}

void SetElementShown(UIElement *element, bool shown)
{
	if (!element) {
		return;
	}
	if (shown) {
		element->Show();
	} else {
		element->Hide();
	}
}

void SetElementText(UIElement *element, const char *text)
{
	if (element) {
		element->SetText(text);
	}
}
