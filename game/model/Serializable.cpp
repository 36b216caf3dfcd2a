/*
 * Turns objects into versioned byte records and back through a growable buffer whose single
 * position serves both writers and readers. Saving puts the version byte first, lets the
 * subclass's WriteData append its fields, then writes the buffer to a file. Loading checks the
 * version byte, copies the rest into the buffer, rewinds and calls ReadData, which must read the
 * fields in the order they were written. A nested record is built in the member's own buffer and
 * embedded as a length-prefixed block.
 */
#include "game/model/Serializable.h"

#include "utils/AtomicWrite.h"
#include "utils/PhysFSStream.h"
#include "utils/ReportError.h"

#include <SDL.h>

#include <string.h>

Serializable::Serializable(uint32_t initialCapacity)
{
	if (initialCapacity > 0) {
		m_buffer = (uint8_t *)SDL_malloc(initialCapacity);
		m_capacity = m_buffer ? initialCapacity : 0;
	}
}

Serializable::Serializable(const Serializable &other)
{
	CopyFrom(other);
}

Serializable &Serializable::operator=(const Serializable &other)
{
	// CopyFrom zeroes the size before reading the other's, so copying an object onto itself would
	// lose its data.
	if (this != &other) {
		CopyFrom(other);
	}
	return *this;
}

Serializable::~Serializable()
{
	SDL_free(m_buffer);
}

// On allocation failure the copy is left empty: the buffer is only scratch space.
void Serializable::CopyFrom(const Serializable &other)
{
	m_position = m_size = 0;
	if (other.m_size > m_capacity) {
		uint8_t *buffer = (uint8_t *)SDL_realloc(m_buffer, other.m_size);
		if (!buffer) {
			return;
		}
		m_buffer = buffer;
		m_capacity = other.m_size;
	}
	if (other.m_size > 0) {
		SDL_memcpy(m_buffer, other.m_buffer, other.m_size);
	}
	m_size = other.m_size;
	m_position = other.m_position;
}

bool Serializable::Grow(uint32_t n)
{
	// Overwriting inside existing data leaves the size alone: with size 10 and position 4, up to 6
	// bytes need no growth.
	if (m_size - m_position >= n) {
		return true;
	}
	// Refuses a length whose sum with the position would wrap around 32 bits.
	if (n > UINT32_MAX - m_position) {
		return false;
	}
	uint32_t size = m_position + n;
	if (size > m_capacity) {
		// Counted in 64 bits because a 32-bit capacity could double to 0 and loop forever. From
		// capacity 4, a needed size of 9 gives 8, then 16.
		uint64_t capacity = m_capacity ? m_capacity : 1;
		while (capacity < size) {
			capacity *= 2;
		}
		if (capacity > UINT32_MAX) {
			capacity = UINT32_MAX;
		}
		// A failed realloc leaves the old block valid, so m_buffer is replaced only on success.
		uint8_t *buffer = (uint8_t *)SDL_realloc(m_buffer, (size_t)capacity);
		if (!buffer) {
			return false;
		}
		m_buffer = buffer;
		m_capacity = (uint32_t)capacity;
	}
	m_size = size;
	return true;
}

bool Serializable::WriteBytes(const void *data, uint32_t length)
{
	if (!Grow(length)) {
		return false;
	}
	if (length > 0) {
		SDL_memcpy(m_buffer + m_position, data, length);
	}
	m_position += length;
	return true;
}

bool Serializable::ReadBytes(void *data, uint32_t length)
{
	if (GetRemaining() < length) {
		return false;
	}
	if (length > 0) {
		SDL_memcpy(data, m_buffer + m_position, length);
	}
	m_position += length;
	return true;
}

bool Serializable::WriteUInt8(uint8_t value)
{
	return WriteBytes(&value, 1);
}

bool Serializable::WriteBool(bool value)
{
	return WriteUInt8(value ? 1 : 0);
}

bool Serializable::WriteUInt16(uint16_t value)
{
	// Shifts fix the order whatever the host's: 0x1234 is stored as 34 12.
	uint8_t bytes[2] = { (uint8_t)value, (uint8_t)(value >> 8) };
	return WriteBytes(bytes, sizeof(bytes));
}

bool Serializable::WriteSInt16(int16_t value)
{
	return WriteUInt16((uint16_t)value);
}

bool Serializable::WriteUInt32(uint32_t value)
{
	uint8_t bytes[4] = { (uint8_t)value, (uint8_t)(value >> 8), (uint8_t)(value >> 16),
		(uint8_t)(value >> 24) };
	return WriteBytes(bytes, sizeof(bytes));
}

bool Serializable::WriteSInt32(int32_t value)
{
	return WriteUInt32((uint32_t)value);
}

bool Serializable::WriteBlock(const void *data, uint32_t length)
{
	return WriteUInt32(length) && WriteBytes(data, length);
}

bool Serializable::WriteText(const char *text)
{
	if (!text) {
		text = "";
	}
	// The terminator is counted, so "ab" takes 4 + 3 bytes and even empty text has length 1.
	size_t length = SDL_strlen(text) + 1;
	return length <= UINT32_MAX && WriteBlock(text, (uint32_t)length);
}

bool Serializable::WriteRecord(Serializable &member)
{
	return member.Serialize() && WriteBlock(member.GetBuffer(), member.GetSize());
}

bool Serializable::ReadUInt8(uint8_t &value)
{
	return ReadBytes(&value, 1);
}

