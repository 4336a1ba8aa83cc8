#pragma once

#include "engine/ui/Picture.h"

namespace vantor2d::ui {

// A bar, filled from the left up to a ball that a finger drags to set a percentage.
class Slider : public PictureWidget {
public:
    using Callback = std::function<void(Widget*)>;

    Slider();
    std::string getDescription() const override { return "Slider"; }
    void copyFrom(const Slider& other);

    void loadBarTexture(const std::string& name, TextureResType type = TextureResType::Local);
    void loadProgressBarTexture(const std::string& name, TextureResType type = TextureResType::Local);
    void loadSlidBallTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                              TextureResType type = TextureResType::Local);

    int getPercent() const { return percent_; }
    // Kept within 0 and 100. The listener does not hear of it.
    void setPercent(int percent);
    // How much a ball without a pressed image grows under the finger.
    float getZoomScale() const { return zoomScale_; }
    void setZoomScale(float scale) { zoomScale_ = scale; }

    // Hears of every percentage that a finger sets, as it comes down and as it moves. Replaces the one before.
    void addEventListener(Callback callback) { callback_ = std::move(callback); }

    bool hitTest(Vec2 point) const override;
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;

protected:
    Size getNaturalSize() const override { return barSkin_.getSize(); }
    void onSizeChanged() override;
    void onLookChanged() override { onSizeChanged(); }
    RefPtr<Widget> cloneAlone() const override { return copyOf(*this); }
    // No list takes a touch away from a slider.
    float measureDrag(Vec2 /*from*/, Vec2 /*to*/) const override { return isPressed() ? INFINITY : 0; }

private:
    void follow(const Touch& touch);

    Skin barSkin_;
    Skin progressSkin_;
    SkinSet ballSkins_;
    RefPtr<Picture> progress_ = makeRef<Picture>();
    RefPtr<Picture> ball_ = makeRef<Picture>();
    int percent_ = 0;
    float zoomScale_ = 0.1f;
    Callback callback_;
};

}  // namespace vantor2d::ui
