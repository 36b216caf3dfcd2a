#pragma once

// What the UI core and widget fixtures share: SDL video on the dummy driver, a 640 x 480 window
// with the software renderer, the fixture files mounted in a virtual file system, a capture of
// SDL's log, XML parsing that outlives the test's nodes, and key events. Each fixture adds its
// own UI manager; its TearDown deletes that manager before calling ScreenTest::TearDown.

#include "../common/TestFileSystem.h"
#include "screenlib/FrameBuf.h"
#include "screenlib/UIDialog.h"
#include "screenlib/UIManager.h"
#include "screenlib/UIPanel.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

// The panel factory of both test managers: "Panel" and "Dialog"; null for any other type.
inline UIPanel *CreateTestPanel(UIManager *ui, const char *typeName, const char *panelName)
{
	if (SDL_strcasecmp(typeName, "Panel") == 0) {
		return new UIPanel(ui, panelName);
	}
	if (SDL_strcasecmp(typeName, "Dialog") == 0) {
		return new UIDialog(ui, panelName);
	}
	return nullptr;
}

class ScreenTest : public ::testing::Test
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
	}

	void TearDown() override
	{
		delete screen;
		screen = nullptr;
		SDL_QuitSubSystem(SDL_INIT_VIDEO);
		SDL_LogSetOutputFunction(m_oldLog, m_oldLogData);
	}

	// Parses XML text into a document of its own; text and nodes live as long as the test.
	rapidxml::xml_node<> *Parse(const char *xml)
	{
		m_texts.push_back(xml);
		m_documents.emplace_back();
		m_documents.back().parse<0>(&m_texts.back()[0]);
		return m_documents.back().first_node();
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

	static SDL_Event Key(Uint32 type, SDL_Keycode key, Uint16 mod = KMOD_NONE)
	{
		SDL_Event event;
		SDL_zero(event);
		event.type = type;
		event.key.keysym.sym = key;
		event.key.keysym.mod = mod;
		return event;
	}

	TestFileSystem fileSystem{ SUMLET_SOURCE_DIR "/tests/screenlib/fixtures" };
	FrameBuf *screen = nullptr;
	std::vector<std::string> log;

private:
	static void CaptureLog(void *data, int, SDL_LogPriority, const char *message)
	{
		static_cast<std::vector<std::string> *>(data)->push_back(message);
	}

	SDL_LogOutputFunction m_oldLog = nullptr;
	void *m_oldLogData = nullptr;
	// Lists: their strings and documents never move, and the parsed nodes point into them.
	std::list<std::string> m_texts;
	std::list<rapidxml::xml_document<>> m_documents;
};
