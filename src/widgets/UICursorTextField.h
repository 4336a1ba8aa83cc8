#pragma once

#include <functional>
#include <string>

#include "engine/scene/Action.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "widgets/UIVXCursorTextField.h"

namespace vantor2dpython {

// A text input of one or more rows, with a picture that blinks at the end of the text. Its text field comes with
// init_obj and its cursor with initMember. Both are ordinary children, which a script can remove: whatever needs one
// that is missing does nothing.
class UICursorTextField : public vantor2d::ui::Layout {
public:
    using Event = std::function<void(vantor2d::Ref*)>;
    using Handler = void (vantor2d::Ref::*)(vantor2d::Ref*);

    static vantor2d::RefPtr<UICursorTextField> create(Node* parent, bool oneLine, vantor2d::Size size,
                                                      vantor2d::Vec2 position, const std::string& placeholder,
                                                      int fontSize, int maxLength, vantor2d::Color3B color,
                                                      bool password, const std::string& passwordStyle,
                                                      vantor2d::TextHAlignment hAlign, vantor2d::TextVAlignment vAlign);
    void init_obj(Node* parent, bool oneLine, vantor2d::Size size, vantor2d::Vec2 position,
                  const std::string& placeholder, int fontSize, int maxLength, vantor2d::Color3B color, bool password,
                  const std::string& passwordStyle, vantor2d::TextHAlignment hAlign, vantor2d::TextVAlignment vAlign);

    // Makes the cursor from a picture, scaled to that height.
    virtual void initMember(const char* file, float height, vantor2d::ui::TextureResType sourceType);
    virtual void initNodes();
    virtual void didNotSelectSelf() { forward(&Field::closeIME); }
    virtual bool pointAtSelfBody(const vantor2d::Vec2& /*point*/) { return false; }
    virtual Node* getValidNode() { return m_pTextField.get(); }
    virtual void setTextFieldAnchorPoint(const vantor2d::Vec2& anchor);
    virtual void setTextFieldPositon(const vantor2d::Vec2& position);
    using Layout::setOpacity;
    virtual void setOpacity(int opacity) { forward(&Field::setOpacity, static_cast<uint8_t>(opacity)); }
    void setColor(vantor2d::Color3B color) override { forward(&Field::setColor, color); }

    void update(float dt) override;
    bool onTouchBegan(vantor2d::Touch* touch) override;
    void onEnter() override;
    void onExit() override;

    // The text

    // Under the rules of typing, character by character, but laid out in one pass.
    void setText(const char* text);
    void clearText() { forward(&Field::clearText); }
    std::string getStringValue() const { return m_pTextField ? m_pTextField.get()->getString() : ""; }

    void setTouchSize(vantor2d::Size size);
    void setOneLine(bool oneLine);
    bool isOneLine() const { return m_bOneLine; }
    void setPlaceHolder(const std::string& text) { forward(&Field::setPlaceHolder, text); }
    void setFontSize(int size);
    void setFontName(const std::string& name) {
        forward(&Field::setFontName, name);
        forward(&Field::refit);
    }
    void setMaxLengthEnable(bool enable) { forward(&Field::setMaxLengthEnable, enable); }
    bool isMaxLengthEnable() const { return forward(&Field::isMaxLengthEnable); }
    void setMaxLength(int length) { forward(&Field::setMaxLength, length); }
    int getMaxLength() const { return forward(&Field::getMaxLength); }
    void setPasswordEnable(bool enable) { forward(&Field::setPasswordEnable, enable); }
    bool isPasswordEnable() const { return forward(&Field::isPasswordEnable); }
    void setPasswordStyleText(const std::string& style) { forward(&Field::setPasswordStyleText, style); }
    void setTextHorizontalAlignment(vantor2d::TextHAlignment h) {
        forward(&Field::setHorizontalAlignment, h);
        forward(&Field::showText);
    }
    void setTextVerticalAlignment(vantor2d::TextVAlignment v);

    // The cursor

    vantor2d::ui::ImageView* getCursor() const { return m_pCursor.get(); }
    void resetCursorPosition();
    // Starts or stops the blinking.
    void setCursorAction(bool on);
    // The point is in the parent's coordinates.
    void setCursorPosition(vantor2d::Vec2 point);
    int getCursorPosInString() const { return m_nCursorPosInString; }
    void setCursorPosInString(int position) { m_nCursorPosInString = position; }

    // Events. Each registration replaces the one before; targets are not owned.

    void addAttachWithIMEEvent(Event event) { m_attachWithIMEEvent = std::move(event); }
    void addDetachWithIMEEvent(Event event) { m_detachWithIMEEvent = std::move(event); }
    void addLengthMaxTipsEvent(const std::function<void()>& event) { forward(&Field::addLengthMaxTipsEvent, event); }
    void addCurCharNumEvent(const std::function<void(int)>& event) { forward(&Field::addCurCharNumEvent, event); }
    void addInsertTextEvent(vantor2d::Ref* target, Handler handler);
    void addDeleteBackwardEvent(vantor2d::Ref* target, Handler handler);

    void attachWithIMEEvent();
    void detachWithIMEEvent();
    void insertTextEvent() { callHandler(m_pInsertTextTarget.lock(), m_pfnInsertText); }
    void deleteBackwardEvent() { callHandler(m_pDeleteBackwardTarget.lock(), m_pfnDeleteBackward); }

    void setAttachWithIME(bool raised) { forward(&Field::setAttachWithIME, raised); }
    bool getAttachWithIME() const { return forward(&Field::getAttachWithIME); }
    void setDetachWithIME(bool raised) { forward(&Field::setDetachWithIME, raised); }
    bool getDetachWithIME() const { return forward(&Field::getDetachWithIME); }
    void setInsertText(bool raised) { forward(&Field::setInsertText, raised); }
    bool getInsertText() const { return forward(&Field::getInsertText); }
    void setDeleteBackward(bool raised) { forward(&Field::setDeleteBackward, raised); }
    bool getDeleteBackward() const { return forward(&Field::getDeleteBackward); }

private:
    using Field = UIVXCursorTextField;

    // Calls a member of the text field. Without one the result is zero.
    template <class Member, class... Args>
    std::invoke_result_t<Member, Field&, const Args&...> forward(Member member, const Args&... args) const {
        const vantor2d::RefPtr<Field> field = m_pTextField.lock();
        if (!field) return std::invoke_result_t<Member, Field&, const Args&...>();
        return std::invoke(member, *field, args...);
    }

    void showCursor(bool shown);
    void callHandler(const vantor2d::RefPtr<vantor2d::Ref>& target, Handler handler);

    vantor2d::Size m_touchSize;
    vantor2d::WeakPtr<vantor2d::Ref> m_pInsertTextTarget;
    vantor2d::WeakPtr<vantor2d::Ref> m_pDeleteBackwardTarget;
    Event m_attachWithIMEEvent;
    Event m_detachWithIMEEvent;
    Handler m_pfnInsertText = nullptr;
    Handler m_pfnDeleteBackward = nullptr;
    vantor2d::WeakPtr<Field> m_pTextField;
    vantor2d::WeakPtr<vantor2d::ui::ImageView> m_pCursor;
    vantor2d::RefPtr<vantor2d::Action> m_pCursorAction;
    bool m_bCursorRunning = false;
    int m_nCursorPosInString = 0;
    bool m_bOneLine = false;
};

}  // namespace vantor2dpython
