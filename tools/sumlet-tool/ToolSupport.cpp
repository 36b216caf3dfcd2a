/*
 * Gives the tool's commands their game data and their text conversions. MountDataDirectory starts
 * PhysicsFS and mounts one data source; after true the caller does its work and then calls
 * UnmountDataDirectory, while after false PhysicsFS is not left running. The name, JSON and number
 * helpers keep no state.
 */
#include "ToolSupport.h"

#include <SDL.h>
#include <physfs.h>

#include <stdlib.h>

#include "game/model/Serializable.h"
#include "game/model/Tile.h"
#include "utils/FileSystem.h"

#include <string>

const char kDataOptionUsage[] = "--data DIR   the data directory or archive (default: the game's "
	"Sumlet_Data.zip, found as the game finds it, else " SUMLET_DATA_DIR ")";

// Mounts what "--data" named, else the archive the game itself would use (beside the tool in a
// build tree, in the install data directory once installed), else the source tree's data.
static bool MountData(const char *named)
{
	if (named) {
		// The null mount point puts the data at the root of the virtual tree, and 1 appends it to
		// the search path.
		if (PHYSFS_mount(named, nullptr, 1)) {
			return true;
		}
		fprintf(stderr, "Couldn't mount the data directory %s: %s\n", named,
			PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode()));
		return false;
	}
	std::string archive = ChooseDataDirectory(PHYSFS_getBaseDir(), SUMLET_INSTALL_DATA_RELATIVE) + kDataArchiveName;
	// A missing archive is passed over silently. The second call has a name, so it recurses only
	// once and prints the message if that fails too.
	return PHYSFS_mount(archive.c_str(), nullptr, 1) || MountData(SUMLET_DATA_DIR);
}

bool MountDataDirectory(int &argc, char **argv)
{
	const char *directory = nullptr;
	for (int i = 1; i < argc; ++i) {
		if (SDL_strcmp(argv[i], "--data") != 0) {
			continue;
		}
		if (i + 1 >= argc) {
			fprintf(stderr, "--data needs a directory\n");
			return false;
		}
		directory = argv[i + 1];
		// Runs up to argc itself so that the closing null moves too: {selfplay, --data, d, --solo,
		// null} becomes {selfplay, --solo, null} and argc drops from 4 to 2.
		for (int j = i + 2; j <= argc; ++j) {
			argv[j - 2] = argv[j];
		}
		argc -= 2;
		break;
	}
	// Must come before MountData, which asks PhysicsFS for the base directory.
	if (!PHYSFS_init(nullptr)) {
		fprintf(stderr, "Couldn't initialise the file system: %s\n",
			PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode()));
		return false;
	}
	if (!MountData(directory)) {
		PHYSFS_deinit();
		return false;
	}
	return true;
}

void UnmountDataDirectory()
{
	PHYSFS_deinit();
}

const char *GetTileName(const Tile &tile)
{
	return GetSymbolTrimmedName(tile.GetSymbol());
}

int ParseTileName(const char *name)
{
	return FindSymbolByTrimmedName(name);
}

// The length of the well-formed UTF-8 sequence at c, or 0 when it is not one.
static int GetUtf8Length(const unsigned char *c)
{
	int length;
	uint32_t code;
	if (c[0] < 0x80) {
		return 1;
	} else if ((c[0] & 0xE0) == 0xC0) {
		length = 2;
		code = c[0] & 0x1F;
	} else if ((c[0] & 0xF0) == 0xE0) {
		length = 3;
		code = c[0] & 0x0F;
	} else if ((c[0] & 0xF8) == 0xF0) {
		length = 4;
		code = c[0] & 0x07;
	} else {
		return 0;
	}
	for (int i = 1; i < length; ++i) {
		// The closing zero byte fails this test as well, so a sequence cut off by the end of the
		// string is never read past it.
		if ((c[i] & 0xC0) != 0x80) {
			return 0;
		}
		code = (code << 6) | (c[i] & 0x3F);
	}
	static const uint32_t kSmallest[5] = { 0, 0, 0x80, 0x800, 0x10000 };
	// Refuses overlong forms, surrogates and codes above the Unicode range. C0 AF decodes to 0x2F,
	// below the 0x80 that two bytes must reach.
	if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
		return 0;
	}
	return length;
}

void PrintJsonString(FILE *out, const char *text)
{
	fputc('"', out);
	const unsigned char *c = (const unsigned char *)text;
	while (*c) {
		int length = GetUtf8Length(c);
		if (length == 0) {
			// Names come from files; a byte that is not UTF-8 must not make the output invalid.
			fputs("\\ufffd", out);
			// Moves on by one byte only, so a valid character right after a bad byte is still
			// found.
			++c;
			continue;
		}
		if (length > 1) {
			fwrite(c, 1, (size_t)length, out);
		} else if (*c == '"' || *c == '\\') {
			fprintf(out, "\\%c", *c);
		} else if (*c == '\n') {
			fputs("\\n", out);
		} else if (*c == '\r') {
			fputs("\\r", out);
		} else if (*c == '\t') {
			fputs("\\t", out);
		} else if (*c < 0x20 || *c == 0x7F) {
			fprintf(out, "\\u%04x", *c);
		} else {
			fputc(*c, out);
		}
		c += length;
	}
	fputc('"', out);
}

const char *GetSerialResultMessage(int result)
{
	switch (result) {
	case Ok:
		return "read completely";
	case NotFound:
		return "the file could not be opened";
	case Corrupt:
		return "the data is empty, ends early, or holds an impossible value";
	case TooOld:
		return "the version is older than this program can read";
	case TooNew:
		return "the version is newer than this program can read";
	}
	return "unknown result";
}

bool ParseToolNumber(const char *text, unsigned &value)
{
	char *end = nullptr;
	// unsigned long long has at least 64 bits, so 4294967296 is seen as too large on every
	// platform, and an overflow gives the maximum, which is refused too.
	unsigned long long parsed = strtoull(text, &end, 10);
	if (!text[0] || *end || text[0] == '-' || parsed > 0xFFFFFFFFULL) {
		return false;
	}
	value = (unsigned)parsed;
	return true;
}
