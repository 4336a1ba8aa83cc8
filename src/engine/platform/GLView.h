#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace vantor2d {

// How the design resolution is fitted into a frame of another shape.
enum class ResolutionPolicy : uint32_t {
    ExactFit = 0,     // stretched
    NoBorder = 1,     // cropped
    ShowAll = 2,      // between black bars
    FixedHeight = 3,  // the design width follows the frame
    FixedWidth = 4,   // the design height follows the frame
};

struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
    int multisamplingCount = 0;
};

// The drawing surface: its frame in pixels, and the design resolution in points that the game is laid out for.
// It only keeps the numbers; the director, which owns it, applies them to every frame.
class GLView : public Ref {
public:
    explicit GLView(std::string name) : name_(std::move(name)) {}

    // What the host's GL context should have.
    static const GLContextAttrs& getGLContextAttrs();
    static void setGLContextAttrs(const GLContextAttrs& attributes);

    const std::string& getViewName() const { return name_; }
    void setViewName(std::string name) { name_ = std::move(name); }

    // The three setters ignore a size that is not positive and finite, and an unknown policy.
    Size getFrameSize() const { return frameSize_; }
    void setFrameSize(float width, float height);
    // Surface pixels per frame pixel.
    void setFrameZoomFactor(float zoom);
    float getFrameZoomFactor() const { return zoom_; }
    // The frame size until one is set.
    Size getDesignResolutionSize() const { return designSize_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    ResolutionPolicy getResolutionPolicy() const { return policy_; }

    // The part of the design resolution that is not cropped.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    // It lasts until the frame size or the design resolution changes.
    void setViewPortInPoints(float x, float y, float width, float height) { viewport_ = {{x, y}, {width, height}}; }
    Rect getViewPortInPoints() const { return viewport_; }
    // Frames are drawn only inside the scissor rectangle. An empty one switches that off.
    void setScissorInPoints(float x, float y, float width, float height) { scissor_ = {{x, y}, {width, height}}; }
    Rect getScissorRect() const { return scissor_; }
    bool isScissorEnabled() const { return scissor_.size.width > 0 && scissor_.size.height > 0; }

    // Frame pixels per point.
    Vec2 getScale() const { return scale_; }
    // From points to surface pixels, both from the bottom left.
    Rect convertToPixels(const Rect& points) const;
    // From frame pixels to points, both from the top left.
    Vec2 convertToViewPoint(Vec2 framePixel) const;

private:
    void layOut();

    std::string name_;
    Size frameSize_;
    float zoom_ = 1;
    std::optional<Size> requestedSize_;
    ResolutionPolicy policy_ = ResolutionPolicy::ExactFit;
    Size designSize_;
    Vec2 scale_{1, 1};
    // Where the design resolution's corner lies in the frame.
    Vec2 margin_;
    Rect viewport_;
    Rect scissor_;
};

}  // namespace vantor2d
