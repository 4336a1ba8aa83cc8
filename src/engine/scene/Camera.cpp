#include "engine/scene/Camera.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/geometric.hpp>

namespace vantor2d {

void Camera::initPerspective(float fieldOfView, float aspectRatio, float nearPlane, float farPlane) {
    // Built from the frustum's edges because glm::perspective asserts on its arguments.
    const float top = nearPlane * std::tan(toRadians(fieldOfView) / 2);
    projection_ = glm::frustum(-top * aspectRatio, top * aspectRatio, -top, top, nearPlane, farPlane);
}

void Camera::initOrthographic(float width, float height, float nearPlane, float farPlane) {
    projection_ = glm::ortho(0.0f, width, 0.0f, height, nearPlane, farPlane);
}

void Camera::lookAt(Vec3 target, Vec3 up) {
    const Vec3 back = getPosition3D() - target;
    const glm::vec3 z = glm::normalize(glm::vec3(back.x, back.y, back.z));
    const glm::vec3 x = glm::normalize(glm::cross(glm::vec3(up.x, up.y, up.z), z));
    const glm::vec3 y = glm::cross(z, x);
    if (!std::isfinite(y.x + y.y + y.z)) return;

    // A node turns about x, then y, then clockwise about z. The first angle is read with the last turn undone.
    const float roll = std::atan2(x.y, x.x);
    const glm::vec3 upright(-std::sin(roll), std::cos(roll), 0);
    setRotation3D({toDegrees(std::atan2(-glm::dot(z, upright), glm::dot(y, upright))),
                   toDegrees(std::atan2(-x.z, std::hypot(x.x, x.y))), -toDegrees(roll)});
}

std::optional<Mat4> Camera::getViewProjection() const {
    if (!projection_ || !isVisible()) return std::nullopt;
    return *projection_ * getWorldToNodeTransform();
}

void Camera::onEnter() {
    scene_ = getScene();
    if (Scene* scene = scene_.get()) scene->addCamera(this);
    Node::onEnter();
}

void Camera::onExit() {
    if (Scene* scene = std::exchange(scene_, nullptr).get()) scene->removeCamera(this);
    Node::onExit();
}

}  // namespace vantor2d
