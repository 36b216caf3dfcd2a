/*
 * Turns the type and delegate names of the UI files into panels, delegates and elements, and
 * supplies the fonts, texts and pictures they draw with. Each UITexture made here is entered in
 * m_live with the request behind it, so that OnScaleChanged can put a new rendering into the same
 * object while its holder keeps the pointer. The SDL textures beneath are shared: texts stay in
 * the cache m_texts until a clear-out finds them unshown, pictures stay in m_pictures while their
 * count of users is above zero. Fonts read from file bytes kept in m_fontFiles, so those must
 * outlive them.
 */
#include "game/ui/SumletUI.h"

#include "game/ui/AchievementNoticeDelegate.h"
#include "game/ui/AchievementsDialogDelegate.h"
#include "game/ui/BlankDialogDelegate.h"
#include "game/ui/ComputerLevelDialogDelegate.h"
#include "game/ui/Display.h"
#include "game/ui/GamePanelDelegate.h"
#include "game/ui/GameOverDialogDelegate.h"
#include "game/ui/MainPanelDelegate.h"
#include "game/ui/NetworkNotificationDelegate.h"
#include "game/ui/ScoresDialogDelegate.h"
#include "game/ui/StatisticsDialogDelegate.h"
#include "game/ui/SumletDialog.h"
#include "game/ui/SumletDialogButton.h"
#include "game/ui/SumletDialogCheckbox.h"
#include "game/ui/SumletDialogDrawEngine.h"
#include "game/ui/SumletDialogEditbox.h"
#include "game/ui/SumletDialogRadioButton.h"
#include "game/ui/SwapDialogDelegate.h"
#include "game/ui/TextWrap.h"
#include "game/ui/TilesetSelectDialogDelegate.h"
#include "game/ui/lobby/LobbyDialogDelegate.h"
#include "screenlib/FrameBuf.h"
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
#include "screenlib/UIPanel.h"
#include "screenlib/UITexture.h"
#include "utils/PhysFSStream.h"
#include "utils/ReportError.h"

#include <set>
#include <string>
#include <vector>

SumletUI *gUI = nullptr;

