#pragma once

#include <stdint.h>

// The results of reading a record. A ReadData may return any of them; the failure of an inner
// record is passed up unchanged.
enum SerialResult : int
{
	Ok = 0,       // read completely
	NotFound = 1, // the file could not be opened (file loading only)
	Corrupt = 2,  // the data is empty, ends early, or holds an impossible value
	TooOld = 3,   // the version byte is older than the class's oldest version
	TooNew = 4,   // the version byte is newer than the class's newest version
};

// One constant record per stored class.
struct SerializableInfo
{
	const char *name;      // used in messages
	uint8_t newestVersion; // the version that is written
	uint8_t oldestVersion; // the oldest version that can be read
};

// The base of every stored class. A record is the class's version byte followed by what WriteData
// appends; a record inside another is a block (32-bit length, then the inner record). Integers are
// little-endian, without padding; text is a block holding the characters and their NUL.
//
// The buffer is scratch space for one serialization at a time and carries no state of the object:
// after Serialize it holds the whole record, after Deserialize the record without its version
// byte. Copying an object copies the buffer's bytes and position too.
class Serializable
{
public:
	// initialCapacity 0 allocates nothing until the first write.
	explicit Serializable(uint32_t initialCapacity = 0);
	Serializable(const Serializable &other);
	Serializable &operator=(const Serializable &other);
	virtual ~Serializable();

	virtual const SerializableInfo *GetInfo() const = 0;
	// Appends the object's fields with the writers; false if a write failed (out of memory).
	virtual bool WriteData() = 0;
	// Reads the object's fields with the readers; a SerialResult (0 on success).
	virtual int ReadData(uint8_t version) = 0;

	// Rebuilds the record in the buffer: the newest version byte, then WriteData.
	bool Serialize();

	// Reads a record from data (not kept). Returns Corrupt for empty data, TooOld/TooNew for a
	// version outside the class's range, otherwise the result of ReadData. Unless quiet, each
	// failure is reported through ReportError.
	int Deserialize(const void *data, uint32_t size, bool quiet);

	// Deserialize of the whole file at path (virtual file system); NotFound if it cannot be opened
	// (reported unless quiet).
	int LoadFromFile(const char *path, bool quiet);

	// Serialize, then replace path in the per-user directory atomically: a failure leaves the
	// previous file whole. A failed open or write is reported ("Couldn't write to %s: %s") and
	// returns false.
	bool SaveToFile(const char *path);

	// The bytes of the last Serialize (owned by this object, valid until its next write or read).
	const uint8_t *GetBuffer() const { return m_buffer; }
	uint32_t GetSize() const { return m_size; }

	// The primitives, for WriteData and ReadData (and helpers they share).

	// Makes room to write n bytes at the position (the size grows to position + n if needed; the
	// capacity starts at 1 and doubles). False if the memory cannot be had.
	bool Grow(uint32_t n);

	// Writers append at the position and advance it; false only when memory runs out.
	bool WriteUInt8(uint8_t value);
	bool WriteBool(bool value); // 0 or 1
	bool WriteUInt16(uint16_t value);
	bool WriteSInt16(int16_t value);
	bool WriteUInt32(uint32_t value);
	bool WriteSInt32(int32_t value);
	bool WriteBlock(const void *data, uint32_t length);
	bool WriteText(const char *text); // null is written as ""
	// Embeds member's record (member.Serialize, then its bytes as a block).
	bool WriteRecord(Serializable &member);

	// Readers copy from the position and advance it; each returns false, without advancing, when
	// fewer bytes remain than it needs.
	bool ReadUInt8(uint8_t &value);
	bool ReadBool(bool &value); // any byte other than 0 is true
	bool ReadUInt16(uint16_t &value);
	bool ReadSInt16(int16_t &value);
	bool ReadUInt32(uint32_t &value);
	bool ReadSInt32(int32_t &value);
	// Copies a block into destination; returns its length, or 0 (without advancing) when the
	// length cannot be read, fewer bytes remain than it gives, or it exceeds capacity.
	uint32_t ReadBlock(void *destination, uint32_t capacity);
	// Reads a text block into destination (capacity bytes, NUL included). False, without
	// advancing, if the block cannot be read or holds no NUL; the text ends at the block's first NUL.
	bool ReadText(char *destination, uint32_t capacity);
	// Reads a block and deserializes member from it, quietly; Corrupt if the block cannot be read,
	// otherwise member's result. The position advances past the block only on success.
	int ReadRecord(Serializable &member);

	// Bytes left to read after the position: a reader checks a count against it before it
	// allocates for that many items.
	uint32_t GetRemaining() const { return m_size - m_position; }
	uint32_t GetPosition() const { return m_position; }
	// Moves the position within the data (a writer may go back to fill in a count, overwriting);
	// false if position is past the size.
	bool SetPosition(uint32_t position);

private:
	bool WriteBytes(const void *data, uint32_t length);
	bool ReadBytes(void *data, uint32_t length);
	void CopyFrom(const Serializable &other);

	uint8_t *m_buffer = nullptr;
	uint32_t m_position = 0;
	uint32_t m_size = 0;
	uint32_t m_capacity = 0;
};
