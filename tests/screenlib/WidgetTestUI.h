#pragma once

// Headless set-up for the element and control tests (ScreenTest, whose fresh write directory
// takes the preferences) with a UI manager that renders text with a real TrueType font and makes
// solid-colour images in memory. The manager keeps count of every texture it hands out
// so that each test ends by checking that every one came back exactly once.

#include "tests/screenlib/ScreenTest.h"
#include "screenlib/UIContainer.h"
#include "screenlib/UIDialogButton.h"
#include "screenlib/UIDrawEngine.h"
#include "screenlib/UIDrawEngineLine.h"
#include "screenlib/UIDrawEngineRect.h"
#include "screenlib/UIElement.h"
#include "screenlib/UIElementButton.h"
#include "screenlib/UIElementCheckbox.h"
#include "screenlib/UIElementDropdown.h"
#include "screenlib/UIElementEditbox.h"
#include "screenlib/UIElementRadioButton.h"
#include "screenlib/UIElementRadioGroup.h"
#include "screenlib/UIPanelDelegate.h"
#include "screenlib/UITexture.h"
#include "utils/Prefs.h"

#include <SDL_ttf.h>

#include <map>
#include <set>
#include <string>
#include <vector>

static const char kTestFontPath[] = "/usr/share/fonts/truetype/open-sans/OpenSans-Regular.ttf";

// A drop-down at (10, 10) whose action is "toggled", with the items "one" and "two" (actions
// "pick_one" and "pick_two") below it.
static const char kTwoItemDropdown[] =
	"<Dropdown action='toggled'><size w='50' h='20'/>"
	"<anchor anchorFrom='TOPLEFT' anchorTo='TOPLEFT' x='10' y='10'/>"
	"<elements>"
	"<Button name='one' action='pick_one'><size w='50' h='20'/><anchor anchorFrom='TOPLEFT' anchorTo='BOTTOMLEFT'/></Button>"
	"<Button name='two' action='pick_two'><size w='50' h='20'/><anchor anchorFrom='TOPLEFT' anchorTo='BOTTOMLEFT' y='20'/></Button>"
	"</elements></Dropdown>";

// Records the actions that reach a panel; handles none of them, so they go on up the stack.
class ActionRecorder : public UIPanelDelegate
{
public:
	ActionRecorder(UIPanel *panel, std::vector<std::string> *actions)
		: UIPanelDelegate(panel), m_actions(actions) { }

	bool OnAction(UIBaseElement *, const char *action) override
	{
		m_actions->push_back(std::string(m_panel->GetName()) + ":" + action);
		return false;
	}

private:
	std::vector<std::string> *m_actions;
};

class WidgetUI : public UIManager
{
public:
	struct TextCall {
		std::string text;
		int wrapWidth;
		UIFontStyle style;
		Uint32 color;
	};

	WidgetUI(FrameBuf *screen, Prefs *prefs) : UIManager(screen, prefs) { }
	~WidgetUI() override
	{
		DeleteAllPanels();
		for (auto &entry : m_fonts) {
			TTF_CloseFont(entry.second);
		}
	}

	UIPanel *CreatePanel(const char *typeName, const char *panelName) override
	{
		return CreateTestPanel(this, typeName, panelName);
	}

	UIPanelDelegate *CreateDelegate(UIPanel *panel, const char *delegateName) override
	{
		if (SDL_strcasecmp(delegateName, "Recorder") == 0) {
			return new ActionRecorder(panel, &actions);
		}
		return nullptr;
	}