bool Serializable::ReadBool(bool &value)
{
	uint8_t byte;
	if (!ReadUInt8(byte)) {
		return false;
	}
	value = (byte != 0);
	return true;
}

bool Serializable::ReadUInt16(uint16_t &value)
{
	uint8_t bytes[2];
	if (!ReadBytes(bytes, sizeof(bytes))) {
		return false;
	}
	value = (uint16_t)(bytes[0] | (bytes[1] << 8));
	return true;
}

bool Serializable::ReadSInt16(int16_t &value)
{
	uint16_t bits;
	if (!ReadUInt16(bits)) {
		return false;
	}
	value = (int16_t)bits;
	return true;
}

bool Serializable::ReadUInt32(uint32_t &value)
{
	uint8_t bytes[4];
	if (!ReadBytes(bytes, sizeof(bytes))) {
		return false;
	}
	// Each byte is widened before shifting; 0x80 or more shifted by 24 would overflow a signed
	// int.
	value = (uint32_t)bytes[0] | ((uint32_t)bytes[1] << 8) | ((uint32_t)bytes[2] << 16) |
		((uint32_t)bytes[3] << 24);
	return true;
}

bool Serializable::ReadSInt32(int32_t &value)
{
	uint32_t bits;
	if (!ReadUInt32(bits)) {
		return false;
	}
	value = (int32_t)bits;
	return true;
}

uint32_t Serializable::ReadBlock(void *destination, uint32_t capacity)
{
	uint32_t start = m_position;
	uint32_t length;
	// Failure also undoes the read of the length. A stored length of 0 returns 0 too, but leaves
	// the position after the length field.
	if (!ReadUInt32(length) || length > capacity || !ReadBytes(destination, length)) {
		m_position = start;
		return 0;
	}
	return length;
}

bool Serializable::ReadText(char *destination, uint32_t capacity)
{
	uint32_t start = m_position;
	uint32_t length = ReadBlock(destination, capacity);
	// Written text holds at least its NUL, so length 0 means failure. Without a NUL, string
	// functions would run past the block.
	if (length == 0 || !memchr(destination, '\0', length)) {
		m_position = start;
		return false;
	}
	return true;
}

int Serializable::ReadRecord(Serializable &member)
{
	uint32_t start = m_position;
	uint32_t length;
	if (!ReadUInt32(length) || GetRemaining() < length) {
		m_position = start;
		return Corrupt;
	}
	int result = member.Deserialize(m_buffer + m_position, length, true);
	// Success skips the whole block, even if member left some of its bytes unread.
	m_position = (result == Ok) ? m_position + length : start;
	return result;
}

bool Serializable::SetPosition(uint32_t position)
{
	if (position > m_size) {
		return false;
	}
	m_position = position;
	return true;
}

bool Serializable::Serialize()
{
	// The capacity is kept, so repeated saves reuse the memory.
	m_position = 0;
	m_size = 0;
	return WriteUInt8(GetInfo()->newestVersion) && WriteData();
}

int Serializable::Deserialize(const void *data, uint32_t size, bool quiet)
{
	const SerializableInfo *info = GetInfo();
	if (size == 0) {
		if (!quiet) {
			ReportError("Error: %s data size is zero.\n", info->name);
		}
		return Corrupt;
	}
	const uint8_t *bytes = (const uint8_t *)data;
	uint8_t version = bytes[0];
	// Checked before the buffer is touched, so a refused version leaves its contents as they were.
	if (version < info->oldestVersion || version > info->newestVersion) {
		if (!quiet) {
			ReportError("Error: %s data version invalid (found %d, expected %d)\n", info->name,
				version, info->newestVersion);
		}
		return version < info->oldestVersion ? TooOld : TooNew;
	}
	m_position = 0;
	m_size = 0;
	if (!WriteBytes(bytes + 1, size - 1)) {
		if (!quiet) {
			ReportError("Error: %s data is corrupt\n", info->name);
		}
		return Corrupt;
	}
	// The copy left the position at the end; ReadData must start at the first field.
	m_position = 0;
	int result = ReadData(version);
	if (result != Ok && !quiet) {
		ReportError("Error: %s data is corrupt\n", info->name);
	}
	return result;
}

int Serializable::LoadFromFile(const char *path, bool quiet)
{
	SDL_RWops *stream = OpenRead(path);
	if (!stream) {
		if (!quiet) {
			ReportError("Error: Can not load '%s'. File not found.\n", path);
		}
		return NotFound;
	}
	size_t size = 0;
	char *data = LoadStream(stream, &size);
	if (!data || size > UINT32_MAX) {
		SDL_free(data);
		if (!quiet) {
			ReportError("Error: %s data is corrupt\n", GetInfo()->name);
		}
		return Corrupt;
	}
	int result = Deserialize(data, (uint32_t)size, quiet);
	SDL_free(data);
	return result;
}

bool Serializable::SaveToFile(const char *path)
{
	// Runs before the file is opened, so a failed record leaves the stored one alone.
	if (!Serialize()) {
		return false;
	}
	SDL_RWops *stream = OpenWriteTemp(path);
	if (!stream) {
		ReportError("Couldn't write to %s: %s\n", path, SDL_GetError());
		return false;
	}
	// A short write is carried in ok instead of returning at once, so FinishWrite receives the
	// stream either way.
	bool ok = m_size == 0 || SDL_RWwrite(stream, m_buffer, 1, m_size) == m_size;
	if (!FinishWrite(stream, path, ok)) {
		ReportError("Couldn't write to %s: %s\n", path, SDL_GetError());
		return false;
	}
	return true;
}
