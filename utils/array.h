#pragma once

#include <SDL.h>

#include <new>
#include <stdlib.h>
#include <utility>

// A growable array of values in insertion order. The capacity starts at 1 and doubles whenever an
// append would overflow it; removal closes the gap and keeps the order. T needs a copy constructor
// (and a move constructor if it has a cheaper one); find() and remove() also need operator==.
//
// An index outside the array is a programming error: it logs the index and aborts, in release
// builds too, rather than touching memory that is not there. Running out of memory aborts likewise.
template <typename T>
class array
{
public:
	array() = default;
	array(const array &other) { copyFrom(other); }
	array(array &&other) noexcept
		: m_data(other.m_data), m_length(other.m_length), m_capacity(other.m_capacity)
	{
		other.m_data = nullptr;
		other.m_length = other.m_capacity = 0;
	}
	~array() { release(); }

	// Copies other's elements; storage that already holds them is reused, so that an array copied
	// again and again (a move's spans each turn) allocates only when it grows.
	array &operator=(const array &other)
	{
		if (this == &other) {
			return *this;
		}
		if (other.m_length > m_capacity) {
			release();
			copyFrom(other);
			return *this;
		}
		clear();
		for (; m_length < other.m_length; ++m_length) {
			new (m_data + m_length) T(other.m_data[m_length]);
		}
		return *this;
	}
	array &operator=(array &&other) noexcept
	{
		if (this != &other) {
			release();
			std::swap(m_data, other.m_data);
			std::swap(m_length, other.m_length);
			std::swap(m_capacity, other.m_capacity);
		}
		return *this;
	}

	unsigned length() const { return m_length; }

	T &operator[](unsigned index)
	{
		check(index < m_length, index);
		return m_data[index];
	}
	const T &operator[](unsigned index) const
	{
		check(index < m_length, index);
		return m_data[index];
	}

	// Appends a copy of value (which may be an element of this array). Appending within the
	// storage there is, the common case of lines and lists built again and again, is kept short.
	void add(const T &value)
	{
		if (m_length < m_capacity) {
			new (m_data + m_length) T(value);
			++m_length;
			return;
		}
		insert(value, m_length);
	}

	// Inserts a copy of value before the element at index; index == length() appends.
	void insert(const T &value, unsigned index)
	{
		check(index <= m_length, index);
		if (m_length == m_capacity) {
			// Build the new element first: value may live in the storage about to be released.
			unsigned capacity = m_capacity ? m_capacity * 2 : 1;
			check(capacity > m_capacity, capacity);
			T *data = allocate(capacity);
			new (data + index) T(value);
			for (unsigned i = 0; i < m_length; ++i) {
				new (data + (i < index ? i : i + 1)) T(std::move(m_data[i]));
				m_data[i].~T();
			}
			SDL_free(m_data);
			m_data = data;
			m_capacity = capacity;
		} else {
			T copy(value);
			if (index == m_length) {
				new (m_data + m_length) T(std::move(copy));
			} else {
				new (m_data + m_length) T(std::move(m_data[m_length - 1]));
				for (unsigned i = m_length - 1; i > index; --i) {
					m_data[i] = std::move(m_data[i - 1]);
				}
				m_data[index] = std::move(copy);
			}
		}
		++m_length;
	}

	// Removes the first element equal to value; false if there is none.
	bool remove(const T &value)
	{
		int index = find(value);
		if (index < 0) {
			return false;
		}
		removeAt((unsigned)index);
		return true;
	}

	void removeAt(unsigned index)
	{
		check(index < m_length, index);
		for (unsigned i = index + 1; i < m_length; ++i) {
			m_data[i - 1] = std::move(m_data[i]);
		}
		--m_length;
		m_data[m_length].~T();
	}

	// The index of the first element equal to value, or -1.
	int find(const T &value) const
	{
		for (unsigned i = 0; i < m_length; ++i) {
			if (m_data[i] == value) {
				return (int)i;
			}
		}
		return -1;
	}

	// Exchanges the contents of two arrays without copying an element.
	void swap(array &other) noexcept
	{
		std::swap(m_data, other.m_data);
		std::swap(m_length, other.m_length);
		std::swap(m_capacity, other.m_capacity);
	}

	// Destroys every element; the storage is kept for the next use.
	void clear()
	{
		for (unsigned i = 0; i < m_length; ++i) {
			m_data[i].~T();
		}
		m_length = 0;
	}

	// The elements are contiguous: begin() may also be handed to SDL_qsort.
	T *begin() { return m_data; }
	T *end() { return m_data + m_length; }
	const T *begin() const { return m_data; }
	const T *end() const { return m_data + m_length; }

private:
	void check(bool condition, unsigned index) const
	{
		if (!condition) {
			SDL_LogCritical(SDL_LOG_CATEGORY_ASSERT, "array: index %u out of range (length %u)",
				index, m_length);
			abort();
		}
	}

	static T *allocate(unsigned capacity)
	{
		T *data = (T *)SDL_malloc(sizeof(T) * (size_t)capacity);
		if (!data) {
			SDL_LogCritical(SDL_LOG_CATEGORY_ASSERT, "array: out of memory for %u elements", capacity);
			abort();
		}
		return data;
	}

	void copyFrom(const array &other)
	{
		m_data = nullptr;
		m_length = m_capacity = 0;
		if (other.m_length == 0) {
			return;
		}
		m_data = allocate(other.m_capacity);
		m_capacity = other.m_capacity;
		for (; m_length < other.m_length; ++m_length) {
			new (m_data + m_length) T(other.m_data[m_length]);
		}
	}

	void release()
	{
		clear();
		SDL_free(m_data);
		m_data = nullptr;
		m_capacity = 0;
	}

	T *m_data = nullptr;
	unsigned m_length = 0;
	unsigned m_capacity = 0;
};