	UIBaseElement *CreateElement(UIBaseElement *parent, const char *typeName, const char *name) override
	{
		struct Factory {
			const char *type;
			UIBaseElement *(*create)(UIBaseElement *parent, const char *name);
		};
		static const Factory factories[] = {
			{ "Area", [](UIBaseElement *p, const char *n) -> UIBaseElement * { return new UIElement(p, n, new UIDrawEngine); } },
			{ "Line", [](UIBaseElement *p, const char *n) -> UIBaseElement * { return new UIElement(p, n, new UIDrawEngineLine); } },
			{ "Rectangle", [](UIBaseElement *p, const char *n) -> UIBaseElement * { return new UIElement(p, n, new UIDrawEngineRect); } },
			{ "Label", [](UIBaseElement *p, const char *n) -> UIBaseElement * { return new UIElement(p, n, new UIDrawEngine); } },
			{ "Container", [](UIBaseElement *p, const char *n) -> UIBaseElement * { return new UIContainer(p, n, new UIDrawEngine); } },
			{ "Button", [](UIBaseElement *p, const char *n) -> UIBaseElement * { return new UIElementButton(p, n, new UIDrawEngine); } },
			{ "Checkbox", [](UIBaseElement *p, const char *n) -> UIBaseElement * { return new UIElementCheckbox(p, n, new UIDrawEngine); } },
			{ "Dropdown", [](UIBaseElement *p, const char *n) -> UIBaseElement * { return new UIElementDropdown(p, n, new UIDrawEngine); } },
			{ "RadioGroup", [](UIBaseElement *p, const char *n) -> UIBaseElement * { return new UIElementRadioGroup(p, n, new UIDrawEngine); } },
			{ "RadioButton", [](UIBaseElement *p, const char *n) -> UIBaseElement * { return new UIElementRadioButton(p, n, new UIDrawEngine); } },
			{ "Editbox", [](UIBaseElement *p, const char *n) -> UIBaseElement * { return new UIElementEditbox(p, n, new UIDrawEngine); } },
			{ "DialogButton", [](UIBaseElement *p, const char *n) -> UIBaseElement * { return new UIDialogButton(p, n, new UIDrawEngine); } },
		};
		for (const Factory &factory : factories) {
			if (SDL_strcasecmp(typeName, factory.type) == 0) {
				return factory.create(parent, name);
			}
		}
		return nullptr;
	}

	// The font "Sans" is the test font; any other name is missing.
	UITexture *CreateText(const char *text, const char *fontName, int fontSize, int wrapWidth,
		UIFontStyle style, Uint32 color) override
	{
		textCalls.push_back({ text, wrapWidth, style, color });
		TTF_Font *font = GetFont(fontName, fontSize);
		if (!font) {
			SetError("Couldn't find font %s size %d", fontName, fontSize);
			return nullptr;
		}
		static const int kStyles[] = { TTF_STYLE_NORMAL, TTF_STYLE_BOLD, TTF_STYLE_UNDERLINE, TTF_STYLE_ITALIC };
		TTF_SetFontStyle(font, kStyles[style]);
		SDL_Color c = { (Uint8)(color >> 16), (Uint8)(color >> 8), (Uint8)color, 255 };
		SDL_Surface *surface = TTF_RenderUTF8_Blended_Wrapped(font, text, c, (Uint32)wrapWidth);
		if (!surface) {
			SetError("Couldn't render text: %s", TTF_GetError());
			return nullptr;
		}
		SDL_Texture *texture = m_screen->CreateTexture(surface);
		SDL_FreeSurface(surface);
		return Track(new UITexture(texture));
	}
	void FreeText(UITexture *texture) override { Release(texture); }

	// An image named "<w>x<h>" is a solid mid-grey picture of that size; "sliced" a 3 x 3 picture
	// of nine colours; any other name is missing.
	UITexture *LoadImage(const char *name) override
	{
		++imageLoads[name];
		int w = 0, h = 0;
		if (SDL_strcmp(name, "sliced") == 0) {
			return Track(new UITexture(MakeNineColours()));
		}
		if (SDL_sscanf(name, "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0) {
			SetError("Couldn't find image %s", name);
			return nullptr;
		}
		std::vector<Uint32> pixels((size_t)(w * h), 0xFF808080);
		return Track(new UITexture(m_screen->CreateTextureFromPixels(w, h, pixels.data())));
	}
	void FreeImage(UITexture *texture) override { Release(texture); }
	UITexture *LoadBackground(const char *name) override
	{
		UITexture *texture = LoadImage(name);
		if (texture) {
			texture->SetSliceBorder(texture->LogicalWidth() / 3);
		}
		return texture;
	}
	void FreeBackground(UITexture *texture) override { Release(texture); }
	void PlaySound(int sound) override { sounds.push_back(sound); }

	// The nine colours of the "sliced" picture, row by row.
	static constexpr Uint32 kNineColours[9] = {
		0xFFFF0000, 0xFF00FF00, 0xFF0000FF,
		0xFFFFFF00, 0xFF00FFFF, 0xFFFF00FF,
		0xFF800000, 0xFF008000, 0xFF000080,
	};

	std::vector<TextCall> textCalls;
	std::map<std::string, int> imageLoads;
	std::vector<int> sounds;
	std::vector<std::string> actions;
	// Textures handed out and not given back yet.
	std::set<UITexture *> live;
	int doubleFrees = 0;

private:
	TTF_Font *GetFont(const char *name, int size)
	{
		if (SDL_strcmp(name, "Sans") != 0) {
			return nullptr;
		}
		TTF_Font *&font = m_fonts[size];
		if (!font) {
			font = TTF_OpenFont(kTestFontPath, size);
		}
		return font;
	}

	SDL_Texture *MakeNineColours()
	{
		return m_screen->CreateTextureFromPixels(3, 3, kNineColours);
	}

	UITexture *Track(UITexture *texture)
	{
		// Nearest-pixel sampling keeps stretched colours exact for the pixel checks.
		SDL_SetTextureScaleMode(texture->Texture(), SDL_ScaleModeNearest);
		live.insert(texture);
		return texture;
	}
	void Release(UITexture *texture)
	{
		if (!live.erase(texture)) {
			++doubleFrees;
			return;
		}
		SDL_DestroyTexture(texture->Texture());
		delete texture;
	}

	std::map<int, TTF_Font *> m_fonts;
};

class WidgetTest : public ScreenTest
{
protected:
	void SetUp() override
	{
		ScreenTest::SetUp();
		if (HasFatalFailure()) {
			return;
		}
		ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
		prefs = new Prefs("widget_prefs.txt");
		ui = new WidgetUI(screen, prefs);
		ui->ClearSearchPaths();
		ui->AddSearchPath("widgets");
	}

