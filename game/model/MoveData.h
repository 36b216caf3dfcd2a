#pragma once

#include <stdint.h>

#include "game/model/Serializable.h"
#include "utils/array.h"

// One equation formed by a play: it starts at (row, column) and runs length squares down the
// rows (vertical 1) or across the columns (vertical 0).
struct MoveSpan
{
	uint8_t row;
	uint8_t column;
	uint8_t length;
	uint8_t vertical;

	bool operator==(const MoveSpan &other) const
	{
		return row == other.row && column == other.column && length == other.length &&
			vertical == other.vertical;
	}
};

// The score of a play and the equations it formed, in the order validation found them. The board
// keeps one for the play under validation and one for the last committed play.
class MoveData : public Serializable
{
public:
	MoveData() = default;
	MoveData(const MoveData &other);
	MoveData &operator=(const MoveData &other);

	// Score 0, no spans.
	void Clear();
	// Takes the other move's score and spans (not its serialization buffer).
	void CopyMove(const MoveData &other);

	// Appends a span that starts offset squares before (row, column) along its direction.
	// Values are stored as unsigned bytes.
	void AddSpan(bool vertical, int row, int column, int length, int offset);
	// Some span covers the square.
	bool ContainsCell(int row, int column) const;

	int GetScore() const { return score; }
	void SetScore(int value) { score = value; }
	const array<MoveSpan> &GetSpans() const { return spans; }
	// Replaces the spans (the history restores a recorded move with it).
	void SetSpans(const array<MoveSpan> &value) { spans = value; }

	// Serializable: score (UInt32), span count (UInt32), spans as vertical, row, column, length.
	// Reading refuses a span that does not lie on the board (Corrupt).
	const SerializableInfo *GetInfo() const override;
	bool WriteData() override;
	int ReadData(uint8_t version) override;

private:
	int32_t score = 0;
	array<MoveSpan> spans;
};

// Writes and reads the four bytes of a span as stored: vertical first, then row, column, length.
// Shared by MoveData and GameHistory. Reading fails when the data runs out, vertical is not 0 or 1,
// or the span does not fit on the 19 x 19 board (length 0 included).
bool WriteMoveSpan(Serializable &out, const MoveSpan &span);
bool ReadMoveSpan(Serializable &in, MoveSpan &span);
