#pragma once

#include "engine/ui/Picture.h"

namespace vantor2d::ui {

// A widget that shows one image.
class ImageView : public PictureWidget {
public:
    std::string getDescription() const override { return "ImageView"; }
    void copyFrom(const ImageView& other);

    void loadTexture(const std::string& name, TextureResType type = TextureResType::Local);
    // The part of the texture that shows, from its top left.
    void setTextureRect(const Rect& rect);
    void setCapInsets(const Rect& capInsets);

protected:
    Size getNaturalSize() const override { return skin_.getSize(); }
    void onSizeChanged() override;
    RefPtr<Widget> cloneAlone() const override { return copyOf(*this); }

private:
    Skin skin_;
};

}  // namespace vantor2d::ui
