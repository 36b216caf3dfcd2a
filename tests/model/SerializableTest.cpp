/*
 * Checks a versioned binary record format through its exact bytes, its result codes and its files.
 * Record and Inner are sample records whose WriteData and ReadData must visit the fields in the
 * same order, since the data carries no field names. Serialize and Deserialize deal with the
 * leading version byte around those calls, while Probe lets a test call single readers and writers
 * on hand-made data. Several tests compare with kRecordBytes or alter it by offset, so a change to
 * Record's defaults, field order or version means updating that table and those offsets.
 */
#include "game/model/Serializable.h"

#include "tests/common/CapturedReports.h"
#include "tests/common/TestFileSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

typedef std::vector<uint8_t> Bytes;

// A member record of its own, embedded as a block.
class Inner : public Serializable
{
public:
	const SerializableInfo *GetInfo() const override
	{
		static const SerializableInfo info = { "Inner", 2, 1 };
		return &info;
	}
	bool WriteData() override { return WriteText(label.c_str()); }
	int ReadData(uint8_t) override
	{
		// Room for seven characters and the NUL; a longer label makes ReadText fail and the record
		// Corrupt.
		char text[8];
		if (!ReadText(text, sizeof(text))) {
			return Corrupt;
		}
		label = text;
		return Ok;
	}

	std::string label = "in";
};

// One field of every primitive, a nested record and a count checked against the data, as the
// game's records have them.
class Record : public Serializable
{
public:
	const SerializableInfo *GetInfo() const override
	{
		// The version written comes first, then the oldest one still accepted: 3 to 5 can be read,
		// 2 is TooOld and 6 is TooNew.
		static const SerializableInfo info = { "Record", 5, 3 };
		return &info;
	}

	bool WriteData() override
	{
		// The chain stops at the first failing write, and ok carries that failure to the return
		// value.
		bool ok = WriteUInt8(u8) && WriteBool(flag) && WriteUInt16(u16) && WriteSInt16(s16) &&
			WriteUInt32(u32) && WriteSInt32(s32) && WriteText(name.c_str()) && WriteRecord(inner);
		// Fails with the buffer already partly filled, which lets a test check that SaveToFile
		// keeps the old file in that case.
		if (failHalfway) {
			return false;
		}
		ok = ok && WriteUInt8((uint8_t)list.size());
		for (uint8_t item : list) {
			ok = ok && WriteUInt8(item);
		}
		return ok;
	}

	// Fields are set as they are read, so after a failure the record holds a mix of new and old
	// values.
	int ReadData(uint8_t version) override
	{
		readVersion = version;
		char text[16];
		uint8_t count;
		if (!ReadUInt8(u8) || !ReadBool(flag) || !ReadUInt16(u16) || !ReadSInt16(s16) ||
			!ReadUInt32(u32) || !ReadSInt32(s32) || !ReadText(text, sizeof(text))) {
			return Corrupt;
		}
		name = text;
		// The nested result is handed up unchanged, so an Inner that is too new makes the whole
		// Record TooNew, not Corrupt.
		int result = ReadRecord(inner);
		if (result != Ok) {
			return result;
		}
		// The count is held against the bytes left before the list is resized: 3 with 2 bytes left
		// is Corrupt. Once this passes, the one-byte reads below can't run out, so their results
		// are ignored.
		if (!ReadUInt8(count) || count > GetRemaining()) {
			return Corrupt;
		}
		list.resize(count);
		for (uint8_t &item : list) {
			ReadUInt8(item);
		}
		return Ok;
	}

	uint8_t u8 = 0xAB;
	bool flag = true;
	uint16_t u16 = 0x1234;
	int16_t s16 = -2;
	uint32_t u32 = 0xDEADBEEF;
	int32_t s32 = -100000;
	std::string name = "Ann";
	Inner inner;
	std::vector<uint8_t> list = { 7, 8 };
	bool failHalfway = false;
	// Stays -1 until ReadData has run.
	int readVersion = -1;
};

// Gives a test the primitives on raw data: Deserialize fills the buffer, then the test reads.
class Probe : public Serializable
{
public:
	const SerializableInfo *GetInfo() const override
	{
		static const SerializableInfo info = { "Probe", 1, 1 };
		return &info;
	}
	bool WriteData() override { return true; }
	int ReadData(uint8_t) override { return Ok; }

	// Puts version 1, the one version Probe accepts, before the data, so the first read afterwards
	// starts at data[0] and positions count from there.
	void Load(const Bytes &data)
	{
		Bytes record = { 1 };
		record.insert(record.end(), data.begin(), data.end());
		ASSERT_EQ(Deserialize(record.data(), record.size(), false), Ok);
	}
	Bytes Written() const { return Bytes(GetBuffer() + 1, GetBuffer() + GetSize()); }
};