namespace {

// Renderings of texts that nothing shows are kept for their next use up to this many more than
// were left at the last clear-out.
const unsigned kSpareTexts = 256;

// Delegates of the screens, by the name their UI file gives. Each screen adds its line.
template <class Delegate>
UIPanelDelegate *MakeDelegate(UIPanel *panel)
{
	return new Delegate(panel);
}

struct DelegateFactory
{
	const char *name;
	UIPanelDelegate *(*create)(UIPanel *panel);
};

// CreateDelegate walks this table until the null name, so that row must stay last and new screens
// go above it.
const DelegateFactory kDelegateFactories[] = {
	{ "MainPanel", MakeDelegate<MainPanelDelegate> },
	{ "GamePanel", MakeDelegate<GamePanelDelegate> },
	{ "ScoresDialog", MakeDelegate<ScoresDialogDelegate> },
	{ "Lobby", MakeDelegate<LobbyDialogDelegate> },
	{ "TilesetSelectDialog", MakeDelegate<TilesetSelectDialogDelegate> },
	{ "ComputerLevelDialog", MakeDelegate<ComputerLevelDialogDelegate> },
	{ "BlankDialog", MakeDelegate<BlankDialogDelegate> },
	{ "SwapDialog", MakeDelegate<SwapDialogDelegate> },
	{ "GameOverDialog", MakeDelegate<GameOverDialogDelegate> },
	{ "NetworkNotification", MakeDelegate<NetworkNotificationDelegate> },
	{ "AchievementsDialog", MakeDelegate<AchievementsDialogDelegate> },
	{ "AchievementNotice", MakeDelegate<AchievementNoticeDelegate> },
	{ "StatisticsDialog", MakeDelegate<StatisticsDialogDelegate> },
	{ nullptr, nullptr }
};

// Pairs an element class with a draw engine: "Checkbox" and "DialogCheckbox" are the same class
// and differ only in the engine that draws them.
template <class Element, class Engine>
UIBaseElement *MakeElement(UIBaseElement *parent, const char *name)
{
	return new Element(parent, name, new Engine());
}

struct ElementFactory
{
	const char *name;
	UIBaseElement *(*create)(UIBaseElement *parent, const char *name);
};

// Searched by its array length, so it needs no closing null row as the delegates' table does.
const ElementFactory kElementFactories[] = {
	{ "Area", MakeElement<UIElement, UIDrawEngine> },
	{ "Line", MakeElement<UIElement, UIDrawEngineLine> },
	{ "Rectangle", MakeElement<UIElement, UIDrawEngineRect> },
	{ "Label", MakeElement<UIElement, UIDrawEngine> },
	{ "Image", MakeElement<UIElement, UIDrawEngine> },
	{ "Container", MakeElement<UIContainer, UIDrawEngine> },
	{ "Button", MakeElement<UIElementButton, UIDrawEngine> },
	{ "Checkbox", MakeElement<UIElementCheckbox, UIDrawEngine> },
	{ "Dropdown", MakeElement<UIElementDropdown, UIDrawEngine> },
	{ "RadioButton", MakeElement<UIElementRadioButton, UIDrawEngine> },
	{ "DialogLabel", MakeElement<UIElement, SumletDialogDrawEngine> },
	{ "DialogContainer", MakeElement<UIContainer, SumletDialogDrawEngine> },
	{ "DialogButton", MakeElement<UIDialogButton, SumletDialogButton> },
	{ "DialogCheckbox", MakeElement<UIElementCheckbox, SumletDialogCheckbox> },
	{ "DialogRadioGroup", MakeElement<UIElementRadioGroup, UIDrawEngine> },
	{ "DialogRadioButton", MakeElement<UIElementRadioButton, SumletDialogRadioButton> },
	{ "DialogEditbox", MakeElement<UIElementEditbox, SumletDialogEditbox> },
};

void ShowErrorMessage(const char *message)
{
	ShowMessage(message, "Okay");
}

void CloseFont(TTF_Font *font)
{
	TTF_CloseFont(font);
}

void DestroyTexture(SDL_Texture *texture)
{
	SDL_DestroyTexture(texture);
}

void FreeFontFile(SumletUI::FontFile file)
{
	SDL_free(file.bytes);
}

// The frame buffer's scale, with "no scaling" (0 or less) read as 1.
float ScreenScale(FrameBuf *screen)
{
	float scale = screen->GetScale();
	return scale > 0.0f ? scale : 1.0f;
}

// The separate declaration carries the attribute that lets the compiler check the arguments
// against the format, its first parameter.
std::string Format(const char *format, ...) SDL_PRINTF_VARARG_FUNC(1);
std::string Format(const char *format, ...)
{
	va_list ap;
	va_start(ap, format);
	char *text = nullptr;
	int length = SDL_vasprintf(&text, format, ap);
	va_end(ap);
	// A failed formatting gives an empty string instead of building one from a null pointer.
	std::string result = length >= 0 && text ? text : "";
	SDL_free(text);
	return result;
}

}

SumletUI::SumletUI(FrameBuf *screen, Prefs *prefs)
	: UIManager(screen, prefs), m_fonts(CloseFont), m_texts(DestroyTexture), m_fontFiles(FreeFontFile),
	  m_soundPlayer(prefs)
{
	TTF_Init();

	ClearSearchPaths();
	// The current resolution's folder comes first, then those of the entries after it: index 1 of
	// three adds entries 1 and 2. A negative index counts as 0.
	for (unsigned i = (unsigned)SDL_max(gResolutionIndex, 0); i < gResolutions.length(); ++i) {
		AddSearchPath(Format("UI%s", gResolutions[i].path_suffix).c_str());
	}
	LoadTemplates("UITemplates.xml");
	SetReportErrorHandler(ShowErrorMessage);
}

