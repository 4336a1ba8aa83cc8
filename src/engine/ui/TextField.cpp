/*
 * Joins a TextFieldTTF, which does the typing, to a widget. What is typed passes a filter that
 * cuts it to the length limit, and the field's events come back through an observer that updates
 * the size and then tells the listener. A tap attaches the input method, and a touch that the
 * widget does not accept detaches it.
 */
#include "engine/ui/TextField.h"

#include <algorithm>

#include "engine/base/Utf8.h"

namespace vantor2d::ui {
namespace {

constexpr float kDefaultFontSize = 20;

}  // namespace

TextField::TextField() : LabelWidget(makeRef<TextFieldTTF>(), kDefaultFontSize) {
    setTouchEnabled(true);
    TextFieldTTF& field = getField();
    field.setCaretEnabled(true);
    field.setKeyboardOptions({InputMode::SingleLine});
    // The input method holds the field, which can so outlive this widget.
    field.setFilter([self = WeakPtr(this)](std::string_view typed) {
        // Counts the characters already in the field, so that typing gets just the room that is
        // left.
        return self ? self.get()->limit(typed, self.get()->getStringLength()) : "";
    });
    field.setObserver([self = WeakPtr(this)](TextFieldTTF::Event event) {
        if (self) self.get()->onFieldEvent(event);
    });
}

void TextField::copyFrom(const TextField& other) {
    maxLength_ = other.maxLength_;
    maxLengthEnabled_ = other.maxLengthEnabled_;
    touchAreaEnabled_ = other.touchAreaEnabled_;
    touchSize_ = other.touchSize_;
    getField().copyInputSettings(other.getField());
    LabelWidget::copyFrom(other);
}

void TextField::setString(const std::string& text) {
    // The new text replaces the old one, so no characters count as already there.
    LabelWidget::setString(limit(text, 0));
}

void TextField::setPlaceHolder(const std::string& text) {
    getField().setPlaceHolder(text);
    updateSize();
}

void TextField::setPasswordEnabled(bool enabled) {
    getField().setKeyboardOptions({InputMode::SingleLine, enabled ? InputFlag::Password : InputFlag::None});
    updateSize();
}

void TextField::setPasswordStyleText(const std::string& text) {
    getField().setMask(text);
    updateSize();
}

bool TextField::hitTest(Vec2 point) const {
    if (!touchAreaEnabled_) return Widget::hitTest(point);
    const Vec2 anchor = getAnchorPoint();
    // Points are measured from the anchor here: an area of 200 by 50 with the anchor at 0.5, 0.5
    // starts at -100, -25.
    const Rect area{{-touchSize_.width * anchor.x, -touchSize_.height * anchor.y}, touchSize_};
    return area.containsPoint(convertToNodeSpaceAR(point));
}

bool TextField::onTouchBegan(Touch* touch) {
    const bool hit = Widget::onTouchBegan(touch);
    if (!hit) getField().detachWithIME();
    return hit;
}

std::string TextField::limit(std::string_view text, int charactersBefore) const {
    if (!maxLengthEnabled_) return std::string(text);
    // With a limit of 10 and 7 characters present, 3 more pass. With 12 present the maximum is 12,
    // so 0 pass and the count never turns negative.
    return std::string(utf8::prefix(text, std::max(maxLength_, charactersBefore) - charactersBefore));
}

void TextField::onFieldEvent(TextFieldTTF::Event event) {
    // Done before the listener runs, so that it finds the size that fits the new text.
    updateSize();
    switch (event) {
        case TextFieldTTF::Event::Attached: return notify(eventCallback_, EventType::AttachWithIME);
        case TextFieldTTF::Event::Detached: return notify(eventCallback_, EventType::DetachWithIME);
        case TextFieldTTF::Event::Inserted: return notify(eventCallback_, EventType::InsertText);
        case TextFieldTTF::Event::Deleted: return notify(eventCallback_, EventType::DeleteBackward);
        case TextFieldTTF::Event::Returned: return;
    }
}

}  // namespace vantor2d::ui
