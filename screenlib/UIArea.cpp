/*
 * Keeps rectangles placed relative to one another. An area points to its anchor and the anchor
 * lists it as a dependant; SetAnchorElement keeps the two sides in step. CalculateAnchor derives
 * the position from the anchor's point, and OnRectChanged makes the dependants do the same, down
 * the chain. Size changes go through StoreSize, which places the area again before its dependants
 * are told.
 */
#include "screenlib/UIArea.h"
#include "screenlib/UIXML.h"

static const struct {
	const char *name;
	AnchorLocation location;
} kAnchorNames[] = {
	{ "TOPLEFT", TOPLEFT },
	{ "TOP", TOP },
	{ "TOPRIGHT", TOPRIGHT },
	{ "LEFT", LEFT },
	{ "CENTER", CENTER },
	{ "RIGHT", RIGHT },
	{ "BOTTOMLEFT", BOTTOMLEFT },
	{ "BOTTOM", BOTTOM },
	{ "BOTTOMRIGHT", BOTTOMRIGHT },
};

bool ParseAnchorLocation(const char *name, AnchorLocation *location)
{
	if (!name) {
		return false;
	}
	for (const auto &entry : kAnchorNames) {
		if (SDL_strcasecmp(name, entry.name) == 0) {
			*location = entry.location;
			return true;
		}
	}
	return false;
}

UIArea::UIArea(UIArea *anchor, int width, int height) : m_width(width), m_height(height)
{
	SetAnchorElement(anchor);
	// Placed at once: an area made in code is drawn where its anchor puts it, not at (0, 0).
	CalculateAnchor(false);
}

UIArea::~UIArea()
{
	// Leaves the anchor's list, which would otherwise keep a pointer to a destroyed area.
	SetAnchorElement(nullptr);
	// Each dependant leaves this list as it is re-anchored.
	while (m_dependants.length() > 0) {
		// With a null anchor CalculateAnchor returns at once, so the dependant keeps its
		// coordinates.
		m_dependants[0]->SetAnchor(CENTER, CENTER, nullptr);
	}
}

UIArea *UIArea::GetAnchorElement(const char *name)
{
	return m_anchor ? m_anchor->GetAnchorElement(name) : nullptr;
}

void UIArea::OnRectChanged()
{
	// By index: a dependant's cascade may re-anchor areas and so change this list.
	for (unsigned i = 0; i < m_dependants.length(); ++i) {
		m_dependants[i]->CalculateAnchor(true);
	}
}

void UIArea::SetAnchorElement(UIArea *anchor)
{
	// Returning here also keeps the area's place in the anchor's list, and so the order of
	// recomputation.
	if (anchor == m_anchor) {
		return;
	}
	if (m_anchor) {
		m_anchor->m_dependants.remove(this);
	}
	m_anchor = anchor;
	if (m_anchor) {
		m_anchor->m_dependants.add(this);
	}
}

void UIArea::SetAnchor(AnchorLocation from, AnchorLocation to, UIArea *anchor, int offsetX, int offsetY)
{
	SetAnchorElement(anchor);
	m_anchorFrom = from;
	m_anchorTo = to;
	m_offsetX = offsetX;
	m_offsetY = offsetY;
	CalculateAnchor(true);
}

void UIArea::SetPosition(int x, int y)
{
	// While still anchored, the area would lose this position at the next recomputation.
	SetAnchorElement(nullptr);
	if (x != m_x || y != m_y) {
		m_x = x;
		m_y = y;
		OnRectChanged();
	}
}

void UIArea::StoreSize(int width, int height)
{
	// An equal size sends no notice, so areas that react to each other's size come to rest once
	// the sizes settle.
	if (width != m_width || height != m_height) {
		m_width = width;
		m_height = height;
		// Keeps an area placed by its centre, right or bottom edge in place against its anchor.
		CalculateAnchor(false);
		// The call above was silent, so dependants hear once, when size and position are both
		// final.
		OnRectChanged();
	}
}

void UIArea::SetSize(int width, int height, bool keepAuto, bool keepFollow)
{
	StoreSize(width, height);
	// Cleared even if the size is unchanged: the explicit call itself ends automatic sizing.
	if (!keepAuto) {
		m_autoWidth = false;
		m_autoHeight = false;
	}
	if (!keepFollow) {
		m_followParent = false;
	}
}

void UIArea::SetWidth(int width, bool keepAuto, bool keepFollow)
{
	StoreSize(width, m_height);
	if (!keepAuto) {
		m_autoWidth = false;
	}
	if (!keepFollow) {
		m_followParent = false;
	}
}

