#pragma once

#include "screenlib/UIDialog.h"

class UITexture;

// The look of every game dialog: the stretchable "dialog_background" behind it, and a grow-in
// from its centre over the first ten drawn frames after each show (unless "expand" is false),
// during which only the background is drawn.
class SumletDialog : public UIDialog
{
public:
	UI_DECLARE_TYPE(UIDialog);

	enum { EXPAND_STEPS = 10 };

	SumletDialog(UIManager *ui, const char *name);
	~SumletDialog() override;

	// The panel attributes, then "expand" (bool) and the background.
	bool Load(rapidxml::xml_node<> *node, const UITemplates *templates) override;
	// Restarts the grow-in.
	void Show() override;
	void Draw(int drawLevel) override;
	// While growing in.
	bool IsAnimating() const override;

	bool IsExpanding() const { return m_step < EXPAND_STEPS; }
	int GetStep() const { return m_step; }

	// The standard ease-out timing curve (cubic Bezier with control points (0, 0) and (0.58, 1))
	// at t in [0, 1].
	static float EaseOut(float t);

protected:
	bool m_expand = true;
	int m_step = EXPAND_STEPS;
	UITexture *m_background = nullptr;
};
