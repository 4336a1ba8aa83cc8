#pragma once

#include <string>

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
    TextFieldTTF() : InputMethodDelegate(static_cast<Ref&>(*this)) {}
    bool initWithPlaceHolder(const std::string& placeholder, const std::string& fontName, float fontSize);

    const std::string& getString() const override { return inputText_; }
    void setString(const std::string& text) override;
    int getCharCount() const;

    const std::string& getPlaceHolder() const { return placeholder_; }
    void setPlaceHolder(const std::string& text);
    void setPlaceHolderColor(Color4B color) { placeholderColor_ = color; }

    // Shown once for each character while secure entry is on. Only the first character of the text is taken.
    const std::string& getMask() const { return mask_; }
    void setMask(const std::string& text);
    bool isSecureTextEntry() const { return secure_; }
    void setSecureTextEntry(bool secure);

    // A bar after the text while the field has the input.
    void setCaretEnabled(bool enabled) { caretEnabled_ = enabled; }
    // Not owned: it must outlive the field, or be taken away.
    void setDelegate(TextFieldDelegate* delegate) { delegate_ = delegate; }

    void insertText(const char* text, size_t length) override;
    void deleteBackward() override;

    void onExit() override;
    void draw(Renderer& renderer, const Mat4& transform) override;

protected:
    // Whether the text can grow by so many bytes.
    bool hasRoomFor(size_t length) const { return inputText_.size() + length <= kMaxInputBytes; }

    bool canAttachWithIME() override { return !delegate_ || !delegate_->onTextFieldAttachWithIME(this); }
    bool canDetachWithIME() override { return !delegate_ || !delegate_->onTextFieldDetachWithIME(this); }
    KeyboardOptions getKeyboardOptions() const override;
    Color4B getLetterColor() const override { return inputText_.empty() ? placeholderColor_ : getTextColor(); }

private:
    // Its mask must fit a label too.
    static constexpr size_t kMaxInputBytes = kMaxTextBytes / 8;

    void show();

    std::string inputText_;
    std::string placeholder_;
    std::string mask_ = "*";
    Color4B placeholderColor_{127, 127, 127, 255};
    bool secure_ = false;
    bool caretEnabled_ = false;
    TextFieldDelegate* delegate_ = nullptr;
};

}  // namespace vantor2d
