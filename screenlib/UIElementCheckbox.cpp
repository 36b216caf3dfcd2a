/*
 * Keeps a checked flag on top of the button and ties it to a pair of image names and a boolean
 * preference. Loading, clicking and reading preferences all change the flag through SetChecked,
 * which acts only on a real change. FinishLoad stretches the element over its label and image, so
 * their areas must be placed before it runs.
 */
#include "screenlib/UIElementCheckbox.h"

#include "screenlib/UIXML.h"
#include "utils/Prefs.h"

UIElementCheckbox::UIElementCheckbox(UIBaseElement *parent, const char *name, UIDrawEngine *drawEngine) :
	UIElementButton(parent, name, drawEngine)
{
}

UIElementCheckbox::~UIElementCheckbox()
{
	SDL_free(m_bindValue);
	SDL_free(m_imageNames[0]);
	SDL_free(m_imageNames[1]);
}

bool UIElementCheckbox::Load(rapidxml::xml_node<> *node, const UITemplates *templates)
{
	if (!UIElementButton::Load(node, templates)) {
		return false;
	}
	LoadCheckboxAttributes(node);
	return true;
}

void UIElementCheckbox::LoadCheckboxAttributes(rapidxml::xml_node<> *node)
{
	// The names are read before the flag: SetChecked picks the image by name, so a box loaded as
	// checked would otherwise change state without its image.
	if (LoadString(node, "checkedImage", m_imageNames[1])) {
		LoadString(node, "image", m_imageNames[0]);
	}
	bool checked;
	if (LoadBool(node, "checked", checked)) {
		SetChecked(checked);
	}
	LoadString(node, "bindValue", m_bindValue);
}

bool UIElementCheckbox::FinishLoad()
{
	UIArea *area = GetTextArea();
	if (area->Width() || area->Height()) {
		SDL_assert_release(area->X() >= m_x || !"Need code for labels on the left");
		// With m_x 10 and a label at 30 that is 50 wide, 30 + 50 - 10 asks for a width of 70; a
		// wider element is never shrunk.
		int width = area->X() + area->Width() - m_x;
		if (m_width < width) {
			SetWidth(width);
		}
	}
	area = GetImageArea();
	if (area->Width() || area->Height()) {
		SDL_assert_release(area->X() >= m_x || !"Need code for images on the left");
		int width = area->X() + area->Width() - m_x;
		if (m_width < width) {
			SetWidth(width);
		}
		if (m_height < area->Height()) {
			SetHeight(area->Height());
		}
	}
	return UIElementButton::FinishLoad();
}

void UIElementCheckbox::LoadData(Prefs *prefs)
{
	if (m_bindValue && prefs) {
		SetChecked(prefs->GetBoolean(m_bindValue, m_checked));
	}
	UIElementButton::LoadData(prefs);
}

void UIElementCheckbox::SaveData(Prefs *prefs)
{
	if (m_bindValue && prefs) {
		prefs->SetBoolean(m_bindValue, m_checked);
	}
	UIElementButton::SaveData(prefs);
}

void UIElementCheckbox::OnClick()
{
	// Toggled first, so that the reported action and the click callback find the new state.
	SetChecked(!m_checked);
	UIElementButton::OnClick();
}

void UIElementCheckbox::OnCheckedChanged(bool checked)
{
	(void)checked;
}

void UIElementCheckbox::SetChecked(bool checked)
{
	if (checked == m_checked) {
		return;
	}
	m_checked = checked;
	if (m_imageNames[checked]) {
		SetImage(m_imageNames[checked]);
	}
	OnCheckedChanged(checked);
}
