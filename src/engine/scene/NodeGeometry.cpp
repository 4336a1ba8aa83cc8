/*
 * Builds a node's matrix from its position, rotation, scale, skew and anchor point, and converts
 * points between the node's space and the world's. The matrix is cached in transform_, and
 * transformDirty_ marks it as out of date. World conversions multiply the matrices up the chain of
 * parents, and the way back inverts that product.
 */
#include <glm/matrix.hpp>

#include "engine/base/Angles.h"
#include "engine/base/Lanes.h"
#include "engine/scene/Node.h"
#include "engine/scene/Touch.h"

namespace vantor2d {
namespace {

// Turns two axes within the plane they span, the first towards the second.
void turn(Lanes& first, Lanes& second, float degrees) {
    const auto [sine, cosine] = sineCosine(degrees);
    // The new first axis waits in a temporary, because the second is still computed from the old
    // one. At 90 degrees the first becomes the second, and the second becomes the negated first.
    const Lanes turned = first * cosine + second * sine;
    second = second * cosine - first * sine;
    first = turned;
}

}  // namespace

void Node::setPosition3D(Vec3 position) {
    setPositionZ(position.z);
    setPosition({position.x, position.y});
}

void Node::setRotation3D(Vec3 degrees) {
    tilt_ = {degrees.x, degrees.y};
    setRotation(degrees.z);
}

Vec2 Node::getAnchorPointInPoints() const {
    const Size size = getContentSize();
    return {anchorPoint_.x * size.width, anchorPoint_.y * size.height};
}

Rect Node::getBoundingBox() const {
    const Size size = getContentSize();
    return transformRect(getNodeToParentTransform(), {{}, size});
}

void Node::setAdditionalTransform(const Mat4* transform) {
    // The matrix is copied, so the caller's may go away afterwards. Null removes the additional
    // transform.
    additionalTransform_ = transform ? std::make_unique<Mat4>(*transform) : nullptr;
    transformDirty_ = true;
    reportChange();
}

// About its anchor point, the content is skewed, scaled, turned about x, y and z, and then moved to the position.
// Every node that moves pays for this each frame, so the common arithmetic runs in vector registers.
void Node::computeTransform() const {
    const Vec2 anchor = getAnchorPointInPoints();

    const auto [sine, cosine] = sineCosine(rotationSkew_.y);
    // These are the node's axes as seen by its parent. Positive angles turn clockwise where y
    // points up: at 90 degrees x becomes (0, -1) and y becomes (1, 0).
    Lanes x{cosine, -sine, 0, 0};
    Lanes y{sine, cosine, 0, 0};
    Lanes z{0, 0, 1, 0};
    // Unequal angles turn the two axes apart, which slants the content. Equal ones, the plain
    // rotation, need only one sine and cosine.
    if (rotationSkew_.x != rotationSkew_.y) {
        const auto [sineX, cosineX] = sineCosine(rotationSkew_.x);
        y = Lanes{sineX, cosineX, 0, 0};
    }
    if (tilt_ != Vec2()) [[unlikely]] {
        // The axes are turned in the reverse of the order in which a point is turned, so y comes
        // before x here. The second turn uses the z axis that the first has already moved.
        turn(z, x, tilt_.y);
        turn(y, z, tilt_.x);
    }
    Lanes xLanes = x * (scale_.x * mirror_.x);
    Lanes yLanes = y * (scale_.y * mirror_.y);
    const Lanes zLanes = z * scale_.z;
    if (skew_ != Vec2()) [[unlikely]] {
        // Both skews start from the unskewed axes. Without this copy, the y axis would pick up an
        // x axis that already contains part of y.
        const Lanes upright = xLanes;
        xLanes += yLanes * std::tan(toRadians(skew_.y));
        yLanes += upright * std::tan(toRadians(skew_.x));
    }

    // The anchor point stays the centre of scaling and turning even when the position ignores it.
    // With a size of 100 by 50, an anchor of (0.5, 0.5), a position of (0, 0) and a scale of 2,
    // the pivot is (50, 25) and the origin lands at (-50, -25).
    const Vec2 pivot = ignoreAnchorPoint_ ? getPosition() + anchor : getPosition();
    const Lanes place = Lanes{pivot.x, pivot.y, position_.z, 1} - xLanes * anchor.x - yLanes * anchor.y;
    transform_ = {std::bit_cast<glm::vec4>(xLanes), std::bit_cast<glm::vec4>(yLanes), std::bit_cast<glm::vec4>(zLanes),
                  std::bit_cast<glm::vec4>(place)};
    // Multiplied on the right, the additional transform acts on the content before the node's own
    // does.
    if (additionalTransform_) transform_ *= *additionalTransform_;
    transformDirty_ = false;
}

void Node::updateTransform() {
    getNodeToParentTransform();
    forEachBelow([](Node& node) { node.updateTransform(); });
}

Mat4 Node::getNodeToWorldTransform() const {
    Mat4 transform = getNodeToParentTransform();
    for (const Node* above = getParent(); above; above = above->getParent()) {
        // Each ancestor goes on the left, so that the node's own transform applies first and the
        // root's last.
        transform = above->getNodeToParentTransform() * transform;
    }
    return transform;
}

Mat4 Node::getWorldToNodeTransform() const {
    return glm::inverse(getNodeToWorldTransform());
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return transformPoint(getWorldToNodeTransform(), worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return transformPoint(getNodeToWorldTransform(), nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(Vec2 worldPoint) const {
    // Measures from the anchor point instead of the content's origin: in a 100 by 50 node anchored
    // at its middle, (50, 25) becomes (0, 0).
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(Vec2 nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(Touch* touch) const {
    return convertToNodeSpace(touch->getLocation());
}

Vec2 Node::convertTouchToNodeSpaceAR(Touch* touch) const {
    return convertToNodeSpaceAR(touch->getLocation());
}

}  // namespace vantor2d