SumletUI::~SumletUI()
{
	// Taken away first, so that an error reported during the teardown doesn't open a message on
	// panels about to be deleted.
	SetReportErrorHandler(nullptr);
	// The message record is freed by the dialog's done callback, which only a hide runs.
	UIDialog *message = GetPanel<UIDialog>("message", false);
	if (message) {
		HidePanel(message);
	}
	// Panels go while the caches are still whole: ~SumletDialog calls FreeBackground, which needs
	// m_live and m_pictures. Left to the base destructor, such calls could no longer reach this
	// class.
	DeleteAllPanels();
	// Fonts and textures must go before the font library and the renderer do.
	m_fonts.Clear();
	m_fontSizes.clear();
	// Only after the fonts, whose streams read straight from these bytes.
	m_fontFiles.Clear();
	m_texts.Clear();
	TTF_Quit();
}

UIPanel *SumletUI::CreatePanel(const char *typeName, const char *panelName)
{
	if (SDL_strcasecmp(typeName, "Panel") == 0) {
		return new UIPanel(this, panelName);
	}
	if (SDL_strcasecmp(typeName, "Dialog") == 0) {
		// A "Dialog" in a UI file is the game's own kind, which brings the shared background and
		// the grow-in.
		return new SumletDialog(this, panelName);
	}
	return nullptr;
}

UIPanelDelegate *SumletUI::CreateDelegate(UIPanel *panel, const char *delegateName)
{
	for (const DelegateFactory *factory = kDelegateFactories; factory->name; ++factory) {
		if (SDL_strcasecmp(delegateName, factory->name) == 0) {
			return factory->create(panel);
		}
	}
	return nullptr;
}

UIBaseElement *SumletUI::CreateElement(UIBaseElement *parent, const char *typeName, const char *name)
{
	for (const ElementFactory &factory : kElementFactories) {
		if (SDL_strcasecmp(typeName, factory.name) == 0) {
			return factory.create(parent, name);
		}
	}
	return nullptr;
}

// Returns the shared font object set to pixelSize, or null. The caller must finish with it before
// the next request: asking for 12 and then 24 of one file gives the same pointer twice, now at 24.
TTF_Font *SumletUI::GetFont(const char *fontName, int pixelSize)
{
	// One font object per file, set to each size as it is asked for: every object holds its own
	// copy of the font's tables, and a high-density screen asks for ten sizes of four files.
	TTF_Font *font = nullptr;
	if (m_fonts.Find(fontName, &font)) {
		int &size = m_fontSizes[font];
		if (size != pixelSize) {
			// A failed change is stored as size 0, so the next request sets the size again rather
			// than trusting an unknown state.
			size = TTF_SetFontSize(font, pixelSize) == 0 ? pixelSize : 0;
		}
		return size == pixelSize ? font : nullptr;
	}
	static const char *const extensions[] = { "ttf", "otf" };
	for (const char *extension : extensions) {
		SDL_RWops *stream = OpenFontFile(Format("Fonts/%s.%s", fontName, extension).c_str());
		if (stream) {
			// The font owns the stream from here on, also when it fails to open.
			font = TTF_OpenFontRW(stream, 1, pixelSize);
		}
		if (font) {
			m_fonts.Insert(fontName, font);
			m_fontSizes[font] = pixelSize;
			return font;
		}
	}
	return nullptr;
}

// Gives a new stream over the kept bytes at each call. Closing the stream leaves the bytes alone;
// they are freed with m_fontFiles.
SDL_RWops *SumletUI::OpenFontFile(const char *path)
{
	// The font engine seeks back and forth in its file; in a compressed archive entry every seek
	// backwards inflates the entry again, so each file is read whole once and kept.
	FontFile file = { nullptr, 0 };
	if (!m_fontFiles.Find(path, &file)) {
		file.bytes = LoadFile(path, &file.size);
		if (!file.bytes) {
			return nullptr;
		}
		m_fontFiles.Insert(path, file);
	}
	return SDL_RWFromConstMem(file.bytes, (int)file.size);
}

