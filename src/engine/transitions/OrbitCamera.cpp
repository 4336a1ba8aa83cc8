/*
 * Tilts and moves the target about its anchor point through an additional transform, worked out
 * from the fraction on each update.
 */
#include "engine/transitions/OrbitCamera.h"

#include <glm/ext/matrix_transform.hpp>

namespace vantor2d {

void OrbitCamera::update(float fraction) {
    Node* target = getTarget();
    if (!target) return;
    const auto [radius, angleZ, angleX] = start_ + change_ * fraction;
    const Vec2 pivot = target->getAnchorPointInPoints();
    const glm::vec3 axis(-std::sin(toRadians(angleX)), std::cos(toRadians(angleX)), 0);
    // The pivot goes to the origin first, so the turn itself does not shift it.
    const Mat4 view = glm::rotate(translation({pivot.x, pivot.y, 1 - radius}), -toRadians(angleZ), axis) *
                      translation({-pivot.x, -pivot.y, 0});
    target->setAdditionalTransform(&view);
}

}  // namespace vantor2d
