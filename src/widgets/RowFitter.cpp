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

    // The Chinese estimate is a whole row height, any other half of one.
    const float edge = pen_->getX();
    const int estimate = _is_chinese(character[0]) ? rules_.rowHeight : rules_.rowHeight / 2;
    const bool fullByEstimate = edge <= rules_.width && rules_.width < edge + static_cast<float>(estimate);
    std::optional<Font::Pen> next(*pen_);
    advance(*next, character);
    const bool passes = next->getX() > rules_.width;

    if (rules_.oneLine) {
        reachedEdge_ = reachedEdge_ || fullByEstimate || passes;
    } else {
        // A character always goes onto an empty row, however narrow the field.
        const bool wraps = rules_.width > 0 && !rowEmpty_ && (fullByEstimate || passes);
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
