/*
 * Passes text settings to a label and keeps the sizes of label and widget in step. The label's
 * size is the widget's natural size, so a setter changes the label first and then calls
 * updateSize; onSizeChanged in turn fits the label to the size that results.
 */
#include "engine/ui/LabelWidget.h"

#include "engine/base/Utf8.h"

namespace vantor2d::ui {

LabelWidget::LabelWidget(RefPtr<Label> label, float fontSize) : label_(std::move(label)) {
    label_->setFontSize(fontSize);
    addPart(label_, -1);
}

void LabelWidget::copyFrom(const LabelWidget& other) {
    textArea_ = other.textArea_;
    label_->setStyle(other.label_->getStyle());
    label_->setString(other.getString());
    Widget::copyFrom(other);
}

void LabelWidget::setString(const std::string& text) {
    label_->setString(text);
    updateSize();
}

int LabelWidget::getStringLength() const {
    return static_cast<int>(utf8::countCharacters(getString()));
}

void LabelWidget::setFontName(const std::string& name) {
    label_->setFontName(name);
    updateSize();
}

void LabelWidget::setFontSize(float size) {
    label_->setFontSize(size);
    updateSize();
}

void LabelWidget::setTextAreaSize(Size size) {
    textArea_ = size;
    label_->setDimensions(size);
    if (isIgnoreContentAdaptWithSize()) {
        updateSize();
    } else {
        setContentSize(size);
    }
}

void LabelWidget::onSizeChanged() {
    // A requested size of zero counts as none, so the text area limits the label here too.
    const bool followsLabel = isIgnoreContentAdaptWithSize() || getRequestedSize() == Size();
    const Size size = getContentSize();
    // Read before the label's dimensions change, to tell whether they alter its size. With the
    // same text area again, nothing differs and the updates stop.
    const Size before = getNaturalSize();
    label_->setDimensions(followsLabel ? textArea_ : size);
    label_->setPosition({size.width / 2, size.height / 2});
    // The label was still fitted to the widget when its size was asked for.
    if (followsLabel && getNaturalSize() != before) updateSize();
}

}  // namespace vantor2d::ui