// 38 bytes, numbers low byte first. The offsets used by the altered cases are 0 for the version,
// 15 for the text length, 23 for the inner block length, 27 for the inner version and 35 for the
// list count. The inner length of 8 is one version byte, four length bytes and "in" with its NUL.
const Bytes kRecordBytes = {
	5,                                 // version
	0xAB,                              // u8
	1,                                 // bool
	0x34, 0x12,                        // u16
	0xFE, 0xFF,                        // s16 -2
	0xEF, 0xBE, 0xAD, 0xDE,            // u32
	0x60, 0x79, 0xFE, 0xFF,            // s32 -100000
	4, 0, 0, 0, 'A', 'n', 'n', 0,      // text block
	8, 0, 0, 0, 2, 3, 0, 0, 0, 'i', 'n', 0, // inner record block
	2, 7, 8,                           // counted list
};

Bytes BytesOf(const Serializable &record)
{
	return Bytes(record.GetBuffer(), record.GetBuffer() + record.GetSize());
}

} // namespace

TEST(SerializableTest, WritesTheExactLayout)
{
	Record record;
	ASSERT_TRUE(record.Serialize());
	EXPECT_EQ(BytesOf(record), kRecordBytes);
	// A second Serialize has to start the buffer afresh; appending would double the bytes.
	ASSERT_TRUE(record.Serialize());
	EXPECT_EQ(BytesOf(record), kRecordBytes);
}

TEST(SerializableTest, ReadsBackWhatItWrote)
{
	Record read;
	// The defaults equal the expected values, so they are wiped first; otherwise a field that was
	// never read would still pass.
	read.u8 = 0;
	read.flag = false;
	read.u16 = read.u32 = 0;
	read.s16 = 0;
	read.s32 = 0;
	read.name.clear();
	read.inner.label.clear();
	read.list.clear();
	ASSERT_EQ(read.Deserialize(kRecordBytes.data(), kRecordBytes.size(), false), Ok);
	EXPECT_EQ(read.readVersion, 5);
	EXPECT_EQ(read.u8, 0xAB);
	EXPECT_TRUE(read.flag);
	EXPECT_EQ(read.u16, 0x1234);
	EXPECT_EQ(read.s16, -2);
	EXPECT_EQ(read.u32, 0xDEADBEEFu);
	EXPECT_EQ(read.s32, -100000);
	EXPECT_EQ(read.name, "Ann");
	EXPECT_EQ(read.inner.label, "in");
	EXPECT_EQ(read.list, (Bytes{ 7, 8 }));

	ASSERT_TRUE(read.Serialize());
	EXPECT_EQ(BytesOf(read), kRecordBytes);
}

TEST(SerializableTest, EmptyTextIsFiveBytes)
{
	Probe probe;
	ASSERT_TRUE(probe.Serialize());
	// The stored length counts the NUL, so an empty text has length 1, and a null pointer is
	// written the same way.
	ASSERT_TRUE(probe.WriteText(""));
	ASSERT_TRUE(probe.WriteText(nullptr));
	EXPECT_EQ(probe.Written(), (Bytes{ 1, 0, 0, 0, 0, 1, 0, 0, 0, 0 }));
}

