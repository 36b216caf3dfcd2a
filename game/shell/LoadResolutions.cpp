#include "game/shell/LoadResolutions.h"

#include "game/ui/Display.h"
#include "screenlib/FrameBuf.h"
#include "screenlib/UIXML.h"
#include "utils/LoadXML.h"
#include "utils/Prefs.h"
#include "utils/ReportError.h"

#include <SDL.h>
#include <rapidxml/rapidxml.hpp>

static const char *kResolutionsFile = "resolutions.xml";
// No display is larger, or denser.
static const int kMaxResolutionSize = 16384;
static const double kMaxResolutionScale = 16.0;

bool QueryDesktopSize(int &width, int &height)
{
	SDL_Rect bounds;
	if (!FrameBuf::GetUsableBounds(0, &bounds)) {
		return false;
	}
	width = bounds.w;
	height = bounds.h;
	return true;
}

static bool ReadEntry(rapidxml::xml_node<> *node, ResolutionInfo &entry)
{
	static const char *const names[] = { "w", "h", "path_suffix", "scale" };
	const char *values[4];
	for (int i = 0; i < 4; ++i) {
		values[i] = GetAttributeValue(node, names[i]);
		if (!values[i]) {
			ReportError("Resolution missing '%s' attribute in %s\n", names[i], kResolutionsFile);
			return false;
		}
	}
	// Sizes are compared, halved and doubled where windows are chosen: bounded here, they cannot
	// overflow there. A size of 0 is an entry never chosen.
	long size[2];
	for (int i = 0; i < 2; ++i) {
		size[i] = SDL_strtol(values[i], nullptr, 0);
		if (size[i] < 0 || size[i] > kMaxResolutionSize) {
			ReportError("Resolution '%s' of %s is out of range (0 to %d) in %s\n", names[i], values[i],
				kMaxResolutionSize, kResolutionsFile);
			return false;
		}
	}
	double scale = SDL_strtod(values[3], nullptr);
	if (!(scale >= 0.0 && scale <= kMaxResolutionScale)) {
		ReportError("Resolution 'scale' of %s is out of range (0 to %g) in %s\n", values[3],
			kMaxResolutionScale, kResolutionsFile);
		return false;
	}
	entry.w = (int32_t)size[0];
	entry.h = (int32_t)size[1];
	SDL_strlcpy(entry.path_suffix, values[2], sizeof(entry.path_suffix));
	entry.scale = (float)scale;
	return true;
}

static bool LoadResolutionTable()
{
	char *text = nullptr;
	rapidxml::xml_document<> document;
	if (!LoadXML(kResolutionsFile, text, document)) {
		// Without this line a broken data archive would end the program without a word.
		ReportError("Couldn't load %s: it is missing or not well-formed XML\n", kResolutionsFile);
		return false;
	}
	gResolutions.clear();
	bool ok = true;
	rapidxml::xml_node<> *root = document.first_node();
	for (rapidxml::xml_node<> *node = root ? root->first_node() : nullptr; node && ok; node = node->next_sibling()) {
		ResolutionInfo entry;
		ok = ReadEntry(node, entry);
		if (ok) {
			gResolutions.add(entry);
		}
	}
	SDL_free(text);
	return ok;
}

// The share of the desktop's height that a first window takes.
static const float kFirstWindowShare = 0.85f;

bool LoadResolutions(int &width, int &height, DesktopSizeQuery queryDesktop)
{
	if (!LoadResolutionTable()) {
		return false;
	}
	if (width != 0 && height != 0) {
		return true;
	}

	int desktopWidth, desktopHeight;
	if (!queryDesktop(desktopWidth, desktopHeight)) {
		ReportError("Couldn't get current display mode\n");
		return false;
	}
	// A remembered size serves as far as today's desktop holds it; one that is no size at all is
	// forgotten.
	const char *preferred = gPrefs ? gPrefs->GetString("Resolution", nullptr) : nullptr;
	int preferredWidth = 0, preferredHeight = 0;
	if (preferred && SDL_sscanf(preferred, "%dx%d", &preferredWidth, &preferredHeight) == 2 &&
	    preferredWidth > 0 && preferredHeight > 0) {
		width = SDL_min(preferredWidth, desktopWidth);
		height = SDL_min(preferredHeight, desktopHeight);
	} else {
		// A generous share of the desktop in the layout's shape, as far as the width allows.
		int layoutWidth, layoutHeight;
		GetLayoutMinimum(gResolutions.length() > 0 ? (int)gResolutions.length() - 1 : -1, &layoutWidth, &layoutHeight);
		height = SDL_max((int)(desktopHeight * kFirstWindowShare), 1);
		width = SDL_clamp((int)((double)height * layoutWidth / layoutHeight), 1, desktopWidth);
	}
	gResolutionIndex = ResolutionForWindow(width, height);
	return true;
}

int ResolutionForWindow(int width, int height)
{
	int index = FindResolution(width, height);
	if (index < 0) {
		index = (int)gResolutions.length() - 1;
	}
	return index;
}
