#pragma once

#include "game/services/PanelHost.h"
#include "game/ui/MessageBox.h"
#include "screenlib/UIManager.h"
#include "utils/HashTable.h"

#include <SDL_ttf.h>

class FrameBuf;
class Prefs;

// The game's UI manager: which UI file names make which panels, delegates, elements and draw
// engines; panel and image look-up through the directories of the chosen display resolution and
// the ones after it; fonts and rendered text, each made once and cached for the whole run; and the
// "message" dialog behind ShowMessage and ReportError. It is also the services' way to the screens.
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
	// colour is rendered once per run. FreeText deletes only the UITexture.
	UITexture *CreateText(const char *text, const char *fontName, int fontSize, int wrapWidth,
		UIFontStyle style, Uint32 color) override;
	void FreeText(UITexture *texture) override;
	// "Images<suffix>/<name>@<N>x.bmp" (N the integer scale, when above 1), then
	// "Images<suffix>/<name>.bmp", for each resolution from the chosen one on; images named
	// "dialog_button_..." come nine-sliced. Null with the error text when nothing loads.
	UITexture *LoadImage(const char *name) override;
	void FreeImage(UITexture *texture) override;
	// LoadImage with nearest-pixel sampling, nine-sliced with a third of its width.
	UITexture *LoadBackground(const char *name) override;
	void FreeBackground(UITexture *texture) override;
	// The game has no sound output yet. Sound output belongs here, and starts the audio
	// subsystem at the first sound that plays (start-up leaves audio alone).
	void PlaySound(int sound) override;

	// PanelHost: the named panel (loaded when needed) is shown or hidden.
	void ShowPanelNamed(const char *name) override;
	void HidePanelNamed(const char *name) override;

	// "Fonts/<name>.ttf", else "Fonts/<name>.otf", at pixelSize; null when neither opens (tried
	// again at the next call). Owned by the cache.
	TTF_Font *GetFont(const char *fontName, int pixelSize);

	// A font file's bytes, as LoadFile gives them.
	struct FontFile
	{
		char *bytes;
		size_t size;
	};

private:
	// A stream over the font file's bytes, read into memory at the first use of the file; null
	// when it can't be read.
	SDL_RWops *OpenFontFile(const char *path);

	HashTable<TTF_Font *> m_fonts;
	HashTable<SDL_Texture *> m_texts;
	// The whole contents of each font file opened, by path, kept while any font may read them.
	HashTable<FontFile> m_fontFiles;
};

// The game's UI manager: null until the shell creates it, null again after shutdown.
extern SumletUI *gUI;
