#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/platform/InputMethod.h"
#include "engine/text/Label.h"

namespace vantor2d {

class TextFieldTTF;

// Asked before a text field changes. An answer of true refuses.
class TextFieldDelegate {
public:
    virtual bool onTextFieldAttachWithIME(TextFieldTTF* field) = 0;
    virtual bool onTextFieldDetachWithIME(TextFieldTTF* field) = 0;
    virtual bool onTextFieldInsertText(TextFieldTTF* field, const char* text, size_t length) = 0;
    virtual bool onTextFieldDeleteBackward(TextFieldTTF* field, const char* text, size_t length) = 0;

protected:
    ~TextFieldDelegate() = default;
};

// A label that receives typed text. getString and setString deal in the real text; the label shows that, a mask for
// it, or the placeholder. Return ends the input, and so does leaving the scene.
class TextFieldTTF : public Label, public InputMethodDelegate {
public:
    // What the user has done. Returned follows the Detached that the return key causes.
    enum class Event : int32_t { Attached, Detached, Inserted, Deleted, Returned };

    using Observer = std::function<void(Event)>;
    // Gives what is to be inserted for a typed line.
    using Filter = std::function<std::string(std::string_view typed)>;

    static constexpr float kCaretWidth = 2;

    TextFieldTTF() : InputMethodDelegate(static_cast<Ref&>(*this)) {}
    bool initWithPlaceHolder(const std::string& placeholder, const std::string& fontName, float fontSize);
    // The placeholder, its colour, the mask and the keyboard options.
    void copyInputSettings(const TextFieldTTF& other);

    const std::string& getString() const override { return inputText_; }
    void setString(const std::string& text) override;
    int getCharCount() const;

    const std::string& getPlaceHolder() const { return placeholder_; }
    void setPlaceHolder(const std::string& text);
    void setPlaceHolderColor(Color4B color) { placeholderColor_ = color; }

    // Shown once for each character while secure entry is on. Only the first character of the text is taken.
    void setMask(const std::string& text);
    bool isSecureTextEntry() const { return keyboard_.flag == InputFlag::Password; }
    KeyboardOptions getKeyboardOptions() const override { return keyboard_; }
    // The flag Password turns secure entry on.
    void setKeyboardOptions(KeyboardOptions options);

    // A bar after the text while the field has the input.
    void setCaretEnabled(bool enabled) { caretEnabled_ = enabled; }
    // Not owned: it must outlive the field, or be taken away.
    void setDelegate(TextFieldDelegate* delegate) { delegate_ = delegate; }
    void setObserver(Observer observer) { observer_ = std::move(observer); }
    void setFilter(Filter filter) { filter_ = std::move(filter); }

    void insertText(const char* text, size_t length) override;
    void deleteBackward() override;

    void onExit() override;
    void draw(Renderer& renderer, const Mat4& transform) override;

protected:
    // Shows other text than the real one, until that changes.
    void showInstead(const std::string& text) { Label::setString(text); }
    // Whether the text can grow by so many bytes.
    bool hasRoomFor(size_t length) const { return inputText_.size() + length <= kMaxInputBytes; }

    bool canAttachWithIME() override { return !delegate_ || !delegate_->onTextFieldAttachWithIME(this); }
    bool canDetachWithIME() override { return !delegate_ || !delegate_->onTextFieldDetachWithIME(this); }
    void didAttachWithIME() override { announce(Event::Attached); }
    void didDetachWithIME() override { announce(Event::Detached); }
    Color4B getLetterColor() const override { return inputText_.empty() ? placeholderColor_ : getTextColor(); }

private:
    // Its mask must fit a label too.
    static constexpr size_t kMaxInputBytes = kMaxTextBytes / 8;

    void show();
    void announce(Event event) const;

    std::string inputText_;
    std::string placeholder_;
    std::string mask_ = "*";
    Color4B placeholderColor_{127, 127, 127, 255};
    KeyboardOptions keyboard_;
    bool caretEnabled_ = false;
    TextFieldDelegate* delegate_ = nullptr;
    Observer observer_;
    Filter filter_;
};

}  // namespace vantor2d