void UIArea::SetHeight(int height, bool keepAuto, bool keepFollow)
{
	StoreSize(m_width, height);
	if (!keepAuto) {
		m_autoHeight = false;
	}
	if (!keepFollow) {
		m_followParent = false;
	}
}

void UIArea::AutoSize(int width, int height, bool fromParent)
{
	if (fromParent && !m_followParent) {
		return;
	}
	// fromParent is passed on as keepFollow, so a size from the content ends the following of the
	// parent, and later parent sizes are ignored.
	if (m_autoWidth && m_autoHeight) {
		SetSize(width, height, true, fromParent);
	} else if (m_autoWidth) {
		SetWidth(width, true, fromParent);
	} else if (m_autoHeight) {
		SetHeight(height, true, fromParent);
	}
}

void UIArea::GetAnchorPoint(AnchorLocation location, int *x, int *y) const
{
	// TOPRIGHT is 0x14: this mask leaves 0x04, the right edge, and the mask 0x70 below leaves
	// 0x10, the top.
	switch (location & 0x07) {
	case ANCHOR_LEFT:
		*x = m_x;
		break;
	case ANCHOR_HCENTER:
		*x = m_x + m_width / 2;
		break;
	case ANCHOR_RIGHT:
		*x = m_x + m_width;
		break;
	default:
		SDL_assert_release(!"Invalid horizontal anchor");
		*x = m_x;
		break;
	}
	switch (location & 0x70) {
	case ANCHOR_TOP:
		*y = m_y;
		break;
	case ANCHOR_VCENTER:
		*y = m_y + m_height / 2;
		break;
	case ANCHOR_BOTTOM:
		*y = m_y + m_height;
		break;
	default:
		SDL_assert_release(!"Invalid vertical anchor");
		*y = m_y;
		break;
	}
}

void UIArea::CalculateAnchor(bool notify)
{
	if (!m_anchor) {
		return;
	}
	int x, y;
	// For an anchor at (100, 50) of 200 x 100, BOTTOM gives the point (200, 150). An area 60 wide
	// tied by its TOP moves left by 30, and an offset of (0, 5) puts it at (170, 155).
	m_anchor->GetAnchorPoint(m_anchorTo, &x, &y);
	if (m_anchorFrom & ANCHOR_HCENTER) {
		x -= m_width / 2;
	} else if (m_anchorFrom & ANCHOR_RIGHT) {
		x -= m_width;
	}
	if (m_anchorFrom & ANCHOR_VCENTER) {
		y -= m_height / 2;
	} else if (m_anchorFrom & ANCHOR_BOTTOM) {
		y -= m_height;
	}
	x += m_offsetX;
	y += m_offsetY;
	if (x != m_x || y != m_y) {
		m_x = x;
		m_y = y;
		if (notify) {
			OnRectChanged();
		}
	}
}

bool UIArea::LoadArea(rapidxml::xml_node<> *node)
{
	// Remembered so that a move made by the silent CalculateAnchor below still reaches the
	// dependants.
	SDL_Rect before = GetRect();

	// An explicit dimension is no longer automatic, but the area keeps following its parent, so
	// that with only "w" given the height still follows the parent's.
	rapidxml::xml_node<> *child = FindChildNode(node, "size");
	if (child) {
		int value;
		if (LoadNumber(child, "w", value)) {
			SetWidth(value, false, true);
		}
		if (LoadNumber(child, "h", value)) {
			SetHeight(value, false, true);
		}
	}

	child = FindChildNode(node, "anchor");
	if (child) {
		const char *name = GetAttributeValue(child, "anchor");
		UIArea *anchor = GetAnchorElement(name);
		if (!anchor) {
			SetError("Element 'anchor' couldn't find anchor element %s", name ? name : "NULL");
			return false;
		}
		SetAnchorElement(anchor);
		// An unknown point name leaves the point as it was, CENTER unless set before.
		ParseAnchorLocation(GetAttributeValue(child, "anchorFrom"), &m_anchorFrom);
		ParseAnchorLocation(GetAttributeValue(child, "anchorTo"), &m_anchorTo);
		LoadNumber(child, "x", m_offsetX);
		LoadNumber(child, "y", m_offsetY);
	}

	CalculateAnchor(false);
	SDL_Rect after = GetRect();
	if (!SDL_RectEquals(&before, &after)) {
		OnRectChanged();
	}
	return true;
}

bool UIArea::ContainsPoint(int x, int y) const
{
	// At x 10 a width of 5 covers 10 to 14, so areas side by side share no point and an empty area
	// contains none.
	return x >= m_x && x < m_x + m_width && y >= m_y && y < m_y + m_height;
}
