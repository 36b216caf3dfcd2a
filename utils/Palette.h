#pragma once

#include "utils/Color.h"

// The one palette of the game's art: board, tiles, bonus squares and dialogs all draw from it. The
// art tool paints the pictures with it; the game paints the board's felt itself (BoardFelt).
namespace Palette {

// Board: a deep teal felt, lighter in the middle, light recessed squares.
constexpr Color BoardCentre = Hex(0x1E6F7E);
constexpr Color BoardEdge = Hex(0x12475A);
constexpr Color Square = Hex(0xE4ECEE);
constexpr Color SquareInk = Hex(0x9FB4BB);

// Bonus squares: blues multiply a tile, pinks and reds the whole equation.
constexpr Color DoubleSymbol = Hex(0x8FD0EC);
constexpr Color DoubleSymbolInk = Hex(0x0B4F6C);
constexpr Color TripleSymbol = Hex(0x2F7FC4);
constexpr Color TripleSymbolInk = Hex(0xFFFFFF);
constexpr Color DoubleEquation = Hex(0xF6A9BA);
constexpr Color DoubleEquationInk = Hex(0x8A1538);
constexpr Color TripleEquation = Hex(0xE0474C);
constexpr Color TripleEquationInk = Hex(0xFFFFFF);
constexpr Color Star = Hex(0xFFC233);
constexpr Color StarEdge = Hex(0xC9820A);

// Tiles: ivory numbers, apricot operators, mint equal signs; the ink tells them apart too.
constexpr Color NumberFace = Hex(0xFFF8EA);
constexpr Color NumberFaceLow = Hex(0xF3E3C3);
constexpr Color NumberSide = Hex(0xC9A96E);
constexpr Color NumberInk = Hex(0x1D3557);
constexpr Color OperatorFace = Hex(0xFFE8D2);
constexpr Color OperatorFaceLow = Hex(0xFBC99A);
constexpr Color OperatorSide = Hex(0xC7773A);
constexpr Color OperatorInk = Hex(0xC2410C);
constexpr Color EqualFace = Hex(0xE3F7EA);
constexpr Color EqualFaceLow = Hex(0xB5E6C6);
constexpr Color EqualSide = Hex(0x5E9E74);
constexpr Color EqualInk = Hex(0x17803D);
constexpr Color ScoreInk = Hex(0x3E4C5A);

// Shadows, highlights.
constexpr Color Shadow = Hex(0x061C26, 0.45f);
constexpr Color Highlight = Hex(0xFFFFFF, 0.55f);
constexpr Color Glow = Hex(0xFFD23F);

// Dialogs and controls: ivory cards framed in teal, teal and apricot buttons.
constexpr Color Card = Hex(0xFFFBF2);
constexpr Color CardEdge = Hex(0x138A8C);
constexpr Color Button = Hex(0x1AA5A6);
constexpr Color ButtonLow = Hex(0x0E7F80);
constexpr Color ButtonSide = Hex(0x0A5E5F);
constexpr Color Primary = Hex(0xF5943A);
constexpr Color PrimaryLow = Hex(0xE06C10);
constexpr Color PrimarySide = Hex(0xA94F0A);
constexpr Color Disabled = Hex(0xC3CDD0);
constexpr Color DisabledLow = Hex(0xAAB6BA);
constexpr Color DisabledSide = Hex(0x8A989D);
// The Play button judges the play laid: green plays for points, amber for 0, brick can't be played.
constexpr Color Valid = Hex(0x3DB75C);
constexpr Color ValidLow = Hex(0x238A40);
constexpr Color ValidSide = Hex(0x17632D);
constexpr Color Zero = Hex(0xF2C230);
constexpr Color ZeroLow = Hex(0xD69E0F);
constexpr Color ZeroSide = Hex(0x9A6F05);
constexpr Color Invalid = Hex(0xD2584E);
constexpr Color InvalidLow = Hex(0xAE3A31);
constexpr Color InvalidSide = Hex(0x7D2620);
// The square a carried tile will land on.
constexpr Color Landing = Hex(0xFFC21A);
// The table the board lies on: lit in the middle, falling off into the bars' teal.
constexpr Color TableCentre = Hex(0x3C8F98);
constexpr Color TableEdge = Hex(0x174F5D);
// Squares of a refused play.
constexpr Color Fault = Hex(0xE0303A);
constexpr Color Bar = Hex(0x15596B);
constexpr Color BarLow = Hex(0x0F4453);
constexpr Color Badge = Hex(0xFFCB3D);
constexpr Color BadgeLow = Hex(0xF4A000);
constexpr Color BadgeCentre = Hex(0xFFF6DB);

// Tile-set cards of the menu.
constexpr Color Junior = Hex(0x3FAF62);
constexpr Color Original = Hex(0x1E8FA6);
constexpr Color Advanced = Hex(0x7A4BB8);

} // namespace Palette
