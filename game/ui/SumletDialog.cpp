#include "game/ui/SumletDialog.h"

#include "screenlib/UIManager.h"
#include "screenlib/UITexture.h"
#include "screenlib/UIXML.h"

SumletDialog::SumletDialog(UIManager *ui, const char *name) : UIDialog(ui, name)
{
}

SumletDialog::~SumletDialog()
{
	if (m_background) {
		m_ui->FreeBackground(m_background);
	}
}

bool SumletDialog::Load(rapidxml::xml_node<> *node, const UITemplates *templates)
{
	if (!UIDialog::Load(node, templates)) {
		return false;
	}
	LoadBool(node, "expand", m_expand);
	// A dialog naming a template loads twice; the background is needed once.
	if (!m_background) {
		m_background = m_ui->LoadBackground("dialog_background");
	}
	return true;
}

void SumletDialog::Show()
{
	m_step = m_expand ? 0 : EXPAND_STEPS;
	UIDialog::Show();
}

void SumletDialog::Draw(int drawLevel)
{
	if (m_step < EXPAND_STEPS) {
		if (drawLevel == DRAWLEVEL_BACKGROUND && m_background) {
			const float u = EaseOut((float)m_step / EXPAND_STEPS);
			const int w = (int)(u * m_width);
			const int h = (int)(u * m_height);
			if (w > 0 && h > 0) {
				m_background->Draw(m_screen, m_x + m_width / 2 - w / 2, m_y + m_height / 2 - h / 2, w, h);
			}
		} else if (drawLevel == DRAWLEVEL_POPUP) {
			// The animation advances by drawn frames, once all levels are drawn. The frame that
			// ends it still showed only the background: the dialog itself needs one more.
			if (++m_step == EXPAND_STEPS) {
				m_ui->RequestRedraw();
			}
		}
		return;
	}
	if (drawLevel == DRAWLEVEL_BACKGROUND && m_background) {
		m_background->Draw(m_screen, m_x, m_y, m_width, m_height);
	}
	UIDialog::Draw(drawLevel);
}

bool SumletDialog::IsAnimating() const
{
	return IsExpanding() || UIDialog::IsAnimating();
}

float SumletDialog::EaseOut(float t)
{
	// x(s) and y(s) of the curve from (0, 0) to (1, 1) with control points (x1, y1), (x2, y2).
	const float x1 = 0.0f, y1 = 0.0f, x2 = 0.58f, y2 = 1.0f;
	auto bezier = [](float s, float p1, float p2) {
		const float r = 1.0f - s;
		return 3.0f * r * r * s * p1 + 3.0f * r * s * s * p2 + s * s * s;
	};
	auto slope = [](float s, float p1, float p2) {
		const float r = 1.0f - s;
		return 3.0f * r * r * p1 + 6.0f * r * s * (p2 - p1) + 3.0f * s * s * (1.0f - p2);
	};

	// Newton's method for the s at which x(s) = t; the curve is flat in x at s = 0.
	float s = t;
	for (int i = 0; i < 4; ++i) {
		const float d = slope(s, x1, x2);
		if (d == 0.0f) {
			break;
		}
		s -= (bezier(s, x1, x2) - t) / d;
	}
	return bezier(s, y1, y2);
}
