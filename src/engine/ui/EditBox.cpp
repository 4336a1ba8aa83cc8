/*
 * Wraps a text field in a widget with a background, and clips the field to a padded window. What
 * is typed passes through filter, which applies the input mode, the capitals and the length limit
 * before the field takes it. What then happens in the field comes back through onFieldEvent, which
 * lays the text out and tells the delegate. Both callbacks hold the box weakly.
 */
#include "engine/ui/EditBox.h"

#include <algorithm>

#include "engine/base/Utf8.h"
#include "engine/render/RenderScopes.h"

namespace vantor2d::ui {
namespace {

constexpr float kPadding = 5;

// Clips what is below it to its bounds.
class Window : public Node {
public:
    // The window stands between the box and the field, so it has to pass colour and opacity on for
    // them to reach the text.
    Window() {
        setCascadeColorEnabled(true);
        setCascadeOpacityEnabled(true);
    }

protected:
    void visitContent(Renderer& renderer, const Mat4& transform) override {
        const ScissorScope clip(renderer, {{}, getContentSize()}, transform);
        Node::visitContent(renderer, transform);
    }
};

bool isOneOf(char byte, std::string_view set) {
    return set.find(byte) != std::string_view::npos;
}

// Judges one byte by the text before it. A minus fits a number only at the start, and after "1.5"
// a second point is refused.
bool allows(InputMode mode, std::string_view before, char byte) {
    const bool fitsInteger = (byte >= '0' && byte <= '9') || (byte == '-' && before.empty());
    switch (mode) {
        case InputMode::Numeric: return fitsInteger;
        case InputMode::Decimal: return fitsInteger || (byte == '.' && !isOneOf('.', before));
        case InputMode::PhoneNumber: return fitsInteger || isOneOf(byte, "+-*#() ");
        case InputMode::EmailAddress:
        case InputMode::Url: return byte != ' ';
        default: return true;
    }
}

bool wantsCapital(InputFlag flag, std::string_view before) {
    const size_t lastWritten = before.find_last_not_of(' ');
    const bool startsWord = before.empty() || before.back() == ' ';
    // After "Hi. " the last written character is the full stop, so a sentence starts, but after
    // "Hi." it does not, as no space follows. Text of nothing but spaces also counts as a start,
    // and that test comes first, so npos is not used as an index.
    const bool startsSentence =
        startsWord && (lastWritten == std::string_view::npos || isOneOf(before[lastWritten], ".!?"));
    return flag == InputFlag::InitialCapsAllCharacters || (flag == InputFlag::InitialCapsWord && startsWord) ||
           (flag == InputFlag::InitialCapsSentence && startsSentence);
}

// Only ASCII letters change, whatever the locale.
char applyCase(InputFlag flag, std::string_view before, char byte) {
    constexpr int kToLower = 'a' - 'A';
    if (byte >= 'a' && byte <= 'z' && wantsCapital(flag, before)) return static_cast<char>(byte - kToLower);
    if (byte >= 'A' && byte <= 'Z' && flag == InputFlag::LowercaseAllCharacters)
        return static_cast<char>(byte + kToLower);
    return byte;
}

}  // namespace

EditBox::EditBox() : window_(makeRef<Window>()) {
    background_->setScale9Enabled(true);
    addPart(background_, -2);
    addPart(window_, -1);
    window_->addChild(field_);

    field_->setAnchorPoint({0, 0});
    field_->setWrapEnabled(false);
    field_->setVerticalAlignment(TextVAlignment::Center);
    field_->setCaretEnabled(true);
    field_->setKeyboardOptions({InputMode::SingleLine});
    // The input method holds the field, which can so outlive this widget.
    field_->setFilter([self = WeakPtr(this)](std::string_view typed) { return self ? self.get()->filter(typed) : ""; });
    field_->setObserver([self = WeakPtr(this)](TextFieldTTF::Event event) {
        // The lock keeps the box alive through the event, even if the delegate drops the last
        // other reference to it.
        if (const RefPtr<EditBox> box = self.lock()) box->onFieldEvent(event);
    });
}

bool EditBox::initWithSizeAndBackgroundSprite(Size size, const std::string& background, TextureResType type) {
    skin_.load(background, type);
    setTouchEnabled(true);
    setContentSize(size);
    return true;
}

// The delegate is not taken over, so a copy reports to no one until it is given its own.
void EditBox::copyFrom(const EditBox& other) {
    skin_ = other.skin_;
    textFont_ = other.textFont_;
    placeholderFont_ = other.placeholderFont_;
    maxLength_ = other.maxLength_;
    field_->setStyle(other.field_->getStyle());
    field_->copyInputSettings(*other.field_);
    field_->setString(other.getText());
    Widget::copyFrom(other);
}

// Applies the length limit but not the mode or the capitals, which filter sees to for typed text.
void EditBox::setText(const std::string& text) {
    field_->setString(std::string(limit(text)));
    layOutText();
}

void EditBox::setPlaceHolder(const std::string& text) {
    field_->setPlaceHolder(text);
    layOutText();
}

bool EditBox::onTouchBegan(Touch* touch) {
    const bool hit = Widget::onTouchBegan(touch);
    // A touch that misses the box ends the editing.
    if (!hit) field_->detachWithIME();
    return hit;
}

void EditBox::onSizeChanged() {
    const Size size = getContentSize();
    background_->show(skin_);
    background_->cover(size);

    // A box 200 wide leaves 190 for the text. One narrower than 10 gets 0 and not a negative
    // width.
    const Size room{std::max(size.width - 2 * kPadding, 0.0f), size.height};
    window_->setPosition({kPadding, 0});
    // The extra width keeps a caret after the last character from being clipped.
    window_->setContentSize({room.width + TextFieldTTF::kCaretWidth, room.height});
    field_->setDimensions(room);
    layOutText();
}

std::string_view EditBox::limit(std::string_view text) const {
    return maxLength_ > 0 ? utf8::prefix(text, maxLength_) : text;
}

std::string EditBox::filter(std::string_view typed) const {
    const KeyboardOptions keyboard = field_->getKeyboardOptions();
    // Builds the whole text, as each byte is judged by what comes before it, including bytes just
    // accepted. With "1.5" in decimal mode, typing ".2" adds "2".
    std::string text = getText();
    for (const char byte : typed) {
        if (allows(keyboard.mode, text, byte)) text += applyCase(keyboard.flag, text, byte);
    }
    const std::string_view kept = limit(text);
    // Returns just the added part. If the text is already longer than the limit, say 5 bytes with
    // 3 kept, min gives 3 and the result is empty, where substr(5) would throw.
    return std::string(kept.substr(std::min(getText().size(), kept.size())));
}

void EditBox::layOutText() {
    const FontChoice& font = getText().empty() ? placeholderFont_ : textFont_;
    if (font.name != field_->getFontName()) field_->setFontName(font.name);
    field_->setFontSize(static_cast<float>(font.size));

    const bool showsEnd = field_->isAttachedWithIME() && !getText().empty();
    // While editing, the end of the text is in view: 250 of text in 190 of room puts the field at
    // -60. Otherwise the start is. The font is set first because the width depends on it.
    field_->setPositionX(showsEnd ? field_->getDimensions().width - field_->getContentSize().width : 0);
}

void EditBox::onFieldEvent(TextFieldTTF::Event event) {
    // Comes before the delegate, which may set the text itself and so lay it out again.
    layOutText();
    if (!delegate_) return;
    switch (event) {
        case TextFieldTTF::Event::Attached: return delegate_->editBoxEditingDidBegin(this);
        case TextFieldTTF::Event::Detached: return delegate_->editBoxEditingDidEnd(this);
        case TextFieldTTF::Event::Inserted:
        case TextFieldTTF::Event::Deleted: return delegate_->editBoxTextChanged(this, std::string(getText()));
        case TextFieldTTF::Event::Returned: return delegate_->editBoxReturn(this);
    }
}

}  // namespace vantor2d::ui
