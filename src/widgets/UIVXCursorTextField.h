#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/text/TextFieldTTF.h"
#include "widgets/RowFitter.h"

namespace vantor2dpython {

class UICursorTextField;

// The child of a UICursorTextField that holds its text. It limits the length and the rows, breaks rows itself, masks
// passwords, and moves its owner's cursor to the end of the text after each change.
class UIVXCursorTextField : public vantor2d::TextFieldTTF, public vantor2d::TextFieldDelegate {
public:
    // Autoreleased.
    static UIVXCursorTextField* create(const std::string& placeholder, const std::string& fontName, float fontSize);

    void onEnter() override { setDelegate(this); }

    // What is typed, as one piece: the maximum length is checked once, before it.
    void insertText(const char* text, size_t len) override;
    void deleteBackward() override;
    // Replaces the text as if it were typed character by character, in one pass.
    void setText(std::string_view text);
    void clearText();
    void setPasswordText(const char* text);
    // Shows the mask, when there is to be one, slides one line as far as it must, and moves the cursor after it.
    void showText();
    // The size, the font or the cursor has changed: a field that was full may have room again, and one line may slide
    // otherwise.
    void refit();
    // Reports the character count of `text` when it lies on that side of the present one.
    void CountCurCharNum(bool increasing, const char* text);

    void openIME() { attachWithIME(); }
    void closeIME() { detachWithIME(); }

    // These only raise the flags below, on which the owner acts in its next update.
    bool onTextFieldAttachWithIME(TextFieldTTF* field) override;
    bool onTextFieldDetachWithIME(TextFieldTTF* field) override;
    bool onTextFieldInsertText(TextFieldTTF* field, const char* text, size_t len) override;
    bool onTextFieldDeleteBackward(TextFieldTTF* field, const char* text, size_t len) override;

    void setAttachWithIME(bool raised) { m_bAttachWithIME = raised; }
    bool getAttachWithIME() const { return m_bAttachWithIME; }
    void setDetachWithIME(bool raised) { m_bDetachWithIME = raised; }
    bool getDetachWithIME() const { return m_bDetachWithIME; }
    void setInsertText(bool raised) { m_bInsertText = raised; }
    bool getInsertText() const { return m_bInsertText; }
    void setDeleteBackward(bool raised) { m_bDeleteBackward = raised; }
    bool getDeleteBackward() const { return m_bDeleteBackward; }

    void setMaxLengthEnable(bool enable) { m_bMaxLengthEnable = enable; }
    bool isMaxLengthEnable() const { return m_bMaxLengthEnable; }
    void setMaxLength(int length) { m_nMaxLength = length; }
    int getMaxLength() const { return m_nMaxLength; }

    // Takes effect at the next change of the text.
    void setPasswordEnable(bool enable) { m_bPasswordEnable = enable; }
    bool isPasswordEnable() const { return m_bPasswordEnable; }
    // Anything but one visible ASCII character is ignored.
    void setPasswordStyleText(std::string_view style);

    void setWidget(UICursorTextField* widget);
    void setCursorAlignInc(float y) { m_fCursorAlignInc = y; }
    float getCursorAlignInc() const { return m_fCursorAlignInc; }

    // The font size in whole pixels, and at least 1.
    int getRowHeight() const;
    // The top of the cursor after the last character of a text, in the owner's coordinates.
    vantor2d::Vec2 getEndOf(const std::string& text) const;
    // Where the cursor goes after what is shown: the text or its mask.
    vantor2d::Vec2 getCursorEnd() const;

    void addLengthMaxTipsEvent(std::function<void()> event) { m_lengthMaxTipsEvent = std::move(event); }
    void addCurCharNumEvent(std::function<void(int)> event) { m_curCharNumEvent = std::move(event); }

protected:
    vantor2d::KeyboardOptions getKeyboardOptions() const override;
    void visitContent(vantor2d::Renderer& renderer, const vantor2d::Mat4& transform) override;

private:
    bool isOneLine() const;
    bool isAtMaxLength() const { return isAtMaxLength(getCharCount()); }
    bool isAtMaxLength(int count) const { return m_bMaxLengthEnable && count >= m_nMaxLength; }
    RowFitter::Rules getRules() const;
    // Appends one character, unless the field is full or becomes so.
    void fit(RowFitter& fitter, std::string_view character, std::string& text);
    std::string maskOf(std::string_view text) const;
    // The text itself, or its mask in password mode.
    std::string shownOf(std::string_view text) const;
    // Where the cursor goes after a text as the field shows it.
    vantor2d::Vec2 cursorAfter(const std::string& shown) const;
    // How far one line may reach from the field's left side.
    float getLineRoom() const;
    void slideLine();
    void moveCursor(vantor2d::Vec2 position) const;
    template <class... Args>
    void report(std::function<void(Args...)> event, Args... args);

    bool m_bMaxLengthEnable = false;
    int m_nMaxLength = 0;
    bool m_bPasswordEnable = false;
    std::string m_sPasswordStyleText = "*";
    bool m_bAttachWithIME = false;
    bool m_bDetachWithIME = false;
    bool m_bInsertText = false;
    bool m_bDeleteBackward = false;
    vantor2d::WeakPtr<UICursorTextField> m_pWidget;
    // The y of the cursor's top while the text has one row.
    float m_fCursorAlignInc = 0;
    std::function<void()> m_lengthMaxTipsEvent;
    std::function<void(int)> m_curCharNumEvent;
    bool reporting_ = false;
    // A character did not fit: until something is deleted, none goes in, so the text is always a prefix of what came.
    bool m_bFull = false;
};

}  // namespace vantor2dpython