TEST(SerializableTest, ReadersFailWithoutAdvancing)
{
	Probe probe;
	uint8_t u8;
	uint16_t u16;
	uint32_t u32;
	int32_t s32;
	bool flag;
	char text[4];

	probe.Load({ 2, 0, 0, 0, 'a' }); // a block longer than the data
	EXPECT_EQ(probe.ReadBlock(text, sizeof(text)), 0u);
	EXPECT_FALSE(probe.ReadText(text, sizeof(text)));
	// The first read succeeds on the four length bytes, which shows that the failed calls left the
	// position at 0. The second finds one byte and fails, leaving the position at 4.
	EXPECT_FALSE(probe.ReadSInt32(s32) && probe.ReadSInt32(s32));
	EXPECT_EQ(probe.GetPosition(), 4u);

	probe.Load({ 5, 0, 0, 0, 'a', 'b', 'c', 'd', 0 }); // longer than the destination
	EXPECT_EQ(probe.ReadBlock(text, sizeof(text)), 0u);
	EXPECT_EQ(probe.GetPosition(), 0u);

	probe.Load({ 3, 0, 0, 0, 'a', 'b', 'c' }); // a text without its NUL
	EXPECT_FALSE(probe.ReadText(text, sizeof(text)));
	EXPECT_EQ(probe.GetPosition(), 0u);
	// As a plain block the same three bytes are valid, since the NUL is demanded of texts only.
	EXPECT_EQ(probe.ReadBlock(text, sizeof(text)), 3u);

	probe.Load({ 4, 0, 0, 0, 'a', 0, 'b', 0, 0x80, 0x01 }); // text ends at its first NUL
	EXPECT_TRUE(probe.ReadText(text, sizeof(text)));
	EXPECT_STREQ(text, "a");
	// Gets 0x80, the byte after the block: ReadText consumed all four bytes although the text
	// ended at the second.
	EXPECT_TRUE(probe.ReadBool(flag));
	EXPECT_TRUE(flag); // any byte but 0
	// One byte is left, too few for 16 bits, and it must still be there for the next read.
	EXPECT_FALSE(probe.ReadUInt16(u16));
	EXPECT_TRUE(probe.ReadUInt8(u8));
	EXPECT_EQ(u8, 1);
	EXPECT_FALSE(probe.ReadUInt8(u8));
	EXPECT_FALSE(probe.ReadUInt32(u32));
	EXPECT_EQ(probe.GetRemaining(), 0u);
}

// Moving the position back makes the next writes overwrite, as a writer filling in a count does.
TEST(SerializableTest, WritingAfterMovingBackOverwrites)
{
	Probe probe;
	ASSERT_TRUE(probe.Serialize());
	uint32_t countAt = probe.GetPosition();
	ASSERT_TRUE(probe.WriteUInt16(0));
	ASSERT_TRUE(probe.WriteUInt8(9) && probe.WriteUInt8(9) && probe.WriteUInt8(9));
	uint32_t end = probe.GetPosition();
	ASSERT_TRUE(probe.SetPosition(countAt));
	ASSERT_TRUE(probe.WriteUInt16(3));
	// Back to the end, or the writes that follow would overwrite the three nines.
	ASSERT_TRUE(probe.SetPosition(end));
	EXPECT_FALSE(probe.SetPosition(end + 1));
	EXPECT_EQ(probe.Written(), (Bytes{ 3, 0, 9, 9, 9 }));

	// Growing far past the capacity keeps every byte.
	for (int i = 0; i < 1000; ++i) {
		ASSERT_TRUE(probe.WriteUInt32(i));
	}
	// One version byte, the five bytes above and 1000 numbers of four bytes each. The number 999
	// starts 4 * 999 bytes after the first six, low byte first.
	EXPECT_EQ(probe.GetSize(), 1u + 5 + 4000);
	EXPECT_EQ(probe.GetBuffer()[1 + 5 + 4 * 999], 999 & 0xFF);
}

TEST(SerializableTest, ResultCodesAndMessages)
{
	// Returns a copy of kRecordBytes with count bytes at the given offset swapped for the
	// replacement, which may have another length.
	auto with = [](size_t at, Bytes replacement, size_t count = 1) {
		Bytes data = kRecordBytes;
		data.erase(data.begin() + at, data.begin() + at + count);
		data.insert(data.begin() + at, replacement.begin(), replacement.end());
		return data;
	};
	// The altered numbers sit just past a limit: after the inner length 11 bytes remain, so 12 is
	// too many, and after the list count 2 remain, so 3 is. A failure inside Inner keeps its own
	// code, but the message names Record.
	const struct
	{
		const char *what;
		Bytes data;
		int result;
		const char *message;
	} cases[] = {
		{ "empty", {}, Corrupt, "Error: Record data size is zero." },
		{ "too old", with(0, { 2 }), TooOld, "Error: Record data version invalid (found 2, expected 5)" },
		{ "too new", with(0, { 6 }), TooNew, "Error: Record data version invalid (found 6, expected 5)" },
		{ "oldest readable", with(0, { 3 }), Ok, nullptr },
		{ "only the version", { 5 }, Corrupt, "Error: Record data is corrupt" },
		{ "inner block past the end", with(23, { 12 }), Corrupt, "Error: Record data is corrupt" },
		{ "inner block of zero bytes", with(23, { 0, 0, 0, 0 }, 12), Corrupt, "Error: Record data is corrupt" },
		{ "inner too new, passed up", with(27, { 3 }), TooNew, "Error: Record data is corrupt" },
		{ "inner too old, passed up", with(27, { 0 }), TooOld, "Error: Record data is corrupt" },
		{ "text longer than its buffer", with(15, { 0xFF, 0xFF, 0xFF, 0xFF }, 4), Corrupt, "Error: Record data is corrupt" },
		{ "count past the end", with(35, { 3 }), Corrupt, "Error: Record data is corrupt" },
	};
	for (const auto &c : cases) {
		SCOPED_TRACE(c.what);
		for (bool quiet : { false, true }) {
			CapturedReports reports;
			Record record;
			EXPECT_EQ(record.Deserialize(c.data.data(), c.data.size(), quiet), c.result);
			if (quiet || !c.message) {
				EXPECT_TRUE(reports.All().empty()) << reports.Last();
			} else {
				// Comparing the whole list also proves that a nested failure is reported once, not
				// again by Inner.
				EXPECT_EQ(reports.All(), std::vector<std::string>{ c.message });
			}
		}
	}
}

