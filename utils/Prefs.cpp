#include "utils/Prefs.h"

#include "utils/AtomicWrite.h"
#include "utils/PhysFSStream.h"
#include "utils/array.h"

#include <stdio.h>
#include <string.h>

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

bool Prefs::Load()
{
	char *text = LoadFile(m_fileName);
	if (!text) {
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

static int CompareKeys(const void *a, const void *b)
{
	return SDL_strcasecmp(*(const char *const *)a, *(const char *const *)b);
}

static bool WriteText(SDL_RWops *stream, const char *text)
{
	size_t length = SDL_strlen(text);
	return length == 0 || SDL_RWwrite(stream, text, 1, length) == length;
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

	bool ok = true;
	for (const char *key : keys) {
		ok = WriteText(stream, key) && WriteText(stream, "=") &&
			WriteText(stream, GetString(key)) && WriteText(stream, "\r\n");
		if (!ok) {
			break;
		}
	}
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
