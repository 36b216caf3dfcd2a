#pragma once

#include "game/services/PanelHost.h"
#include "game/ui/MessageBox.h"
#include "game/ui/SoundPlayer.h"
#include "screenlib/UIManager.h"
#include "utils/HashTable.h"

#include <SDL_ttf.h>

#include <map>
#include <string>

class FrameBuf;
class Prefs;

// The game's UI manager: which UI file names make which panels, delegates, elements and draw
// engines; panel and image look-up through the directories of the chosen display resolution and
// the ones after it; fonts, each opened once and cached for the whole run; rendered text, cached
// while it is shown and for a while after; and the "message" dialog behind ShowMessage and
// ReportError. It is also the services' way to the screens.
class SumletUI : public UIManager, public PanelHost
{
public:
	// Neither screen nor prefs is owned. Searches "UI<suffix>" from gResolutions[gResolutionIndex]
	// to the end of the table and loads "UITemplates.xml"; installs the ReportError display.
	SumletUI(FrameBuf *screen, Prefs *prefs);
	// Deletes every panel, closes every cached font, frees the font files and destroys every cached
	// text.
	~SumletUI() override;

	// "Panel" or "Dialog" (any case); null for anything else.
	UIPanel *CreatePanel(const char *typeName, const char *panelName) override;
	// The delegate of a screen by its name in the UI file (any case); null when none is known.
	UIPanelDelegate *CreateDelegate(UIPanel *panel, const char *delegateName) override;
	// An element with its draw engine by its UI file name (any case); null when none is known.
	UIBaseElement *CreateElement(UIBaseElement *parent, const char *typeName, const char *name) override;

	// Text is rendered at fontSize * scale pixels and cached: the same text, font, size, style and
	// colour is rendered once per scale while it is shown. FreeText deletes the UITexture; its
	// rendering stays cached for the next use of the same text until the cache holds a few hundred
	// that nothing shows, which then all go (texts that change, such as scores, names and
	// messages, would otherwise fill the memory).
	UITexture *CreateText(const char *text, const char *fontName, int fontSize, int wrapWidth,
		UIFontStyle style, Uint32 color) override;
	void FreeText(UITexture *texture) override;
	// How many renderings the text cache holds.
	unsigned GetCachedTextCount() const { return m_texts.Count(); }
	// "Images<suffix>/<name>@2x.bmp" when the scale is above 1, then "Images<suffix>/<name>.bmp",
	// for each resolution from the chosen one on; images named "dialog_button_..." come
	// nine-sliced. Null with the error text when nothing loads. Textures are filtered when scaled.
	// Every image shown of one picture draws from one texture, loaded while any of them is out.
	UITexture *LoadImage(const char *name) override;
	// The density of the art LoadImage takes at a screen scale: 2 above 1, else 1.
	static int ArtScaleAt(float screenScale);
	// LoadImage with the 2x art at every scale, for pictures that are drawn enlarged (tiles).
	UITexture *LoadSharpImage(const char *name);
	void FreeImage(UITexture *texture) override;
	// LoadImage with nearest-pixel sampling, nine-sliced with a third of its width.
	UITexture *LoadBackground(const char *name) override;
	void FreeBackground(UITexture *texture) override;
	// Plays the numbered sound through the sound player, which starts the audio subsystem at the
	// first sound (start-up leaves audio alone).
	void PlaySound(int sound) override;
	SoundPlayer &GetSoundPlayer() { return m_soundPlayer; }

	// PanelHost: the named panel (loaded when needed) is shown or hidden.
	void ShowPanelNamed(const char *name) override;
	void HidePanelNamed(const char *name) override;

	// "Fonts/<name>.ttf", else "Fonts/<name>.otf", at pixelSize; null when neither opens (tried
	// again at the next call). Owned by the cache, one object per font: it keeps the size until
	// the next call for another size of it.
	TTF_Font *GetFont(const char *fontName, int pixelSize);

	// A font file's bytes, as LoadFile gives them.
	struct FontFile
	{
		char *bytes;
		size_t size;
	};

protected:
	// Every text and image handed out and not yet freed is made again for the new scale in
	// place: texts at the new pixel size, images from the art of the new scale when that
	// changed. Cached texts of the old scale go.
	void OnScaleChanged() override;

private:
	// What a handed-out texture was made from, so that it can be made again at another scale.
	struct LiveTexture
	{
		bool isText = false;
		std::string text;
		std::string font;
		int fontSize = 0;
		int wrapWidth = 0;
		UIFontStyle style = UIFONT_NORMAL;
		Uint32 color = 0;
		std::string name;
		bool background = false;
		int minimumArtScale = 1;
		int artScale = 1;	// the art asked for when it was last loaded
	};

	// A stream over the font file's bytes, read into memory at the first use of the file; null
	// when it can't be read.
	SDL_RWops *OpenFontFile(const char *path);
	static std::string TextKey(const LiveTexture &source, int pixelSize);
	// Destroys every cached text rendering that no handed-out texture shows.
	void DropUnusedTexts();
	// The cached texture of the text at that scale, rendered when absent; null with the error.
	SDL_Texture *RenderText(const LiveTexture &source, float scale);
	int ArtScale(int minimum) const;
	SDL_Texture *LoadArtTexture(const char *name, int artScale, bool nearest, int *loadedScale);
	// The texture of the picture an image is made from, loaded at its first user; null when
	// it can't be. Each picture taken is given back once with ReleasePicture.
	SDL_Texture *TakePicture(const LiveTexture &source, int *loadedScale);
	void ReleasePicture(const LiveTexture &source);
	static std::string PictureKey(const LiveTexture &source);
	UITexture *LoadLiveImage(const char *name, bool background, int minimumArtScale);

	HashTable<TTF_Font *> m_fonts;	// by font name
	std::map<TTF_Font *, int> m_fontSizes;	// the pixel size each is set to; 0 after a failure
	HashTable<SDL_Texture *> m_texts;
	unsigned m_textsAfterDrop = 0;	// the cache's size after DropUnusedTexts
	// The whole contents of each font file opened, by path, kept while any font may read them.
	HashTable<FontFile> m_fontFiles;
	std::map<UITexture *, LiveTexture> m_live;
	// A picture's texture, shared by the images shown of it (many buttons show the same ones).
	struct SharedPicture
	{
		SDL_Texture *texture;
		int loadedScale;
		unsigned users;
	};
	// By PictureKey.
	std::map<std::string, SharedPicture> m_pictures;
	SoundPlayer m_soundPlayer;
};

// The game's UI manager: null until the shell creates it, null again after shutdown.
extern SumletUI *gUI;
