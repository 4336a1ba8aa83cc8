/*
 * Gives the LabelWidget base a Label to show, passes the effect calls straight on to that label,
 * and keeps one flag of its own that says whether the text grows under the finger. A change of
 * look ends in onLookChanged, which sets the label's scale.
 */
#pragma once

#include "engine/ui/LabelWidget.h"

namespace vantor2d::ui {

// A widget that shows text, with effects.
class Text : public LabelWidget {
public:
    Text() : LabelWidget(makeRef<Label>(), kDefaultFontSize) {}

    std::string getDescription() const override { return "Label"; }
    void copyFrom(const Text& other);

    void enableShadow(Color4B color, Size offset, int blurRadius) {
        getLabel().enableShadow(color, offset, blurRadius);
    }
    void enableOutline(Color4B color, int width) { getLabel().enableOutline(color, width); }
    void enableGlow(Color4B color) { getLabel().enableGlow(color); }
    void disableEffect() { getLabel().disableEffect(); }

    // The text grows while it is pressed.
    bool isTouchScaleChangeEnabled() const { return growsWhenPressed_; }
    // Applies at once, even to a text that is being held down.
    void setTouchScaleChangeEnabled(bool enabled);

    static constexpr int kDefaultFontSize = 16;

protected:
    void onLookChanged() override;
    RefPtr<Widget> cloneAlone() const override { return copyOf(*this); }

private:
    bool growsWhenPressed_ = false;
};

}  // namespace vantor2d::ui