	void TearDown() override
	{
		if (ui) {
			DeleteUI();
		}
		delete prefs;
		prefs = nullptr;
		TTF_Quit();
		ScreenTest::TearDown();
	}

	// Destroys every panel and checks that each texture handed out came back exactly once.
	void DeleteUI()
	{
		ui->DeleteAllPanels();
		EXPECT_TRUE(ui->live.empty()) << ui->live.size() << " textures never given back";
		EXPECT_EQ(ui->doubleFrees, 0);
		delete ui;
		ui = nullptr;
	}

	// A panel of the type its root element names, loaded from XML text. The panel belongs to the
	// manager; null if it fails to load.
	UIPanel *MakePanel(const char *name, const char *xml)
	{
		rapidxml::xml_node<> *root = Parse(xml);
		UIPanel *panel = ui->CreatePanel(root->name(), name);
		if (!panel->Load(root, ui->GetTemplates()) || !panel->FinishLoad()) {
			ADD_FAILURE() << "Panel " << name << " failed: " << (panel->GetError() ? panel->GetError() : "");
			delete panel;
			return nullptr;
		}
		return panel;
	}

	// One element of the given factory type loaded from XML text into parent (not added to its
	// children); null, with the element's error in lastError, if it fails.
	template <typename T = UIElement>
	T *LoadElement(UIBaseElement *parent, const char *xml)
	{
		rapidxml::xml_node<> *node = Parse(xml);
		UIBaseElement *element = ui->CreateElement(parent, node->name(), "");
		if (!element) {
			ADD_FAILURE() << "No element type " << node->name();
			return nullptr;
		}
		if (!element->Load(node, ui->GetTemplates()) || !element->FinishLoad()) {
			lastError = element->GetError() ? element->GetError() : "";
			delete element;
			return nullptr;
		}
		parent->AddChild(element);
		return static_cast<T *>(element);
	}

	static SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT)
	{
		SDL_Event event;
		SDL_zero(event);
		event.type = type;
		if (type == SDL_MOUSEMOTION) {
			event.motion.x = x;
			event.motion.y = y;
		} else {
			event.button.x = x;
			event.button.y = y;
			event.button.button = button;
		}
		return event;
	}
	static SDL_Event Text(const char *text)
	{
		SDL_Event event;
		SDL_zero(event);
		event.type = SDL_TEXTINPUT;
		SDL_strlcpy(event.text.text, text, sizeof(event.text.text));
		return event;
	}
	// A press and release of the left button at (x, y), through the whole manager.
	void Click(int x, int y)
	{
		ui->HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, x, y));
		ui->HandleEvent(Mouse(SDL_MOUSEBUTTONUP, x, y));
	}
	// A key pressed and released, through the whole manager.
	void Press(SDL_Keycode key, Uint16 mod = KMOD_NONE)
	{
		ui->HandleEvent(Key(SDL_KEYDOWN, key, mod));
		ui->HandleEvent(Key(SDL_KEYUP, key, mod));
	}

	// The ARGB colour of one pixel of the frame drawn so far.
	Uint32 Pixel(int x, int y)
	{
		SDL_Rect rect = { x, y, 1, 1 };
		Uint32 pixel = 0;
		SDL_RenderReadPixels(screen->GetRenderer(), &rect, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
		return pixel;
	}
	// Clears the frame and draws the element at every level.
	void DrawOnly(UIBaseElement *element)
	{
		screen->Clear();
		for (int level = 0; level < NUM_DRAWLEVELS; ++level) {
			element->Draw(level);
		}
	}

	Prefs *prefs = nullptr;
	WidgetUI *ui = nullptr;
	std::string lastError;
};
