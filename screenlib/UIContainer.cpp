/*
 * Stacks the shown children in a column or a row by anchoring each to the one before, then fits
 * the container's automatic size around them. Load stores the settings and FinishLoad lays out;
 * after that the setters and the reports of a child being shown, hidden or resized call Layout,
 * which works everything out again from the first child.
 */
#include "screenlib/UIContainer.h"

#include "screenlib/UIXML.h"

#include <stdint.h>

UIContainer::UIContainer(UIBaseElement *parent, const char *name, UIDrawEngine *drawEngine) :
	UIElement(parent, name, drawEngine)
{
}

bool UIContainer::Load(rapidxml::xml_node<> *node, const UITemplates *templates)
{
	if (!UIElement::Load(node, templates)) {
		return false;
	}

	// An absent attribute leaves the current orientation, a column by default.
	const char *layout = GetAttributeValue(node, "layout");
	if (layout) {
		if (SDL_strcasecmp(layout, "HORIZONTAL") == 0) {
			m_vertical = false;
		} else if (SDL_strcasecmp(layout, "VERTICAL") == 0) {
			m_vertical = true;
		} else {
			return LoadFailure("Unknown layout type '%s'", layout);
		}
	}
	LoadNumber(node, "spacing", m_spacing);
	LoadNumber(node, "borderSpacing", m_borderSpacing);
	return true;
}

bool UIContainer::FinishLoad()
{
	UIElement::FinishLoad();
	Layout();
	return true;
}

void UIContainer::OnChildShown(UIBaseElement *child)
{
	(void)child;
	Layout();
}

void UIContainer::OnChildHidden(UIBaseElement *child)
{
	(void)child;
	Layout();
}

void UIContainer::OnChildRectChanged(UIBaseElement *child)
{
	(void)child;
	Layout();
}

void UIContainer::SetLayout(bool vertical)
{
	m_vertical = vertical;
	Layout();
}

void UIContainer::SetSpacing(int spacing)
{
	m_spacing = spacing;
	Layout();
}

void UIContainer::SetBorderSpacing(int spacing)
{
	m_borderSpacing = spacing;
	Layout();
}

void UIContainer::Layout()
{
	// A nested call is dropped, not queued: the outer pass measures each child only after
	// anchoring it.
	if (m_layoutInProgress) {
		return;
	}
	m_layoutInProgress = true;

	int edge = m_border ? 1 : 0;
	int inset = m_borderSpacing + edge;
	UIBaseElement *last = nullptr;
	int widest = 0;
	int tallest = 0;
	for (UIBaseElement *child : m_children) {
		if (!child->IsShown()) {
			continue;
		}
		// A hidden child never becomes last, so the next shown one closes the gap.
		if (!last) {
			child->SetAnchor(TOPLEFT, TOPLEFT, this, inset, inset);
		} else if (m_vertical) {
			child->SetAnchor(TOPLEFT, BOTTOMLEFT, last, 0, m_spacing);
		} else {
			child->SetAnchor(TOPLEFT, TOPRIGHT, last, m_spacing, 0);
		}
		widest = SDL_max(widest, child->Width());
		tallest = SDL_max(tallest, child->Height());
		last = child;
	}

	// Sums of positions from a panel file can pass the range of an int however each value was
	// bounded: they are added in 64 bits and kept within what a layout can use.
	int64_t width, height;
	if (m_vertical) {
		width = (int64_t)widest + 2 * (int64_t)m_borderSpacing + 2 * edge;
		// The last child's far edge already holds the leading inset and all spacing, so only the
		// trailing side is added. With a border, borderSpacing 4, spacing 2 and two children 10
		// high: 5 + 10 + 2 + 10 + 4 + 1 = 32.
		height = (last ? (int64_t)last->Y() + last->Height() - m_y : 0) + m_borderSpacing + edge;
	} else {
		height = (int64_t)tallest + 2 * (int64_t)m_borderSpacing + 2 * edge;
		width = (last ? (int64_t)last->X() + last->Width() - m_x : 0) + m_borderSpacing + edge;
	}
	const int64_t limit = 1 << 24;
	AutoSize((int)SDL_clamp(width, -limit, limit), (int)SDL_clamp(height, -limit, limit), false);

	m_layoutInProgress = false;
}
