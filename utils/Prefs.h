#pragma once

#include "utils/HashTable.h"

// The name of the preferences file in the per-user directory.
inline constexpr char kPrefsFileName[] = "Sumlet Game_Prefs.txt";

// The preference store: text keys with text values, kept in memory and stored in a plain text
// file of "key=value\r\n" lines, sorted by key without regard to case. Keys are case-sensitive.
// Values may contain "=" but no line breaks.
class Prefs
{
public:
	// Copies fileName (a path in the virtual file system). The store starts empty and unchanged.
	explicit Prefs(const char *fileName);
	Prefs(const Prefs &) = delete;
	Prefs &operator=(const Prefs &) = delete;
	virtual ~Prefs();

	// Adds the entries of the file to the store without marking it changed; false if the file
	// cannot be read (a missing file leaves the store as it was). A file over 1 MiB or 20000 lines
	// is refused: reported, moved aside to its name + ".refused" and not read, so the defaults hold.
	bool Load();

	// Writes the whole store if it has changed since the last successful save; true if nothing
	// needed writing or the write succeeded. The file is replaced atomically: a failed save leaves
	// the previous file whole, prints a warning to standard error and keeps the store changed.
	bool Save();

	// The stored value (owned by the store, valid until the key is next set), or defaultValue
	// (which may be null) when the key is absent.
	const char *GetString(const char *key, const char *defaultValue = nullptr) const;

	// Stores a copy of value (null is stored as ""). Setting a key to the value it already holds
	// changes nothing; otherwise the store is marked changed when markChanged is true.
	void SetString(const char *key, const char *value, bool markChanged = true);

	// The value read like strtol with base 0 ("0x10" is 16, "010" is 8, text that is not a number
	// is 0), or defaultValue when the key is absent.
	int GetNumber(const char *key, int defaultValue = 0) const;
	void SetNumber(const char *key, int value);

	// True for a value starting with 't', 'T' or '1', false for 'f', 'F' or '0', otherwise (and
	// when the key is absent) defaultValue.
	bool GetBoolean(const char *key, bool defaultValue = false) const;
	void SetBoolean(const char *key, bool value);

	bool IsChanged() const { return m_changed; }
	const char *GetFileName() const { return m_fileName; }

private:
	char *m_fileName;
	HashTable<char *> m_values;
	bool m_changed = false;
};

// The program's preference store: null until the shell creates it at start-up, null again after
// shutdown. Owned by the shell.
extern Prefs *gPrefs;
