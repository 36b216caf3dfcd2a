#pragma once

#include <SDL.h>

#include <stdint.h>
#include <stdlib.h>

// A map from text keys to values of type T, in buckets chained by key hash; the buckets double
// whenever the entries outnumber them, so that a table of any size finds a key in a few steps
// (a file of millions of keys loads in linear time). Keys compare
// case-sensitively; the table copies each key and owns the copy. Values are stored by copy; when
// a release function is given at construction, it is called on every value that leaves the table
// (replaced by Insert, removed by Remove or Clear, or left at destruction), so that a table can own
// fonts, textures or allocated text. Not copyable.
template <typename T>
class HashTable
{
public:
	typedef void (*ReleaseFunction)(T value);

	explicit HashTable(ReleaseFunction release = nullptr) : m_release(release) {}
	HashTable(const HashTable &) = delete;
	HashTable &operator=(const HashTable &) = delete;
	~HashTable()
	{
		Clear();
		delete[] m_buckets;
	}

	// The key hash: h = 5381, then h = (h * 33) ^ c for every byte of the key.
	static uint32_t Hash(const char *key)
	{
		uint32_t h = 5381;
		for (const unsigned char *c = (const unsigned char *)key; *c; ++c) {
			h = (h * 33) ^ *c;
		}
		return h;
	}

	// Stores value under key (not null). An existing entry for the key gets the new value and its
	// old value is released, so with a release function the value must not be the one already
	// stored under key.
	void Insert(const char *key, const T &value)
	{
		Entry *entry = FindEntry(key);
		if (entry) {
			T old = entry->value;
			entry->value = value;
			ReleaseValue(old);
			return;
		}
		char *copy = SDL_strdup(key);
		if (!copy) {
			SDL_LogCritical(SDL_LOG_CATEGORY_ASSERT, "HashTable: out of memory");
			abort();
		}
		if (m_count >= m_bucketCount) {
			Grow();
		}
		Entry *&bucket = m_buckets[Hash(key) % m_bucketCount];
		bucket = new Entry{ copy, value, bucket };
		++m_count;
	}

	// True if key is present; then *value (if value is not null) receives a copy of its value,
	// which stays owned by the table.
	bool Find(const char *key, T *value) const
	{
		const Entry *entry = FindEntry(key);
		if (!entry) {
			return false;
		}
		if (value) {
			*value = entry->value;
		}
		return true;
	}

	// Removes key and releases its value; false if it was not present.
	bool Remove(const char *key)
	{
		if (!m_buckets) {
			return false;
		}
		for (Entry **link = &m_buckets[Hash(key) % m_bucketCount]; *link; link = &(*link)->next) {
			Entry *entry = *link;
			if (SDL_strcmp(entry->key, key) == 0) {
				*link = entry->next;
				DestroyEntry(entry);
				--m_count;
				return true;
			}
		}
		return false;
	}

	// Removes every entry, releasing every value.
	void Clear()
	{
		for (unsigned i = 0; i < m_bucketCount; ++i) {
			while (Entry *entry = m_buckets[i]) {
				m_buckets[i] = entry->next;
				DestroyEntry(entry);
			}
		}
		m_count = 0;
	}

	unsigned Count() const { return m_count; }

	// Calls visit(const char *key, const T &value) once for every entry, in no particular order.
	// The visitor must not change the table.
	template <typename Visitor>
	void ForEach(Visitor visit) const
	{
		for (unsigned i = 0; i < m_bucketCount; ++i) {
			for (const Entry *entry = m_buckets[i]; entry; entry = entry->next) {
				visit((const char *)entry->key, entry->value);
			}
		}
	}

private:
	static const unsigned kFirstBucketCount = 64;

	struct Entry
	{
		char *key;
		T value;
		Entry *next;
	};

	Entry *FindEntry(const char *key) const
	{
		if (!m_buckets) {
			return nullptr;
		}
		for (Entry *entry = m_buckets[Hash(key) % m_bucketCount]; entry; entry = entry->next) {
			if (SDL_strcmp(entry->key, key) == 0) {
				return entry;
			}
		}
		return nullptr;
	}

	// Doubles the buckets (the first insert makes them) and moves every entry to its new bucket.
	void Grow()
	{
		unsigned count = m_bucketCount ? m_bucketCount * 2 : kFirstBucketCount;
		Entry **buckets = new Entry *[count]();
		for (unsigned i = 0; i < m_bucketCount; ++i) {
			while (Entry *entry = m_buckets[i]) {
				m_buckets[i] = entry->next;
				Entry *&bucket = buckets[Hash(entry->key) % count];
				entry->next = bucket;
				bucket = entry;
			}
		}
		delete[] m_buckets;
		m_buckets = buckets;
		m_bucketCount = count;
	}

	void ReleaseValue(T value)
	{
		if (m_release) {
			m_release(value);
		}
	}

	void DestroyEntry(Entry *entry)
	{
		ReleaseValue(entry->value);
		SDL_free(entry->key);
		delete entry;
	}

	Entry **m_buckets = nullptr;
	unsigned m_bucketCount = 0;
	unsigned m_count = 0;
	ReleaseFunction m_release;
};
