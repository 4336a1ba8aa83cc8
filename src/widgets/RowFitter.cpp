#include "widgets/RowFitter.h"

#include <algorithm>

#include "engine/base/Utf8.h"
#include "widgets/TextRows.h"

namespace vantor2dpython {

using namespace vantor2d;

RowFitter::RowFitter(Rules rules, std::string_view text) : rules_(std::move(rules)) {
    breaks_ = static_cast<int>(std::ranges::count(text, '\n'));
    startRow();
    for (std::string_view row = lastRow(text); !row.empty();) {
        advance(*pen_, utf8::takeFirst(row));
        rowEmpty_ = false;
    }
}

RowFitter::Fit RowFitter::take(std::string_view character, std::string& text) {
    const bool limited = rules_.maxRows != 0;
    if (character == "\n") {
        if (rules_.oneLine) return Fit::Skipped;
        // A line break opens a row as much as a wrap does.
        if (limited && breaks_ + 1 >= rules_.maxRows) return Fit::Full;
        text += character;
        ++breaks_;
        startRow();
        return Fit::Taken;
    }

    std::optional<Font::Pen> next(*pen_);
    advance(*next, character);
    // One line takes every character, and slides; a row that the character would pass wraps before it, unless it is
    // empty, however narrow the field.
    if (!rules_.oneLine) {
        const bool wraps = rules_.width > 0 && !rowEmpty_ && next->getX() > rules_.width;
        if (limited && breaks_ + (wraps ? 1 : 0) >= rules_.maxRows) return Fit::Full;
        if (wraps) {
            text += '\n';
            ++breaks_;
            startRow();
            next.emplace(*pen_);
            advance(*next, character);
        }
    }
    text += character;
    pen_.emplace(*next);
    rowEmpty_ = false;
    return Fit::Taken;
}

void RowFitter::startRow() {
    pen_.emplace(rules_.font);
    rowEmpty_ = true;
}

void RowFitter::advance(Font::Pen& pen, std::string_view character) const {
    if (rules_.mask == 0) {
        pen.advance(utf8::decode(character));
        return;
    }
    for (size_t byte = 0; byte < character.size(); ++byte) pen.advance(static_cast<unsigned char>(rules_.mask));
}

}  // namespace vantor2dpython
