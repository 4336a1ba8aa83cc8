#pragma once

#include <string>
#include <string_view>

// Measures of UTF-8 text in rows, for the cursor text field. A half-width unit is the room of one ASCII character;
// every longer character takes two.
namespace vantor2dpython {

int _calcCharCount(const char* text);
// How many bytes equal `c`.
int _calcCharCount(const char* text, char c);
// How many bytes follow the last line break.
int _calc_n_position(const char* text);
// The width in half-width units.
int _calcCharNumber(const char* text);
bool _is_chinese(char byte);

std::string_view lastRow(std::string_view text);
// The width of the last row in pixels.
int _calc_char_end_row(const char* text, const std::string& fontName, int fontSize);

// Where the cursor goes for a touch `x` pixels into a row (the first is 1), or -1 when there is no such row. When the
// touch is on a character, `outPos` becomes the offset of the last byte before the cursor.
int _calc_cursor_x(const char* text, int x, int unit, int row, int& outPos);

}  // namespace vantor2dpython