// Font "Sans" at 24 pixels, style 1, colour 0xFF0000 and text "Hi" give "Sans:24:1:00ff0000:Hi".
// The size is in device pixels, so a rendering made for one scale isn't found at another that
// changes it.
std::string SumletUI::TextKey(const LiveTexture &source, int pixelSize)
{
	return Format("%s:%d:%c:%8.8x:%s", source.font.c_str(), pixelSize, '0' + (int)source.style, source.color,
		source.text.c_str());
}

// The texture returned belongs to m_texts, and several UITextures may show it at once; callers
// must not destroy it. Failures are not cached, so the next request tries again.
SDL_Texture *SumletUI::RenderText(const LiveTexture &source, float scale)
{
	// Rounded down: size 11 at scale 1.5 is 16.5 and becomes 16.
	const int pixelSize = (int)(source.fontSize * scale);
	const std::string key = TextKey(source, pixelSize);
	SDL_Texture *texture = nullptr;
	if (m_texts.Find(key.c_str(), &texture)) {
		return texture;
	}

	TTF_Font *font = GetFont(source.font.c_str(), pixelSize);
	if (!font) {
		SetError("Couldn't find font %s size %d\n", source.font.c_str(), pixelSize);
		return nullptr;
	}
	static const int styles[] = { TTF_STYLE_NORMAL, TTF_STYLE_BOLD, TTF_STYLE_UNDERLINE, TTF_STYLE_ITALIC };
	// Set before each rendering, because the shared font object still has the style of the text
	// before. The unsigned cast sends negative styles to normal too.
	TTF_SetFontStyle(font, (unsigned)source.style < SDL_arraysize(styles) ? styles[source.style] : TTF_STYLE_NORMAL);

	// The colour's low 24 bits are red, green and blue: 0xFF8000 gives 255, 128, 0. The top byte
	// is ignored and the text is rendered opaque.
	const SDL_Color textColor = { (Uint8)(source.color >> 16), (Uint8)(source.color >> 8), (Uint8)source.color, 255 };
	// The wrap width is in logical pixels and the font in device pixels, so 100 at scale 2 wraps
	// at 200.
	SDL_Surface *surface = TTF_RenderUTF8_Blended_Wrapped(font, KeepEquationsTogether(source.text).c_str(), textColor,
		(Uint32)(source.wrapWidth * scale));
	if (!surface) {
		SetError("Couldn't render text: %s", TTF_GetError());
		return nullptr;
	}
	texture = m_screen->CreateTexture(surface);
	SDL_FreeSurface(surface);
	if (!texture) {
		SetError("Couldn't create texture: %s", SDL_GetError());
		return nullptr;
	}
	m_texts.Insert(key.c_str(), texture);
	return texture;
}

UITexture *SumletUI::CreateText(const char *text, const char *fontName, int fontSize, int wrapWidth,
	UIFontStyle style, Uint32 color)
{
	LiveTexture source;
	source.isText = true;
	source.text = text;
	source.font = fontName;
	source.fontSize = fontSize;
	source.wrapWidth = wrapWidth;
	source.style = style;
	source.color = color;
	const float scale = ScreenScale(m_screen);
	SDL_Texture *texture = RenderText(source, scale);
	if (!texture) {
		return nullptr;
	}
	// Given the scale, the UITexture can report its size in logical pixels although the rendering
	// is in device pixels.
	UITexture *result = new UITexture(texture, scale);
	m_live[result] = source;
	return result;
}

