#pragma once

// Headless set-up for the UI core tests (ScreenTest) with a UI manager whose factories make
// recording panels, delegates and elements (and real dialog buttons and edit boxes).
//
// Every recorded call goes into one shared journal of strings ("show:main", "event:top:1", ...)
// so that a test can check what happened and in which order.

#include "tests/screenlib/ScreenTest.h"
#include "screenlib/UIDialogButton.h"
#include "screenlib/UIDrawEngine.h"
#include "screenlib/UIElementEditbox.h"
#include "screenlib/UIManager.h"
#include "screenlib/UIPanelDelegate.h"
#include "screenlib/UIXML.h"

#include <string>
#include <vector>

typedef std::vector<std::string> Journal;

// An element that journals what reaches it. Attributes: "name", "consume" (HandleEvent returns
// true), "action" (fired by CoreTestElement::Fire).
class CoreTestElement : public UIBaseElement
{
public:
	UI_DECLARE_TYPE(UIBaseElement);

	CoreTestElement(UIBaseElement *parent, const char *name, Journal *journal)
		: UIBaseElement(parent, name), m_journal(journal)
	{
	}
	~CoreTestElement() override { SDL_free(m_action); }

	bool Load(rapidxml::xml_node<> *node, const UITemplates *templates) override
	{
		if (!UIBaseElement::Load(node, templates)) {
			return false;
		}
		const char *name = GetAttributeValue(node, "name");
		if (name) {
			SetName(name);
		}
		LoadBool(node, "consume", m_consume);
		LoadString(node, "action", m_action);
		return true;
	}
	bool HandleEvent(const SDL_Event &) override
	{
		m_journal->push_back("event:" + std::string(m_name) + ":" + std::to_string(m_drawLevel));
		return m_consume;
	}
	void LoadData(Prefs *prefs) override
	{
		m_journal->push_back("loaddata:" + std::string(m_name));
		UIBaseElement::LoadData(prefs);
	}
	void SaveData(Prefs *prefs) override
	{
		m_journal->push_back("savedata:" + std::string(m_name));
		UIBaseElement::SaveData(prefs);
	}
	bool Fire() { return Action(this, m_action); }

	bool m_consume = false;
	char *m_action = nullptr;

private:
	Journal *m_journal;
};

// An element class of its own, to check that look-ups by name respect the class asked for.
class CoreOtherElement : public UIBaseElement
{
public:
	UI_DECLARE_TYPE(UIBaseElement);
	using UIBaseElement::UIBaseElement;

	bool Load(rapidxml::xml_node<> *node, const UITemplates *templates) override
	{
		const char *name = GetAttributeValue(node, "name");
		if (name) {
			SetName(name);
		}
		return UIBaseElement::Load(node, templates);
	}
};

// Journals every hook as "<hook>:<panel name>"; handles the action "handled_<panel name>";
// OnLoad answers acceptLoad.
class CoreRecordingDelegate : public UIPanelDelegate
{
public:
	CoreRecordingDelegate(UIPanel *panel, Journal *journal, bool acceptLoad)
		: UIPanelDelegate(panel), m_journal(journal), m_acceptLoad(acceptLoad)
	{
	}

	bool OnLoad() override
	{
		Note("load");
		return m_acceptLoad;
	}
	void OnShow() override { Note("show"); }
	void OnHide() override { Note("hide"); }
	void OnDraw(int drawLevel) override { Note("draw" + std::to_string(drawLevel)); }
	bool HandleEvent(const SDL_Event &) override
	{
		Note("delegate-event");
		return false;
	}
	bool OnAction(UIBaseElement *, const char *action) override
	{
		Note(std::string("action:") + action);
		return std::string(action) == std::string("handled_") + m_panel->GetName();
	}

private:
	void Note(const std::string &what) { m_journal->push_back(what + ":" + m_panel->GetName()); }

	Journal *m_journal;
	bool m_acceptLoad;
};

class CoreTestUI : public UIManager
{
public:
	CoreTestUI(FrameBuf *screen, Prefs *prefs, Journal *journal) : UIManager(screen, prefs), m_journal(journal) { }

	UIPanel *CreatePanel(const char *typeName, const char *panelName) override
	{
		return CreateTestPanel(this, typeName, panelName);
	}
	UIPanelDelegate *CreateDelegate(UIPanel *panel, const char *delegateName) override
	{
		if (SDL_strcasecmp(delegateName, "Recorder") == 0) {
			return new CoreRecordingDelegate(panel, m_journal, true);
		}
		if (SDL_strcasecmp(delegateName, "Rejecter") == 0) {
			return new CoreRecordingDelegate(panel, m_journal, false);
		}
		return nullptr;
	}
	UIBaseElement *CreateElement(UIBaseElement *parent, const char *typeName, const char *name) override
	{
		if (SDL_strcasecmp(typeName, "Area") == 0) {
			return new CoreTestElement(parent, name, m_journal);
		}
		if (SDL_strcasecmp(typeName, "Other") == 0) {
			return new CoreOtherElement(parent, name);
		}
		if (SDL_strcasecmp(typeName, "DialogButton") == 0) {
			return new UIDialogButton(parent, name, new UIDrawEngine);
		}
		if (SDL_strcasecmp(typeName, "Editbox") == 0) {
			return new UIElementEditbox(parent, name, new UIDrawEngine);
		}
		return nullptr;
	}

	UITexture *CreateText(const char *, const char *, int, int, UIFontStyle, Uint32) override
	{
		SetError("No fonts in this test");
		return nullptr;
	}
	void FreeText(UITexture *) override { }
	UITexture *LoadImage(const char *) override { return nullptr; }
	void FreeImage(UITexture *) override { }
	UITexture *LoadBackground(const char *) override { return nullptr; }
	void FreeBackground(UITexture *) override { }
	void PlaySound(int sound) override { m_journal->push_back("sound:" + std::to_string(sound)); }

private:
	Journal *m_journal;
};

class CoreUITest : public ScreenTest
{
protected:
	void SetUp() override
	{
		ScreenTest::SetUp();
		if (HasFatalFailure()) {
			return;
		}
		ui = new CoreTestUI(screen, nullptr, &journal);
		ui->ClearSearchPaths();
		ui->AddSearchPath("CorePanels");
	}
	void TearDown() override
	{
		delete ui;
		ui = nullptr;
		ScreenTest::TearDown();
	}

	// A panel built in code, sized like the screen, with the given flags.
	UIPanel *MakePanel(const char *name, bool fullscreen, bool alwaysOnTop = false)
	{
		UIPanel *panel = new UIPanel(ui, name);
		panel->SetFullscreen(fullscreen);
		panel->SetAlwaysOnTop(alwaysOnTop);
		panel->SetDelegate(new CoreRecordingDelegate(panel, &journal, true), true);
		return panel;
	}

	std::vector<std::string> VisibleNames() const
	{
		std::vector<std::string> names;
		for (UIPanel *panel : ui->GetVisiblePanels()) {
			names.push_back(panel->GetName());
		}
		return names;
	}

	CoreTestUI *ui = nullptr;
	Journal journal;
};
