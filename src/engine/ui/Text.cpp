/*
 * Makes a text grow under the finger by scaling its label to 1.2; the widget's own size is not
 * worked out anew.
 */
#include "engine/ui/Text.h"

namespace vantor2d::ui {
namespace {

constexpr float kPressedScale = 1.2f;

}  // namespace

void Text::copyFrom(const Text& other) {
    growsWhenPressed_ = other.growsWhenPressed_;
    LabelWidget::copyFrom(other);
}

void Text::setTouchScaleChangeEnabled(bool enabled) {
    growsWhenPressed_ = enabled;
    onLookChanged();
}

void Text::onLookChanged() {
    getLabel().setScale(growsWhenPressed_ && getLook() == Look::Pressed ? kPressedScale : 1);
}

}  // namespace vantor2d::ui