// Only the UITexture goes; its rendering stays cached for the next request of the same text.
void SumletUI::FreeText(UITexture *texture)
{
	m_live.erase(texture);
	delete texture;
	// The entry in m_live is already gone here, so a clear-out may drop this very text. With 100
	// texts left by the last one, the next runs at 357.
	if (m_texts.Count() > m_textsAfterDrop + kSpareTexts) {
		DropUnusedTexts();
	}
}

void SumletUI::DropUnusedTexts()
{
	std::set<SDL_Texture *> shown;
	for (const auto &live : m_live) {
		if (live.second.isText) {
			shown.insert(live.first->Texture());
		}
	}
	// The keys are copied first and removed afterwards, so the table doesn't change while ForEach
	// walks it.
	std::vector<std::string> unused;
	m_texts.ForEach([&](const char *key, SDL_Texture *texture) {
		if (shown.find(texture) == shown.end()) {
			unused.push_back(key);
		}
	});
	for (const std::string &key : unused) {
		m_texts.Remove(key.c_str());
	}
	// Counts the texts still shown, so a screen with many of them doesn't set off a clear-out at
	// each FreeText.
	m_textsAfterDrop = m_texts.Count();
}

int SumletUI::ArtScaleAt(float screenScale)
{
	// The pictures come at 1x and 2x: the 2x art serves every scale above 1.
	return screenScale > 1.0f ? 2 : 1;
}

int SumletUI::ArtScale(int minimum) const
{
	// A minimum of 2 asks for the 2x art even on a screen at scale 1.
	return SDL_max(minimum, ArtScaleAt(m_screen->GetScale()));
}

SDL_Texture *SumletUI::LoadArtTexture(const char *name, int artScale, bool nearest, int *loadedScale)
{
	// Nearest-pixel sampling keeps the slice edges of a background from bleeding into each other
	// when stretched; everything else is filtered when scaled.
	if (nearest) {
		// SDL reads this hint when a texture is created, so it must be set before loading and put
		// back afterwards, or later textures would be sampled the same way.
		SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
	}
	SDL_Texture *texture = nullptr;
	for (unsigned i = (unsigned)SDL_max(gResolutionIndex, 0); i < gResolutions.length() && !texture; ++i) {
		const char *suffix = gResolutions[i].path_suffix;
		// Within each folder the scaled file is tried before the plain one, but the folder counts
		// for more: a 1x picture in the current resolution's folder wins over a 2x one further on.
		// The scale really found goes to loadedScale.
		if (artScale > 1 && (texture = m_screen->LoadImage(Format("Images%s/%s@%dx.bmp", suffix, name, artScale).c_str()))) {
			*loadedScale = artScale;
		} else if ((texture = m_screen->LoadImage(Format("Images%s/%s.bmp", suffix, name).c_str()))) {
			*loadedScale = 1;
		}
	}
	if (nearest) {
		SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "best");
	}
	return texture;
}

// "dialog_background" as a background at 2x gives "dialog_background@2:nearest". The scale is the
// one asked for, even when only 1x art was found.
std::string SumletUI::PictureKey(const LiveTexture &source)
{
	// Sampling is the texture's own, so a background's picture is another texture.
	return Format("%s@%d%s", source.name.c_str(), source.artScale, source.background ? ":nearest" : "");
}

// Each success adds one user and must be matched by one ReleasePicture with the same name, art
// scale and background flag.
SDL_Texture *SumletUI::TakePicture(const LiveTexture &source, int *loadedScale)
{
	const std::string key = PictureKey(source);
	auto found = m_pictures.find(key);
	if (found == m_pictures.end()) {
		// Starts with no users; the increment below counts the first one as it does later ones.
		SharedPicture picture = { nullptr, 1, 0 };
		picture.texture = LoadArtTexture(source.name.c_str(), source.artScale, source.background, &picture.loadedScale);
		if (!picture.texture) {
			return nullptr;
		}
		found = m_pictures.emplace(key, picture).first;
	}
	++found->second.users;
	*loadedScale = found->second.loadedScale;
	return found->second.texture;
}

