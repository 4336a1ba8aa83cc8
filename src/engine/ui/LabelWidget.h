#pragma once

#include <string>

#include "engine/text/Label.h"
#include "engine/ui/Widget.h"

namespace vantor2d::ui {

// What Text and TextField share: a widget as large as its label. Given a size of its own, it wraps and aligns the
// text within that.
class LabelWidget : public Widget {
public:
    Node* getVirtualRenderer() override { return label_.get(); }
    void copyFrom(const LabelWidget& other);

    const std::string& getString() const { return label_->getString(); }
    virtual void setString(const std::string& text);
    // In characters.
    int getStringLength() const;

    void setFontName(const std::string& name);
    void setFontSize(float size);
    // A side that is not positive follows the text.
    Size getTextAreaSize() const { return label_->getDimensions(); }
    void setTextAreaSize(Size size);
    Color4B getTextColor() const { return label_->getTextColor(); }
    void setTextColor(Color4B color) { label_->setTextColor(color); }
    void setTextHorizontalAlignment(TextHAlignment alignment) { label_->setHorizontalAlignment(alignment); }
    void setTextVerticalAlignment(TextVAlignment alignment) { label_->setVerticalAlignment(alignment); }

protected:
    LabelWidget(RefPtr<Label> label, float fontSize);

    Label& getLabel() const { return *label_; }
    Size getNaturalSize() const override { return label_->getContentSize(); }
    void onSizeChanged() override;

private:
    RefPtr<Label> label_;
    Size textArea_;
};

}  // namespace vantor2d::ui
