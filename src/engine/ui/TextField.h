#pragma once

#include <functional>
#include <string>

#include "engine/text/TextFieldTTF.h"
#include "engine/ui/LabelWidget.h"

namespace vantor2d::ui {

// A widget that takes one line of typing. A tap opens the keyboard; return or a touch elsewhere closes it.
class TextField : public LabelWidget {
public:
    enum class EventType : int { AttachWithIME = 0, DetachWithIME = 1, InsertText = 2, DeleteBackward = 3 };

    using EventCallback = std::function<void(Widget*, EventType)>;

    TextField();

    std::string getDescription() const override { return "TextField"; }
    void copyFrom(const TextField& other);

    // Replaces the one before. It hears what the user does, after it is done.
    void addEventListener(EventCallback callback) { eventCallback_ = std::move(callback); }

    void setString(const std::string& text) override;
    void setPlaceHolder(const std::string& text);

    // In characters. The limit cuts what is typed or set from then on.
    int getMaxLength() const { return maxLength_; }
    void setMaxLength(int length) { maxLength_ = length; }
    bool isMaxLengthEnabled() const { return maxLengthEnabled_; }
    void setMaxLengthEnabled(bool enabled) { maxLengthEnabled_ = enabled; }

    bool isPasswordEnabled() const { return getField().isSecureTextEntry(); }
    void setPasswordEnabled(bool enabled);
    void setPasswordStyleText(const std::string& text);

    // While it is enabled the touch area, laid around the anchor, is hit in place of the text.
    Size getTouchSize() const { return touchSize_; }
    void setTouchSize(Size size) { touchSize_ = size; }
    void setTouchAreaEnabled(bool enabled) { touchAreaEnabled_ = enabled; }

    bool hitTest(Vec2 point) const override;
    bool onTouchBegan(Touch* touch) override;

protected:
    void onTapped() override { getField().attachWithIME(); }
    RefPtr<Widget> cloneAlone() const override { return copyOf(*this); }

private:
    TextFieldTTF& getField() const { return static_cast<TextFieldTTF&>(getLabel()); }
    std::string limit(std::string_view text, int charactersBefore) const;
    void onFieldEvent(TextFieldTTF::Event event);

    int maxLength_ = 0;
    bool maxLengthEnabled_ = false;
    bool touchAreaEnabled_ = false;
    Size touchSize_;
    EventCallback eventCallback_;
};

}  // namespace vantor2d::ui
