#pragma once

#include "engine/scene/LayerColor.h"
#include "engine/ui/Picture.h"

namespace vantor2d::ui {

// A panel: a widget with a background that can clip its children and line them up. It is anchored at its bottom left.
class Layout : public Widget {
public:
    // Any other number places nothing, like Absolute.
    enum class Type : int { Absolute = 0, Vertical = 1, Horizontal = 2 };
    // Any other number paints nothing, like None.
    enum class BackGroundColorType : int { None = 0, Solid = 1, Gradient = 2 };

    Layout();
    std::string getDescription() const override { return "Layout"; }
    void copyFrom(const Layout& other);

    // The image is centred at its own size; a nine-slice one covers the panel.
    void setBackGroundImage(const std::string& name, TextureResType type = TextureResType::Local);
    void removeBackGroundImage() { setBackGroundImage(""); }
    Size getBackGroundImageTextureSize() const { return background_.skin.getSize(); }
    void setBackGroundImageScale9Enabled(bool enabled) { changeBackground(background_.scale9, enabled); }
    void setBackGroundImageCapInsets(const Rect& capInsets) { changeBackground(background_.skin.capInsets, capInsets); }

    void setBackGroundColorType(BackGroundColorType type) { changeBackground(background_.colorType, type); }
    void setBackGroundColor(Color3B color) { changeBackground(background_.color, color); }
    void setBackGroundGradient(Color3B start, Color3B end) { changeBackground(background_.gradient, {start, end}); }
    void setBackGroundColorOpacity(uint8_t opacity) { changeBackground(background_.opacity, opacity); }
    // From the start colour to the end colour; downwards at first.
    void setBackGroundColorVector(Vec2 vector) { changeBackground(background_.vector, vector); }

    bool isClippingEnabled() const { return clipping_; }
    void setClippingEnabled(bool enabled) { clipping_ = enabled; }

    // The widgets among the children are lined up from the top left, by their unscaled sizes, before the next drawing.
    virtual Type getLayoutType() const { return type_; }
    virtual void setLayoutType(Type type);
    virtual void requestArrangement() {
        arranged_ = false;
        reportChange();
    }

    using Widget::addChild;
    void addChild(Node* child, int zOrder, int tag) override;
    void removeChild(Node* child, bool cleanup = true) override;

protected:
    // Puts a node's top left corner there.
    static void place(Node& node, Vec2 topLeft);

    void arrangeIfNeeded();
    virtual void arrangeChildren();
    // What visitContent does inside the clip.
    virtual void visitClipped(Renderer& renderer, const Mat4& transform) { Widget::visitContent(renderer, transform); }

    void visitContent(Renderer& renderer, const Mat4& transform) override;
    void onSizeChanged() override;
    void onChildResized() override { requestArrangement(); }
    void onChildReordered() override { requestArrangement(); }
    bool clipsChildren() const override { return clipping_; }
    RefPtr<Widget> cloneAlone() const override { return copyOf(*this); }

private:
    struct Background {
        Skin skin;
        bool scale9 = false;
        BackGroundColorType colorType = BackGroundColorType::None;
        Color3B color{255, 255, 255};
        std::pair<Color3B, Color3B> gradient{color, color};
        uint8_t opacity = 255;
        Vec2 vector{0, -1};
    };

    // A setting that the parts cannot follow, because the tree refuses them, is not kept.
    template <class T>
    void changeBackground(T& field, T value) {
        const Background before = background_;
        field = value;
        try {
            updateBackground();
        } catch (...) {
            background_ = before;
            throw;
        }
    }
    template <class Part>
    bool keepPartIf(bool needed, RefPtr<Part>& part, int zOrder);
    void updateBackground();

    Background background_;
    RefPtr<LayerGradient> fill_;
    RefPtr<Picture> image_;
    Type type_ = Type::Absolute;
    bool clipping_ = false;
    bool arranged_ = true;
};

}  // namespace vantor2d::ui
