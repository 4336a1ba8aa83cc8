#pragma once

#include "engine/ui/Picture.h"

namespace vantor2d::ui {

// An image that is filled from the left to a percentage. It starts full.
class LoadingBar : public PictureWidget {
public:
    std::string getDescription() const override { return "LoadingBar"; }
    void copyFrom(const LoadingBar& other);

    void loadTexture(const std::string& name, TextureResType type = TextureResType::Local);
    float getPercent() const { return percent_; }
    // Kept within 0 and 100.
    void setPercent(float percent);

protected:
    Size getNaturalSize() const override { return skin_.getSize(); }
    void onSizeChanged() override;
    RefPtr<Widget> cloneAlone() const override { return copyOf(*this); }

private:
    Skin skin_;
    float percent_ = 100;
};

}  // namespace vantor2d::ui
