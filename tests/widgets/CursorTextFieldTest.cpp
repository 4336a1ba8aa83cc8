/*
 * Checks how a multi-line text field turns a touched point into a cursor. The free functions from
 * TextRows are tried first, with plain numbers for the width of a unit and the row. The widget
 * test then goes the whole way from a point to the cursor's place and its index in the string.
 */
#include <gtest/gtest.h>

#include "widgets/TextRows.h"
#include "widgets/UICursorTextField.h"

namespace vantor2dpython {
namespace {

using namespace vantor2d;

TEST(TextRows, CountsBytesAndUnits) {
    EXPECT_EQ(_calc_n_position("ab\ncde"), 3);
    EXPECT_EQ(_calc_n_position("ab"), 2);
    // An ASCII letter counts as one unit and a Chinese character as two. A character cut off after
    // its lead byte, as in the next line, still counts as two.
    EXPECT_EQ(_calcCharNumber("a中"), 3);
    EXPECT_EQ(_calcCharNumber("a\xF0\x9F"), 3);
    EXPECT_EQ(_calcCharNumber(nullptr), 0);
}

TEST(TextRows, PutsTheCursorAtTheNearerEdgeOfTheTouchedCharacter) {
    // No case yields this index, so finding it afterwards shows that the argument was left alone.
    constexpr int kUntouched = 99;
    struct Case {
        const char* text;
        int x, unit, row, cursorX, position;
    };
    // The position is the index of the last byte before the cursor, or 0 at the start of a row. In
    // abc with a unit of 10, the letter b spans 10 to 20, so 15 goes to its right edge and 14 to
    // its left. The first Chinese character spans 0 to 20 and ends at byte 2. A missing or empty
    // row gives -1, and a unit of 0 works like 1.
    const Case cases[] = {
        {"abc", 15, 10, 1, 20, 1},
        {"abc", 14, 10, 1, 10, 0},
        {"abc", 99, 10, 1, 30, kUntouched},
        {"中文", 9, 10, 1, 0, 0},
        {"中文", 11, 10, 1, 20, 2},
        {"ab\ncd", 16, 10, 2, 20, 4},
        {"ab\ncd", 0, 10, 3, -1, kUntouched},
        {"\nab", 0, 10, 1, -1, kUntouched},
        {"", 0, 10, 1, -1, kUntouched},
        {"abc", 2, 0, 1, 2, 1},
        {"a\xE4", 25, 10, 1, 30, 1},
    };
    for (const Case& each : cases) {
        int position = kUntouched;
        EXPECT_EQ(_calc_cursor_x(each.text, each.x, each.unit, each.row, position), each.cursorX) << each.text;
        EXPECT_EQ(position, each.position) << each.text;
    }
}

TEST(CursorTextField, PlacesItsCursorByAlignmentAndByPoint) {
    const auto widget = UICursorTextField::create(nullptr, false, {300, 60}, {10, 100}, "", 20, 0, {}, false, "*",
                                                  TextHAlignment::Left, TextVAlignment::Top);
    widget->initMember("", 20, ui::TextureResType::Local);
    // With a height of 60 and a font size of 20, the empty field's cursor stands at 60, at (60 +
    // 20) / 2 = 40, or at 20.
    for (const auto& [alignment, top] :
         {std::pair{TextVAlignment::Top, 60.0f}, {TextVAlignment::Center, 40.0f}, {TextVAlignment::Bottom, 20.0f}}) {
        widget->setTextVerticalAlignment(alignment);
        widget->clearText();
        EXPECT_EQ(widget->getCursor()->getPosition(), (Vec2{0, top}));
    }

    widget->setText("ab\ncde");
    // The field stands at 10, 100, so the touch is 16 to the right and 25 down. That is the second
    // row of height 20, and at 10 a unit the nearer edge is 20, behind the d at index 4.
    widget->setCursorPosition({26, 75});
    EXPECT_EQ(widget->getCursor()->getPosition(), (Vec2{20, -40}));
    EXPECT_EQ(widget->getCursorPosInString(), 4);

    // A font size of 0 must still give a usable row and unit; both act as 1 here.
    widget->setFontSize(0);
    widget->setCursorPosition({11, 100});
    EXPECT_EQ(widget->getCursor()->getPosition(), (Vec2{1, -1}));
    drainAutoreleasePool();
}

}  // namespace
}  // namespace vantor2dpython
