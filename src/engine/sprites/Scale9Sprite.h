#pragma once

#include <cstdint>

#include "engine/sprites/Sprite.h"

namespace vantor2d::ui {

// A sprite cut into nine parts, whose corners keep their size while the rest stretches to the content size. Where the
// content size is too small for them, they shrink.
class Scale9Sprite : public Sprite {
public:
    enum class State : int32_t { Normal, Gray };

    std::string getDescription() const override { return "Scale9Sprite"; }

    // Each sets the picture, the content size and the insets. An empty rectangle stands for the whole texture. A file
    // that does not load leaves the sprite empty; a missing texture or frame changes nothing.
    bool initWithFile(const std::string& filename, const Rect& rect = {}, const Rect& capInsets = {});
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Rect& capInsets);
    bool initWithSpriteFrameName(const std::string& name, const Rect& capInsets = {});
    // The same as initWithTexture with the batch's texture.
    bool initWithBatchNode(SpriteBatchNode* batch, const Rect& rect, bool rotated, const Rect& capInsets);

    // A new sprite of the same picture. Null when there is none.
    RefPtr<Scale9Sprite> resizableSpriteWithCapInsets(const Rect& capInsets) const;

    Size getOriginalSize() const { return getGeometry().originalSize; }
    Size getPreferredSize() const { return getContentSize(); }
    void setPreferredSize(Size size) { setContentSize(size); }

    // The middle part, from the top left of the untrimmed picture. All zero stands for the middle third.
    const Rect& getCapInsets() const { return capInsets_; }
    void setCapInsets(const Rect& capInsets) { capInsets_ = capInsets; }
    float getInsetLeft() const { return getMiddle().getMinX(); }
    void setInsetLeft(float inset);
    float getInsetTop() const { return getMiddle().getMinY(); }
    void setInsetTop(float inset);
    float getInsetRight() const { return getOriginalSize().width - getMiddle().getMaxX(); }
    void setInsetRight(float inset);
    float getInsetBottom() const { return getOriginalSize().height - getMiddle().getMaxY(); }
    void setInsetBottom(float inset);

    // While it is off, the picture stretches as a whole.
    bool isScale9Enabled() const { return scale9Enabled_; }
    void setScale9Enabled(bool enabled) { scale9Enabled_ = enabled; }

    State getState() const { return getMaterial().program == getGrayProgram() ? State::Gray : State::Normal; }
    // A number that names no state counts as Normal.
    void setState(State state) { setGLProgram(state == State::Gray ? getGrayProgram() : nullptr); }

    void draw(Renderer& renderer, const Mat4& transform) override;

private:
    Rect getMiddle() const;
    void setInsets(float left, float top, float right, float bottom);

    Rect capInsets_;
    bool scale9Enabled_ = true;
};

}  // namespace vantor2d::ui
