#pragma once

#include <string>

#include "engine/text/TextFieldTTF.h"
#include "engine/ui/Picture.h"

namespace vantor2d::ui {

class EditBox;

// Hears what the user does in an edit box. The return key ends the editing first.
class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;

    virtual void editBoxEditingDidBegin(EditBox* box) = 0;
    virtual void editBoxEditingDidEnd(EditBox* box) = 0;
    virtual void editBoxTextChanged(EditBox* box, const std::string& text) = 0;
    virtual void editBoxReturn(EditBox* box) = 0;
};

// One line of typing on a nine-slice background. What does not fit is clipped; while it is edited, its end shows.
// A tap starts the editing; return or a touch elsewhere ends it.
class EditBox : public Widget {
public:
    EditBox();
    bool initWithSizeAndBackgroundSprite(Size size, const std::string& background, TextureResType type);

    std::string getDescription() const override { return "EditBox"; }
    Node* getVirtualRenderer() override { return background_.get(); }
    void copyFrom(const EditBox& other);

    const std::string& getText() const { return field_->getString(); }
    void setText(const std::string& text);
    const std::string& getPlaceHolder() const { return field_->getPlaceHolder(); }
    void setPlaceHolder(const std::string& text);

    void setFontName(const std::string& name) { restyle(textFont_.name, name); }
    void setFontSize(int size) { restyle(textFont_.size, size); }
    void setFontColor(Color3B color) { field_->setTextColor({color.r, color.g, color.b, 255}); }
    void setPlaceholderFontName(const std::string& name) { restyle(placeholderFont_.name, name); }
    void setPlaceholderFontSize(int size) { restyle(placeholderFont_.size, size); }
    void setPlaceholderFontColor(Color3B color) { field_->setPlaceHolderColor({color.r, color.g, color.b, 255}); }
    void setTextHorizontalAlignment(TextHAlignment alignment) { field_->setHorizontalAlignment(alignment); }

    // The mode and the flag also filter what is typed, since a host's keyboard may offer every key.
    void setInputMode(InputMode mode) { changeKeyboard(&KeyboardOptions::mode, mode); }
    void setInputFlag(InputFlag flag) { changeKeyboard(&KeyboardOptions::flag, flag); }
    void setReturnType(KeyboardReturnType type) { changeKeyboard(&KeyboardOptions::returnType, type); }
    // In characters. It cuts what is typed or set from then on, unless it is not positive.
    int getMaxLength() const { return maxLength_; }
    void setMaxLength(int length) { maxLength_ = length; }

    // Not owned: it must outlive the box.
    EditBoxDelegate* getDelegate() const { return delegate_; }
    void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }

    bool onTouchBegan(Touch* touch) override;

protected:
    void onTapped() override { field_->attachWithIME(); }
    void onSizeChanged() override;
    RefPtr<Widget> cloneAlone() const override { return copyOf(*this); }

private:
    struct FontChoice {
        std::string name;
        int size = 20;
    };

    template <class T>
    void restyle(T& field, const T& value) {
        field = value;
        layOutText();
    }
    template <class T>
    void changeKeyboard(T KeyboardOptions::*option, T value) {
        KeyboardOptions options = field_->getKeyboardOptions();
        options.*option = value;
        field_->setKeyboardOptions(options);
        layOutText();
    }

    std::string_view limit(std::string_view text) const;
    std::string filter(std::string_view typed) const;
    void layOutText();
    void onFieldEvent(TextFieldTTF::Event event);

    Skin skin_;
    RefPtr<Picture> background_ = makeRef<Picture>();
    RefPtr<Node> window_;
    RefPtr<TextFieldTTF> field_ = makeRef<TextFieldTTF>();
    FontChoice textFont_;
    FontChoice placeholderFont_;
    int maxLength_ = -1;
    EditBoxDelegate* delegate_ = nullptr;
};

}  // namespace vantor2d::ui
