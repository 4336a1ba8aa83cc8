#pragma once

#include "engine/render/Material.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Protocols.h"

namespace vantor2d {

// A layer filled with its colour and opacity. It starts as transparent black.
class LayerColor : public Layer, public BlendProtocol {
public:
    bool init() override { return initWithColor({}); }
    // As large as the window.
    bool initWithColor(Color4B color);
    bool initWithColor(Color4B color, float width, float height);
    std::string getDescription() const override { return "LayerColor Node"; }

    void changeWidth(float width) { setContentSize({width, getContentSize().height}); }
    void changeHeight(float height) { setContentSize({getContentSize().width, height}); }
    void changeWidthAndHeight(float width, float height) { setContentSize({width, height}); }

    BlendFunc getBlendFunc() const override { return blend_; }
    void setBlendFunc(BlendFunc blend) override { blend_ = blend; }

    void draw(Renderer& renderer, const Mat4& transform) override;

protected:
    // The colour at a corner, where each coordinate is -1 or 1.
    virtual Color4B getCornerColor(Vec2 corner) const;

private:
    BlendFunc blend_ = kBlendStraightAlpha;
};

// A layer that fades from its start colour, which is the node's own, to its end colour along a vector. It starts as
// opaque black, running from top to bottom.
class LayerGradient : public LayerColor {
public:
    bool init() override { return initWithColor({0, 0, 0, 255}, {0, 0, 0, 255}); }
    bool initWithColor(Color4B start, Color4B end, Vec2 vector = {0, -1});
    std::string getDescription() const override { return "LayerGradient Node"; }

    Color3B getStartColor() const { return getColor(); }
    void setStartColor(Color3B color) { setColor(color); }
    Color3B getEndColor() const { return endColor_; }
    void setEndColor(Color3B color) { endColor_ = color; }
    uint8_t getStartOpacity() const { return startOpacity_; }
    void setStartOpacity(uint8_t opacity) { startOpacity_ = opacity; }
    uint8_t getEndOpacity() const { return endOpacity_; }
    void setEndOpacity(uint8_t opacity) { endOpacity_ = opacity; }
    Vec2 getVector() const { return vector_; }
    void setVector(Vec2 vector) { vector_ = vector; }

    // When on, both colours are reached whatever the direction. When off, only a diagonal reaches them.
    bool isCompressedInterpolation() const { return compressed_; }
    void setCompressedInterpolation(bool compressed) { compressed_ = compressed; }

protected:
    Color4B getCornerColor(Vec2 corner) const override;

private:
    Color3B endColor_;
    uint8_t startOpacity_ = 255;
    uint8_t endOpacity_ = 255;
    Vec2 vector_{0, -1};
    bool compressed_ = true;
};

}  // namespace vantor2d
