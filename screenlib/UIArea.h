#pragma once

#include "screenlib/ErrorBase.h"
#include "utils/array.h"

#include "rapidxml/rapidxml.hpp"

// A point of a rectangle: horizontal part in bits 0-2, vertical part in bits 4-6.
enum AnchorLocation : Uint8 {
	ANCHOR_LEFT = 0x01,
	ANCHOR_HCENTER = 0x02,
	ANCHOR_RIGHT = 0x04,
	ANCHOR_TOP = 0x10,
	ANCHOR_VCENTER = 0x20,
	ANCHOR_BOTTOM = 0x40,

	TOPLEFT = ANCHOR_TOP | ANCHOR_LEFT,
	TOP = ANCHOR_TOP | ANCHOR_HCENTER,
	TOPRIGHT = ANCHOR_TOP | ANCHOR_RIGHT,
	LEFT = ANCHOR_VCENTER | ANCHOR_LEFT,
	CENTER = ANCHOR_VCENTER | ANCHOR_HCENTER,
	RIGHT = ANCHOR_VCENTER | ANCHOR_RIGHT,
	BOTTOMLEFT = ANCHOR_BOTTOM | ANCHOR_LEFT,
	BOTTOM = ANCHOR_BOTTOM | ANCHOR_HCENTER,
	BOTTOMRIGHT = ANCHOR_BOTTOM | ANCHOR_RIGHT,
};

// Reads an anchor name ("TOPLEFT" ... "BOTTOMRIGHT", any case). False, leaving *location as it
// was, for null or an unknown name.
bool ParseAnchorLocation(const char *name, AnchorLocation *location);

// A rectangle in absolute logical coordinates, placed by tying one of its points to a point of
// its anchor area with an offset. Moving or resizing an area recomputes every area anchored to
// it, down the chain. Sizes are explicit, or automatic (following the parent or the content).
// Anchors and dependants are not owned.
class UIArea : public ErrorBase
{
public:
	// Joins the anchor's dependants (anchor may be null) and is placed on it centre to centre,
	// without an offset.
	UIArea(UIArea *anchor, int width, int height);
	// Leaves the anchor's dependants; each dependant is re-anchored to nothing where it stands.
	~UIArea() override;

	// The area named name that areas anchored through this one may use; name null asks for the
	// default anchor. This version asks its own anchor, and answers null without one.
	virtual UIArea *GetAnchorElement(const char *name);
	// Called after the position or size changed: recomputes every dependant, in order.
	virtual void OnRectChanged();

	// Changes the anchor only (no recomputation).
	void SetAnchorElement(UIArea *anchor);
	void SetAnchor(AnchorLocation from, AnchorLocation to, UIArea *anchor, int offsetX = 0, int offsetY = 0);
	// Detaches from the anchor and moves to the absolute position.
	void SetPosition(int x, int y);
	// Explicit callers pass keepAuto and keepFollow false.
	void SetSize(int width, int height, bool keepAuto = false, bool keepFollow = false);
	void SetWidth(int width, bool keepAuto = false, bool keepFollow = false);
	void SetHeight(int height, bool keepAuto = false, bool keepFollow = false);
	// Sets the automatic dimensions only; fromParent is true when the size is the parent's (then
	// ignored once the area stopped following its parent), false for a size from content.
	void AutoSize(int width, int height, bool fromParent);

	void GetAnchorPoint(AnchorLocation location, int *x, int *y) const;
	void CalculateAnchor(bool notify);

	// The area part of a UI file node: child "size" (attributes "w", "h") and child "anchor"
	// (attributes "anchor", "anchorFrom", "anchorTo", "x", "y"). False, with the error text set,
	// when the anchor element can't be found.
	bool LoadArea(rapidxml::xml_node<> *node);

	int X() const { return m_x; }
	int Y() const { return m_y; }
	int Width() const { return m_width; }
	int Height() const { return m_height; }
	SDL_Rect GetRect() const { return SDL_Rect{ m_x, m_y, m_width, m_height }; }
	bool IsAutoWidth() const { return m_autoWidth; }
	bool IsAutoHeight() const { return m_autoHeight; }
	bool IsFollowingParent() const { return m_followParent; }
	UIArea *GetAnchor() const { return m_anchor; }
	AnchorLocation GetAnchorFrom() const { return m_anchorFrom; }
	AnchorLocation GetAnchorTo() const { return m_anchorTo; }
	int GetAnchorOffsetX() const { return m_offsetX; }
	int GetAnchorOffsetY() const { return m_offsetY; }
	// Whether point (x, y) lies in the rectangle (right and bottom edges excluded).
	bool ContainsPoint(int x, int y) const;

protected:
	bool m_followParent = true;
	bool m_autoWidth = true;
	bool m_autoHeight = true;
	int m_x = 0;
	int m_y = 0;
	int m_width;
	int m_height;
	UIArea *m_anchor = nullptr;
	AnchorLocation m_anchorFrom = CENTER;
	AnchorLocation m_anchorTo = CENTER;
	int m_offsetX = 0;
	int m_offsetY = 0;
	array<UIArea *> m_dependants;

private:
	void StoreSize(int width, int height);
};