// Every record cut short must be refused, never read past its end.
TEST(SerializableTest, EveryTruncationIsCorrupt)
{
	// Starts at 1 because size 0 has its own message, checked above.
	for (size_t size = 1; size < kRecordBytes.size(); ++size) {
		SCOPED_TRACE(size);
		Record record;
		EXPECT_EQ(record.Deserialize(kRecordBytes.data(), size, true), Corrupt);
	}
}

TEST(SerializableTest, CopiesCarryTheBuffer)
{
	Record original;
	ASSERT_TRUE(original.Serialize());
	Record copy(original);
	EXPECT_EQ(BytesOf(copy), kRecordBytes);
	EXPECT_NE(copy.GetBuffer(), original.GetBuffer());

	Record assigned;
	// The shorter name makes this buffer one byte smaller than the original's, so the assignment
	// must replace its size as well as its content.
	assigned.name = "Bo";
	ASSERT_TRUE(assigned.Serialize());
	assigned = original;
	EXPECT_EQ(assigned.name, "Ann");
	EXPECT_EQ(BytesOf(assigned), kRecordBytes);
	// Writing the original again must not show through in the assigned record, as it would if both
	// shared a buffer.
	original.u8 = 1;
	ASSERT_TRUE(original.Serialize());
	EXPECT_EQ(BytesOf(assigned), kRecordBytes);
}

TEST_F(FileSystemTest, RecordFilesSaveAndLoad)
{
	CapturedReports reports;
	Record saved;
	saved.name = "Saved";
	ASSERT_TRUE(saved.SaveToFile("record.sav"));
	Record loaded;
	EXPECT_EQ(loaded.LoadFromFile("record.sav", false), Ok);
	EXPECT_EQ(loaded.name, "Saved");

	EXPECT_EQ(loaded.LoadFromFile("absent.sav", true), NotFound);
	EXPECT_TRUE(reports.All().empty());
	EXPECT_EQ(loaded.LoadFromFile("absent.sav", false), NotFound);
	EXPECT_EQ(reports.Last(), "Error: Can not load 'absent.sav'. File not found.");

	ASSERT_TRUE(fileSystem.WriteFile("zero.sav", ""));
	EXPECT_EQ(loaded.LoadFromFile("zero.sav", false), Corrupt);
	EXPECT_EQ(reports.Last(), "Error: Record data size is zero.");
}

TEST_F(FileSystemTest, FailedSavesLeaveThePreviousFile)
{
	CapturedReports reports;
	Record record;
	ASSERT_TRUE(record.SaveToFile("record.sav"));
	const std::string before = fileSystem.ReadFile("record.sav");
	// The file holds the record's bytes and nothing more.
	ASSERT_EQ(before.size(), kRecordBytes.size());

	record.name = "Changed";
	record.failHalfway = true;
	EXPECT_FALSE(record.SaveToFile("record.sav"));
	EXPECT_EQ(fileSystem.ReadFile("record.sav"), before);

	record.failHalfway = false;
	{
		// The block ends the full disk before the checks and the last save, which needs room
		// again.
		DiskFull full(10);
		EXPECT_FALSE(record.SaveToFile("record.sav"));
	}
	EXPECT_EQ(fileSystem.ReadFile("record.sav"), before);
	EXPECT_EQ(fileSystem.ReadFile("record.sav.tmp"), "<missing>");
	// rfind from position 0 tests for a prefix, leaving the rest of the message open.
	EXPECT_EQ(reports.Last().rfind("Couldn't write to record.sav: ", 0), 0u) << reports.Last();

	EXPECT_TRUE(record.SaveToFile("record.sav"));
	Record loaded;
	EXPECT_EQ(loaded.LoadFromFile("record.sav", true), Ok);
	EXPECT_EQ(loaded.name, "Changed");
}
