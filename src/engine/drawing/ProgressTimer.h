#pragma once

#include "engine/sprites/Sprite.h"

namespace vantor2d {

// Shows a share of a sprite's picture, as a growing bar or a clock's sweep. It takes the sprite's size and is anchored
// at its centre. The sprite lends its picture and stays outside the tree.
class ProgressTimer : public Node {
public:
    enum class Type : uint8_t { Radial, Bar };

    static RefPtr<ProgressTimer> create(const RefPtr<Sprite>& sprite) { return makeRef<ProgressTimer>(sprite); }
    explicit ProgressTimer(RefPtr<Sprite> sprite);

    std::string getDescription() const override { return "ProgressTimer Node"; }

    Sprite* getSprite() const { return sprite_.get(); }
    void setType(Type type) { type_ = type; }
    float getPercentage() const { return percentage_; }
    // Held within 0 to 100.
    void setPercentage(float percentage);
    // Where the bar grows from, or the sweep's pivot, from (0, 0) at the bottom left to (1, 1).
    void setMidpoint(Vec2 midpoint);
    // For each axis of a bar, 1 when it grows along it and 0 when it is always whole.
    void setBarChangeRate(Vec2 rate);
    // A sweep starts at the top and runs clockwise unless reversed.
    void setReverseDirection(bool reverse) { reverse_ = reverse; }

    void draw(Renderer& renderer, const Mat4& transform) override;

protected:
    void updateColor() override;

private:
    V3F_C4B_T2F getVertexAt(Vec2 share) const;
    void drawBar(Renderer& renderer, const Mat4& transform) const;
    void drawSweep(Renderer& renderer, const Mat4& transform) const;

    RefPtr<Sprite> sprite_;
    Type type_ = Type::Radial;
    float percentage_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1, 1};
    bool reverse_ = false;
};

}  // namespace vantor2d
