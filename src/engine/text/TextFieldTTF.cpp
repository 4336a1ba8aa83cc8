/*
 * Keeps the typed text apart from the text that the label beneath lays out. Typed input passes the
 * filter, the size limit and the delegate, in that order, and then goes through setString to show,
 * which picks what the label displays. The observer is told last, once the field has its new
 * state.
 */
#include "engine/text/TextFieldTTF.h"

#include <stdexcept>

#include "engine/base/Utf8.h"
#include "engine/render/Renderer.h"

namespace vantor2d {

bool TextFieldTTF::initWithPlaceHolder(const std::string& placeholder, const std::string& fontName, float fontSize) {
    setStyle({fontName, fontSize});
    setPlaceHolder(placeholder);
    return true;
}

void TextFieldTTF::copyInputSettings(const TextFieldTTF& other) {
    placeholder_ = other.placeholder_;
    placeholderColor_ = other.placeholderColor_;
    mask_ = other.mask_;
    // Last, since it shows the placeholder and the mask set above.
    setKeyboardOptions(other.keyboard_);
}

void TextFieldTTF::setString(const std::string& text) {
    // At most 32768 characters, so even a mask of four bytes makes 131072, half of what a label
    // takes.
    if (text.size() > kMaxInputBytes) throw std::length_error("The text is too long for a text field");
    inputText_ = text;
    show();
}

int TextFieldTTF::getCharCount() const {
    return static_cast<int>(utf8::countCharacters(inputText_));
}

void TextFieldTTF::setPlaceHolder(const std::string& text) {
    if (text.size() > kMaxTextBytes) throw std::length_error("The placeholder is too long for a text field");
    placeholder_ = text;
    if (inputText_.empty()) show();
}

void TextFieldTTF::setMask(const std::string& text) {
    if (text.empty()) return;
    std::string_view rest = text;
    mask_ = utf8::takeFirst(rest);
    show();
}

void TextFieldTTF::setKeyboardOptions(KeyboardOptions options) {
    keyboard_ = options;
    show();
}

void TextFieldTTF::insertText(const char* text, size_t length) {
    const std::string_view typed(text, length);
    const std::string_view line = typed.substr(0, typed.find('\n'));
    const auto isAllowed = [this](std::string_view piece) {
        return !delegate_ || !delegate_->onTextFieldInsertText(this, piece.data(), piece.size());
    };
    // When "ab", a newline and "cd" arrive together, only "ab" is inserted and "cd" is dropped.
    // The room is checked after the filter, which may lengthen the text, and a piece that does not
    // fit is left out whole.
    const std::string piece = filter_ ? filter_(line) : std::string(line);
    if (!piece.empty() && hasRoomFor(piece.size()) && isAllowed(piece)) {
        setString(inputText_ + piece);
        announce(Event::Inserted);
    }
    if (line.size() < typed.size() && isAllowed("\n") && detachWithIME()) announce(Event::Returned);
}

void TextFieldTTF::deleteBackward() {
    if (inputText_.empty()) return;
    const std::string kept(utf8::withoutLast(inputText_));
    const std::string last = inputText_.substr(kept.size());
    if (delegate_ && delegate_->onTextFieldDeleteBackward(this, last.data(), last.size())) return;
    setString(kept);
    announce(Event::Deleted);
}

void TextFieldTTF::onExit() {
    Label::onExit();
    detachWithIME();
}

void TextFieldTTF::draw(Renderer& renderer, const Mat4& transform) {
    Label::draw(renderer, transform);
    if (!caretEnabled_ || !isAttachedWithIME()) return;
    // Without input the label shows the placeholder, and the caret stands before it.
    const Rect place = inputText_.empty() ? getTextStart() : getTextEnd();
    Color4B color = getTextColor();
    color.a = getDisplayedOpacity();
    renderer.drawSolidRect({place.origin, {kCaretWidth, place.size.height}}, color, transform);
}

void TextFieldTTF::announce(Event event) const {
    // Calls a copy, because the observer may set another one, which would destroy the function
    // while it runs.
    if (const Observer observer = observer_) observer(event);
}

void TextFieldTTF::show() {
    // Label::setString is named in full below, since this class's own would store the mask or the
    // placeholder as input and call show again.
    if (inputText_.empty() || !isSecureTextEntry()) {
        Label::setString(inputText_.empty() ? placeholder_ : inputText_);
        return;
    }
    std::string masked;
    for (int count = getCharCount(); count > 0; --count) masked += mask_;
    Label::setString(masked);
}

}  // namespace vantor2d
