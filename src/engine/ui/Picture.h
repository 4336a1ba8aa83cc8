#pragma once

#include <array>

#include "engine/sprites/Scale9Sprite.h"
#include "engine/ui/Widget.h"

namespace vantor2d::ui {

// One of a widget's images.
struct Skin {
    // An empty name leaves it without an image. So does a missing file or frame, whose name is logged.
    void load(const std::string& name, TextureResType type);
    Size getSize() const { return geometry.originalSize; }

    RefPtr<Texture2D> texture;
    FrameGeometry geometry;
    Rect capInsets;
};

// An image for each look of a widget.
class SkinSet {
public:
    Skin& operator[](Widget::Look look) { return skins_.at(static_cast<size_t>(look)); }
    const Skin& operator[](Widget::Look look) const { return skins_.at(static_cast<size_t>(look)); }

private:
    std::array<Skin, 3> skins_;
};

// The part of a widget that shows a skin. It starts with nine-slice drawing off.
class Picture : public Scale9Sprite {
public:
    Picture() { setScale9Enabled(false); }

    // Takes the skin's size.
    void show(const Skin& skin);
    // The normal skin stands in for a missing one, in grey for the disabled look.
    void show(const SkinSet& skins, Widget::Look look);
    // Covers the left `share` of a widget of that size. A nine-slice picture narrows; any other is cut off.
    void cover(Size size, float share = 1);

    void draw(Renderer& renderer, const Mat4& transform) override;

private:
    float share_ = 1;
    bool standsInForDisabled_ = false;
};

// A widget that one picture covers.
class PictureWidget : public Widget {
public:
    Node* getVirtualRenderer() override { return picture_.get(); }
    void copyFrom(const PictureWidget& other);

    // While it is on, the widget takes the size asked for.
    bool isScale9Enabled() const { return picture_->isScale9Enabled(); }
    void setScale9Enabled(bool enabled);

protected:
    PictureWidget();
    Picture& getPicture() const { return *picture_; }

private:
    RefPtr<Picture> picture_ = makeRef<Picture>();
    bool tookNaturalSize_ = true;
};

}  // namespace vantor2d::ui
