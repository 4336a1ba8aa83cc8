#include "widgets/TextRows.h"

#include <algorithm>
#include <cstdint>

#include "engine/base/Geometry.h"
#include "engine/base/Utf8.h"
#include "engine/text/Font.h"
#include "engine/text/FontLibrary.h"

namespace vantor2dpython {

using namespace vantor2d;

namespace {

std::string_view viewOf(const char* text) {
    return text ? text : "";
}

int unitsOf(char firstByte) {
    return _is_chinese(firstByte) ? 2 : 1;
}

size_t findRowStart(std::string_view text, int row) {
    int64_t breaks = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        const bool isBreak = text[at] == '\n';
        if (isBreak) ++breaks;
        if (breaks + 1 == row) return isBreak ? at + 1 : at;
    }
    return std::string_view::npos;
}

}  // namespace

int _calcCharCount(const char* text) {
    return static_cast<int>(utf8::countCharacters(viewOf(text)));
}

int _calcCharCount(const char* text, char c) {
    return static_cast<int>(std::ranges::count(viewOf(text), c));
}

int _calc_n_position(const char* text) {
    return static_cast<int>(lastRow(viewOf(text)).size());
}

int _calcCharNumber(const char* text) {
    int units = 0;
    for (std::string_view rest = viewOf(text); !rest.empty();) units += unitsOf(utf8::takeFirst(rest)[0]);
    return units;
}

bool _is_chinese(char byte) {
    return static_cast<unsigned char>(byte) > 0xBF;
}

std::string_view lastRow(std::string_view text) {
    return text.substr(text.rfind('\n') + 1);
}

int _calc_char_end_row(const char* text, const std::string& fontName, int fontSize) {
    const Font font(FontLibrary::getInstance().find(fontName), static_cast<float>(fontSize));
    return saturate<int>(font.measure(lastRow(viewOf(text))));
}

int _calc_cursor_x(const char* text, int x, int unit, int row, int& outPos) {
    if (!text) return 0;
    const size_t rowStart = findRowStart(text, row);
    if (rowStart == std::string_view::npos) return -1;

    const int64_t step = std::max(unit, 1);
    int64_t left = 0;
    const char* previousEnd = text + rowStart;
    for (std::string_view rest = text + rowStart; !rest.empty() && rest[0] != '\n';) {
        const std::string_view character = utf8::takeFirst(rest);
        const int64_t right = left + unitsOf(character[0]) * step;
        if (left <= x && x <= right) {
            const bool onRightHalf =
                !rest.empty() && _is_chinese(rest[0]) ? x % (2 * step) >= step : x % step >= step / 2;
            outPos = static_cast<int>((onRightHalf ? &character.back() : previousEnd) - text);
            return saturate<int>(static_cast<double>(onRightHalf ? right : left));
        }
        previousEnd = &character.back();
        left = right;
    }
    return saturate<int>(static_cast<double>(left));
}

}  // namespace vantor2dpython
