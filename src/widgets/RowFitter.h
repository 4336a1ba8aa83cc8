#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/text/Font.h"

namespace vantor2dpython {

// Lays text into the rows of a cursor text field one character at a time, as typing does, and tells where the field is
// full. A row wraps before a character that would pass its width as measured. Only the growing row is measured, so a
// long text takes one pass. Widths are those of what the field shows: the mask, in password mode.
class RowFitter {
public:
    struct Rules {
        vantor2d::Font font;
        float width = 0;
        // No limit when 0.
        int maxRows = 0;
        bool oneLine = false;
        // Shown once for each byte in place of the text, unless it is 0.
        char mask = 0;
    };

    enum class Fit { Taken, Skipped, Full };

    // Goes on after `text`.
    RowFitter(Rules rules, std::string_view text);
    RowFitter(const RowFitter&) = delete;
    RowFitter& operator=(const RowFitter&) = delete;

    // Appends one character to the text, after a line break when its row has no room for it. Full when that would take
    // a row more than the field holds; a line break in one line is skipped.
    Fit take(std::string_view character, std::string& text);

private:
    void startRow();
    void advance(vantor2d::Font::Pen& pen, std::string_view character) const;

    Rules rules_;
    int breaks_ = 0;
    bool rowEmpty_ = true;
    std::optional<vantor2d::Font::Pen> pen_;
};

}  // namespace vantor2dpython
