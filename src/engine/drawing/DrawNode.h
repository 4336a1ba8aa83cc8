#pragma once

#include <vector>

#include "engine/scene/Node.h"

namespace vantor2d {

// Lines and outlines that accumulate, in the node's own coordinates. They fade with the node.
class DrawNode : public Node {
public:
    explicit DrawNode(float lineWidth = 2) : halfWidth_(lineWidth / 2) {}

    std::string getDescription() const override { return "DrawNode"; }

    void drawLine(Vec2 from, Vec2 to, Color4F color);
    void drawRect(Vec2 corner, Vec2 opposite, Color4F color);

    void draw(Renderer& renderer, const Mat4& transform) override;

private:
    float halfWidth_;
    std::vector<V3F_C4B_T2F_Quad> quads_;
};

}  // namespace vantor2d
