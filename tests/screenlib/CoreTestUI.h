#pragma once

// Headless set-up for the UI core tests: SDL video on the dummy driver, a 640 x 480 window with
// the software renderer, a virtual file system with the fixture panels mounted, a log capture,
// and a UI manager whose factories make recording panels, delegates and elements (and real
// dialog buttons and edit boxes).
//
// Every recorded call goes into one shared journal of strings ("show:main", "event:top:1", ...)
// so that a test can check what happened and in which order.

#include "../common/TestFileSystem.h"
#include "screenlib/FrameBuf.h"
#include "screenlib/UIDialog.h"
#include "screenlib/UIDialogButton.h"
#include "screenlib/UIDrawEngine.h"
#include "screenlib/UIElementEditbox.h"
#include "screenlib/UIManager.h"
#include "screenlib/UIPanelDelegate.h"
#include "screenlib/UIXML.h"

#include <gtest/gtest.h>

#include <list>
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
		if (SDL_strcasecmp(typeName, "Panel") == 0) {
			return new UIPanel(this, panelName);
		}
		if (SDL_strcasecmp(typeName, "Dialog") == 0) {
			return new UIDialog(this, panelName);
		}
		return nullptr;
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

class CoreUITest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_TRUE(fileSystem.IsReady());
		ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
		SDL_LogGetOutputFunction(&m_oldLog, &m_oldLogData);
		SDL_LogSetOutputFunction(CaptureLog, &log);
		screen = new FrameBuf;
		ASSERT_EQ(screen->Initialize(640, 480, 0, SDL_RENDERER_SOFTWARE, nullptr), 0) << screen->GetError();
		ui = new CoreTestUI(screen, nullptr, &journal);
		ui->ClearSearchPaths();
		ui->AddSearchPath("CorePanels");
	}
	void TearDown() override
	{
		delete ui;
		delete screen;
		SDL_QuitSubSystem(SDL_INIT_VIDEO);
		SDL_LogSetOutputFunction(m_oldLog, m_oldLogData);
	}

	// Parses XML text into the test's document; the text lives as long as the test.
	rapidxml::xml_node<> *ParseNode(const char *xml)
	{
		m_texts.push_back(xml);
		document.parse<0>(&m_texts.back()[0]);
		return document.first_node();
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

	bool Logged(const std::string &line) const
	{
		for (const std::string &entry : log) {
			if (entry == line) {
				return true;
			}
		}
		return false;
	}

	static SDL_Event KeyEvent(Uint32 type, SDL_Keycode key)
	{
		SDL_Event event;
		SDL_zero(event);
		event.type = type;
		event.key.keysym.sym = key;
		return event;
	}

	TestFileSystem fileSystem{ { SUMLET_SOURCE_DIR "/tests/screenlib/fixtures" } };
	FrameBuf *screen = nullptr;
	CoreTestUI *ui = nullptr;
	Journal journal;
	std::vector<std::string> log;
	rapidxml::xml_document<> document;

private:
	static void CaptureLog(void *data, int, SDL_LogPriority, const char *message)
	{
		static_cast<std::vector<std::string> *>(data)->push_back(message);
	}

	SDL_LogOutputFunction m_oldLog = nullptr;
	void *m_oldLogData = nullptr;
	// A list: its strings never move, and the parsed nodes point into them.
	std::list<std::string> m_texts;
};