void SumletUI::ReleasePicture(const LiveTexture &source)
{
	auto found = m_pictures.find(PictureKey(source));
	if (found != m_pictures.end() && --found->second.users == 0) {
		m_screen->FreeImage(found->second.texture);
		m_pictures.erase(found);
	}
}

UITexture *SumletUI::LoadLiveImage(const char *name, bool background, int minimumArtScale)
{
	LiveTexture source;
	source.name = name;
	source.background = background;
	source.minimumArtScale = minimumArtScale;
	source.artScale = ArtScale(minimumArtScale);
	int loadedScale = 1;
	SDL_Texture *texture = TakePicture(source, &loadedScale);
	if (!texture) {
		SetError("Couldn't find image %s", name);
		return nullptr;
	}
	UITexture *image = new UITexture(texture, (float)loadedScale);
	// Backgrounds, and dialog buttons that stretch to their labels, keep their corners.
	static const char kDialogButtonPrefix[] = "dialog_button_";
	if (background || SDL_strncasecmp(name, kDialogButtonPrefix, sizeof(kDialogButtonPrefix) - 1) == 0) {
		// The border is a third of the logical width: a picture 48 wide keeps corners of 16.
		image->SetSliceBorder(image->LogicalWidth() / 3);
	}
	m_live[image] = source;
	return image;
}

UITexture *SumletUI::LoadImage(const char *name)
{
	return LoadLiveImage(name, false, 1);
}

UITexture *SumletUI::LoadSharpImage(const char *name)
{
	return LoadLiveImage(name, false, 2);
}

void SumletUI::FreeImage(UITexture *texture)
{
	if (!texture) {
		return;
	}
	auto live = m_live.find(texture);
	if (live != m_live.end() && !live->second.isText) {
		ReleasePicture(live->second);
	} else {
		// A texture without a picture record in m_live has no count of users, so it is freed
		// directly.
		m_screen->FreeImage(texture->Texture());
	}
	// Erased only now, since ReleasePicture above reads the record through this iterator.
	if (live != m_live.end()) {
		m_live.erase(live);
	}
	delete texture;
}

UITexture *SumletUI::LoadBackground(const char *name)
{
	return LoadLiveImage(name, true, 1);
}

void SumletUI::FreeBackground(UITexture *texture)
{
	FreeImage(texture);
}

void SumletUI::OnScaleChanged()
{
	const float scale = ScreenScale(m_screen);
	for (auto &live : m_live) {
		UITexture *texture = live.first;
		LiveTexture &source = live.second;
		if (source.isText) {
			// Text is drawn from glyphs at the device's pixel size, never from scaled pixels.
			texture->Replace(RenderText(source, scale), scale);
			continue;
		}
		// ReleasePicture finds a picture by its art scale, so the old record is kept until the old
		// picture has been given back.
		const LiveTexture old = source;
		source.artScale = ArtScale(source.minimumArtScale);
		// Going from scale 1.5 to 2 uses the 2x art both times, so nothing is loaded again.
		if (source.artScale == old.artScale) {
			continue;
		}
		int loadedScale = 1;
		// The new picture is taken before the old one is released. If it can't be loaded, the old
		// one stays on show and its record is restored, so the count of users still matches.
		if (SDL_Texture *picture = TakePicture(source, &loadedScale)) {
			texture->Replace(picture, (float)loadedScale);
			ReleasePicture(old);
		} else {
			source = old;
		}
	}
	// Texts of the old scale that nothing shows any more would only fill the memory.
	DropUnusedTexts();
}

void SumletUI::PlaySound(int sound)
{
	// The first call while not muted and above volume 0 also opens the audio device and loads the
	// sounds, before it returns.
	m_soundPlayer.Play(sound);
}

void SumletUI::ShowPanelNamed(const char *name)
{
	ShowPanel(GetPanel(name, true));
}

void SumletUI::HidePanelNamed(const char *name)
{
	HidePanel(GetPanel(name, true));
}
