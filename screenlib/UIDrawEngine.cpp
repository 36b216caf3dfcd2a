/*
 * Paints an element from its current state and keeps its rendered text in step with it. The
 * element calls Init first, then reports changes through the On... methods. Text and font changes
 * render again and resize, a colour change only renders again, and an image change only resizes.
 * Draw reads everything else from the element at that moment, so the text texture is the only
 * thing that can go stale here.
 */
#include "screenlib/UIDrawEngine.h"

#include "screenlib/FrameBuf.h"
#include "screenlib/UIElement.h"
#include "screenlib/UIManager.h"
#include "screenlib/UITemplates.h"
#include "screenlib/UITexture.h"

UIDrawEngine::UIDrawEngine() :
	m_screen(nullptr),
	m_ui(nullptr),
	m_element(nullptr),
	m_text(nullptr)
{
}

UIDrawEngine::~UIDrawEngine()
{
	FreeText();
}

void UIDrawEngine::Init(UIElement *element)
{
	m_element = element;
	m_screen = element->GetScreen();
	m_ui = element->GetUI();
}

bool UIDrawEngine::Load(rapidxml::xml_node<> *node, const UITemplates *templates)
{
	rapidxml::xml_node<> *templateNode = templates ? templates->GetTemplateFor(node) : nullptr;
	if (templateNode) {
		// The call is virtual, so a derived engine reads the template's node with its own Load.
		return Load(templateNode, templates);
	}
	return true;
}

void UIDrawEngine::OnLoaded()
{
}

void UIDrawEngine::Draw()
{
	UIElement *e = m_element;
	// Painted from back to front: fill, background, border, image, then the text with its shadow
	// beneath it.
	if (e->IsFilled()) {
		m_screen->FillRect(e->X(), e->Y(), e->Width(), e->Height(), e->GetFillColor());
	}
	if (e->GetBackground()) {
		e->GetBackground()->Draw(m_screen, e->X(), e->Y(), e->Width(), e->Height());
	}
	if (e->HasBorder()) {
		m_screen->DrawRect(e->X(), e->Y(), e->Width(), e->Height(), e->GetCurrentColor());
	}
	if (e->GetImage()) {
		UIArea *area = e->GetImageArea();
		e->GetImage()->Draw(m_screen, area->X(), area->Y(), area->Width(), area->Height());
	}
	if (m_text) {
		UIArea *area = e->GetTextArea();
		int x = area->X() + e->GetTextOffsetX();
		int y = area->Y() + e->GetTextOffsetY();
		int dx, dy;
		if (e->GetTextShadowOffset(&dx, &dy)) {
			m_text->SetColorMod(e->GetTextShadowColor());
			m_text->Draw(m_screen, x + dx, y + dy, area->Width(), area->Height());
			// The text was rendered in its colour: drawing it unmodulated shows exactly that
			// colour, and leaves a texture shared through the font cache as other users expect.
			m_text->SetColorMod(0xFFFFFFFF);
		}
		m_text->Draw(m_screen, x, y, area->Width(), area->Height());
	}
}

void UIDrawEngine::OnBorderChanged()
{
}

void UIDrawEngine::OnFillChanged()
{
}

void UIDrawEngine::OnFillColorChanged()
{
}

void UIDrawEngine::OnColorChanged()
{
	if (m_text) {
		RenderText(m_wrapWidth);
	}
}

void UIDrawEngine::OnFontChanged()
{
	// Another font changes the size of the text as well as its look, so the full text path runs.
	OnTextChanged();
}

void UIDrawEngine::OnTextChanged()
{
	UIElement *e = m_element;
	// Taken before the AutoSize calls below, which may change the element's width.
	m_wrapWidth = GetWrapWidth();
	RenderText(m_wrapWidth);
	UIArea *area = e->GetTextArea();
	if (m_text) {
		int w = m_text->LogicalWidth();
		int h = m_text->LogicalHeight();
		area->AutoSize(w, h, false);
		e->AutoSize(w, h, false);
	} else {
		// Without text the automatic width shrinks to 0, while the height stays as it is.
		area->AutoSize(0, e->Height(), false);
		e->AutoSize(0, e->Height(), false);
	}
}

void UIDrawEngine::OnImageChanged()
{
	UIElement *e = m_element;
	UITexture *image = e->GetImage();
	if (!image) {
		return;
	}
	// An explicit side wins over the image's own: a 64 by 32 image in an element with automatic
	// width and height 20 gives 64 by 20, with explicitSize true.
	int w = e->IsAutoWidth() ? image->LogicalWidth() : e->Width();
	int h = e->IsAutoHeight() ? image->LogicalHeight() : e->Height();
	bool explicitSize = !e->IsAutoWidth() || !e->IsAutoHeight();
	e->GetImageArea()->AutoSize(w, h, explicitSize);
	e->AutoSize(w, h, false);
}

void UIDrawEngine::OnMouseEnter()
{
}

void UIDrawEngine::OnMouseLeave()
{
}

void UIDrawEngine::OnMouseDown()
{
}

void UIDrawEngine::OnMouseUp()
{
}

void UIDrawEngine::RenderText(int wrapWidth)
{
	// Freed before the checks, so that an early return leaves m_text null and Draw skips the text.
	FreeText();
	UIElement *e = m_element;
	const char *text = e->GetText();
	if (!text || !*text || !e->GetFontName()) {
		return;
	}
	m_text = m_ui->CreateText(text, e->GetFontName(), e->GetFontSize(), wrapWidth,
		e->GetFontStyle(), e->GetCurrentColor());
}

int UIDrawEngine::GetWrapWidth() const
{
	return m_element->IsAutoWidth() ? 0 : m_element->Width();
}

void UIDrawEngine::FreeText()
{
	if (m_text) {
		m_ui->FreeText(m_text);
		m_text = nullptr;
	}
}
