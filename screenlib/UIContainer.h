#pragma once

#include "screenlib/UIElement.h"

// An element that lays its shown children out in a column or a row, and takes the size of its
// content where its own size is automatic. Anchors the children give themselves are replaced.
class UIContainer : public UIElement
{
public:
	UI_DECLARE_TYPE(UIElement);

	UIContainer(UIBaseElement *parent, const char *name, UIDrawEngine *drawEngine);

	// Reads "layout" ("HORIZONTAL" or "VERTICAL", any case), "spacing" and "borderSpacing"; an
	// unknown layout fails the element.
	bool Load(rapidxml::xml_node<> *node, const UITemplates *templates) override;
	// Lays out, then succeeds.
	bool FinishLoad() override;
	void OnChildShown(UIBaseElement *child) override;
	void OnChildHidden(UIBaseElement *child) override;
	void OnChildRectChanged(UIBaseElement *child) override;

	// Anchors each shown child to the previous one, the first to the container's top-left
	// corner, and sizes the container to them. Does nothing while it is already laying out.
	virtual void Layout();

	void SetLayout(bool vertical);
	bool IsVertical() const { return m_vertical; }
	void SetSpacing(int spacing);
	int GetSpacing() const { return m_spacing; }
	void SetBorderSpacing(int spacing);
	int GetBorderSpacing() const { return m_borderSpacing; }

protected:
	bool m_vertical = true;
	int m_spacing = 0;
	int m_borderSpacing = 0;
	// Set while laying out: the children's changes it causes come back as OnChildRectChanged.
	bool m_layoutInProgress = false;
};
