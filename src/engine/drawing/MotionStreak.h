#pragma once

#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/Protocols.h"

namespace vantor2d {

// A fading ribbon along the way that the node's position has taken in its parent. The texture's width lies across
// the ribbon and its bottom row at the head. Without a texture it is a plain node.
class MotionStreak : public Node, public TextureProtocol {
public:
    // A point lasts `fade` seconds, and the next is laid `minSegment` further on; a negative one means a fifth of the
    // stroke. False, with nothing changed, when the file does not load.
    bool initWithFade(float fade, float minSegment, float stroke, Color3B color, const std::string& file);
    std::string getDescription() const override { return "MotionStreak Node"; }

    void reset() { points_.clear(); }

    Texture2D* getTexture() const override { return texture_.get(); }
    void setTexture(Texture2D* texture) override { texture_ = texture; }
    BlendFunc getBlendFunc() const override { return blend_; }
    void setBlendFunc(BlendFunc blend) override { blend_ = blend; }

    void setPosition(Vec2 position) override;
    void onEnter() override;
    void update(float delta) override;
    void visit(Renderer& renderer, const Mat4& parentTransform) override;
    void draw(Renderer& renderer, const Mat4& transform) override;

private:
    struct Point {
        Vec2 position;
        float age = 0;
    };

    Vec2 getHalfStrokeAt(size_t index) const;
    Color4B getColorAt(size_t index) const;

    // Oldest first.
    std::vector<Point> points_;
    RefPtr<Texture2D> texture_;
    BlendFunc blend_ = kBlendStraightAlpha;
    Mat4 parentTransform_ = kIdentity;
    float fade_ = 0;
    float minSegment_ = 0;
    float stroke_ = 0;
    // No ribbon leads from the origin to where the node is first put.
    bool placed_ = false;
};

}  // namespace vantor2d
