/*
 * Holds the score of a play and the equations it formed, and turns them into bytes and back.
 * AddSpan converts a square anywhere in a line to the line's start, the form ContainsCell and
 * ReadMoveSpan work with. WriteMoveSpan and ReadMoveSpan must keep the same byte order.
 */
#include "game/model/MoveData.h"

#include "game/model/Board.h"

static const SerializableInfo kMoveDataInfo = { "MoveData", 1, 1 };

MoveData::MoveData(const MoveData &other) : Serializable(other), score(other.score), spans(other.spans)
{
}

MoveData &MoveData::operator=(const MoveData &other)
{
	Serializable::operator=(other);
	CopyMove(other);
	return *this;
}

const SerializableInfo *MoveData::GetInfo() const
{
	return &kMoveDataInfo;
}

void MoveData::Clear()
{
	score = 0;
	spans.clear();
}

void MoveData::CopyMove(const MoveData &other)
{
	if (this != &other) {
		score = other.score;
		spans = other.spans;
	}
}

void MoveData::AddSpan(bool vertical, int row, int column, int length, int offset)
{
	MoveSpan span;
	// A horizontal span found at column 9 with offset 3 starts at column 6.
	span.row = (uint8_t)(vertical ? row - offset : row);
	span.column = (uint8_t)(vertical ? column : column - offset);
	span.length = (uint8_t)length;
	span.vertical = vertical ? 1 : 0;
	spans.add(span);
}

bool MoveData::ContainsCell(int row, int column) const
{
	for (const MoveSpan &span : spans) {
		if (span.vertical) {
			if (column == span.column && row >= span.row && row < span.row + span.length) {
				return true;
			}
		} else if (row == span.row && column >= span.column && column < span.column + span.length) {
			return true;
		}
	}
	return false;
}

bool WriteMoveSpan(Serializable &out, const MoveSpan &span)
{
	return out.WriteUInt8(span.vertical) && out.WriteUInt8(span.row) && out.WriteUInt8(span.column) &&
		out.WriteUInt8(span.length);
}

bool ReadMoveSpan(Serializable &in, MoveSpan &span)
{
	if (!in.ReadUInt8(span.vertical) || !in.ReadUInt8(span.row) || !in.ReadUInt8(span.column) ||
		!in.ReadUInt8(span.length)) {
		return false;
	}
	if (span.vertical > 1 || !IsOnBoard(span.row, span.column) || span.length == 0) {
		return false;
	}
	// On 19 squares, a span from 15 may have length 4 (end 19) but not 5.
	int end = (span.vertical ? span.row : span.column) + span.length;
	return end <= BOARD_SIZE;
}

bool MoveData::WriteData()
{
	bool ok = WriteUInt32((uint32_t)score) && WriteUInt32(spans.length());
	for (const MoveSpan &span : spans) {
		ok = ok && WriteMoveSpan(*this, span);
	}
	return ok;
}

int MoveData::ReadData(uint8_t)
{
	uint32_t storedScore, count;
	// A span takes four bytes, so with 40 bytes left a count above 10 is refused before any span
	// is read.
	if (!ReadUInt32(storedScore) || !ReadUInt32(count) || count > GetRemaining() / 4) {
		return Corrupt;
	}
	array<MoveSpan> stored;
	for (uint32_t i = 0; i < count; ++i) {
		MoveSpan span;
		if (!ReadMoveSpan(*this, span)) {
			return Corrupt;
		}
		stored.add(span);
	}
	// Reached only when every span was valid, so a refused record leaves the old move in place.
	score = (int32_t)storedScore;
	spans = stored;
	return Ok;
}
