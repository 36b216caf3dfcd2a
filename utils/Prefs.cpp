#include "utils/Prefs.h"

#include "utils/AtomicWrite.h"
#include "utils/PhysFSStream.h"
#include "utils/ReportError.h"
#include "utils/array.h"

#include <stdio.h>
#include <string.h>

#include <string>

Prefs *gPrefs = nullptr;

static void FreeValue(char *value)
{
	SDL_free(value);
}

static char *CopyText(const char *text)
{
	char *copy = SDL_strdup(text);
	if (!copy) {
		SDL_LogCritical(SDL_LOG_CATEGORY_ASSERT, "Prefs: out of memory");
		abort();
	}
	return copy;
}

Prefs::Prefs(const char *fileName) : m_fileName(CopyText(fileName)), m_values(FreeValue)
{
}

Prefs::~Prefs()
{
	SDL_free(m_fileName);
}

// The game writes a few dozen keys; a file far past these bounds was not written by it, and
// reading it would cost the start-up its time and memory.
static const Sint64 kMaxPrefsBytes = 1 << 20;
static const unsigned kMaxPrefsLines = 20000;

static unsigned CountLines(const char *text)
{
	unsigned lines = 1;
	for (const char *p = text; *p; ++p) {
		lines += (*p == '\n');
	}
	return lines;
}

// Moves a refused file aside, so that the defaults take its place and the player can still look
// at it, and says so.
static void RefuseFile(const char *fileName, const char *why)
{
	char aside[4096];
	if (SetFileAside(fileName, ".refused", aside, sizeof(aside))) {
		ReportError("The preferences file %s is too large (%s): it was moved to %s and the defaults "
			"are used\n", fileName, why, aside);
	} else {
		ReportError("The preferences file %s is too large (%s): the defaults are used\n", fileName, why);
	}
}

bool Prefs::Load()
{
	SDL_RWops *stream = OpenRead(m_fileName);
	if (!stream) {
		return false;
	}
	if (SDL_RWsize(stream) > kMaxPrefsBytes) {
		SDL_RWclose(stream);
		RefuseFile(m_fileName, "more than 1 MiB");
		return false;
	}
	char *text = LoadStream(stream, nullptr);
	if (!text) {
		return false;
	}
	if (CountLines(text) > kMaxPrefsLines) {
		SDL_free(text);
		RefuseFile(m_fileName, "more than 20000 lines");
		return false;
	}
	// A line without "=" runs on into the next key, as the file has always been read. Blank lines
	// are skipped, at the start too, so that they never become part of a key.
	char *p = text + strspn(text, "\r\n");
	for (;;) {
		char *equals = SDL_strchr(p, '=');
		if (!equals) {
			break;
		}
		*equals = '\0';
		char *value = equals + 1;
		char *end = value + strcspn(value, "\r\n");
		bool atEnd = (*end == '\0');
		*end = '\0';
		SetString(p, value, false);
		if (atEnd) {
			break;
		}
		p = end + 1;
		p += strspn(p, "\r\n");
		if (*p == '\0') {
			break;
		}
	}
	SDL_free(text);
	return true;
}

// Keys differing only in case are distinct keys: they are ordered byte-wise among themselves, so
// that the same preferences always save as the same text.
static int CompareKeys(const void *a, const void *b)
{
	const char *left = *(const char *const *)a;
	const char *right = *(const char *const *)b;
	const int order = SDL_strcasecmp(left, right);
	return order != 0 ? order : SDL_strcmp(left, right);
}

bool Prefs::Save()
{
	if (!m_changed) {
		return true;
	}
	SDL_RWops *stream = OpenWriteTemp(m_fileName);
	if (!stream) {
		fprintf(stderr, "Warning: Couldn't open %s: %s\n", m_fileName, SDL_GetError());
		return false;
	}
	array<const char *> keys;
	m_values.ForEach([&keys](const char *key, char *const &) { keys.add(key); });
	if (keys.length() > 1) {
		SDL_qsort(keys.begin(), keys.length(), sizeof(const char *), CompareKeys);
	}

	// One write: the file system writes through, each call is a system call.
	std::string text;
	for (const char *key : keys) {
		text.append(key).append("=").append(GetString(key)).append("\r\n");
	}
	bool ok = text.empty() || SDL_RWwrite(stream, text.data(), 1, text.size()) == text.size();
	if (!FinishWrite(stream, m_fileName, ok)) {
		fprintf(stderr, "Warning: Couldn't write to %s: %s\n", m_fileName, SDL_GetError());
		return false;
	}
	m_changed = false;
	return true;
}

const char *Prefs::GetString(const char *key, const char *defaultValue) const
{
	char *value;
	return m_values.Find(key, &value) ? value : defaultValue;
}

void Prefs::SetString(const char *key, const char *value, bool markChanged)
{
	if (!value) {
		value = "";
	}
	const char *current = GetString(key);
	if (current && SDL_strcmp(current, value) == 0) {
		return;
	}
	// Copy before replacing: value may be the text about to be released.
	m_values.Insert(key, CopyText(value));
	if (markChanged) {
		m_changed = true;
	}
}

int Prefs::GetNumber(const char *key, int defaultValue) const
{
	const char *value = GetString(key);
	return value ? (int)SDL_strtol(value, nullptr, 0) : defaultValue;
}

void Prefs::SetNumber(const char *key, int value)
{
	char text[32];
	SDL_snprintf(text, sizeof(text), "%d", value);
	SetString(key, text, true);
}

bool Prefs::GetBoolean(const char *key, bool defaultValue) const
{
	const char *value = GetString(key);
	if (!value) {
		return defaultValue;
	}
	switch (value[0]) {
	case 't':
	case 'T':
	case '1':
		return true;
	case 'f':
	case 'F':
	case '0':
		return false;
	default:
		return defaultValue;
	}
}

void Prefs::SetBoolean(const char *key, bool value)
{
	SetString(key, value ? "true" : "false", true);
}
