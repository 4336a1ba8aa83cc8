#pragma once

#include <optional>

#include "engine/scene/Scene.h"

namespace vantor2d {

// A further view of the scene it runs in, drawn over the director's own: it looks down its negative z axis and sees the
// nodes whose camera mask shares a bit with its flag. One that is hidden or has no projection sees nothing.
class Camera : public Node {
public:
    std::string getDescription() const override { return "Camera Node"; }

    // The field of view is vertical, in degrees.
    void initPerspective(float fieldOfView, float aspectRatio, float nearPlane, float farPlane);
    // The camera stands at the bottom left corner of what it sees.
    void initOrthographic(float width, float height, float nearPlane, float farPlane);

    // Turns the camera to a point of its parent. Nothing happens when the two directions give no orientation.
    void lookAt(Vec3 target, Vec3 up);

    uint16_t getCameraFlag() const { return flag_; }
    void setCameraFlag(uint16_t flag) { flag_ = flag; }
    std::optional<Mat4> getViewProjection() const;

    void onEnter() override;
    void onExit() override;

private:
    std::optional<Mat4> projection_;
    uint16_t flag_ = kDefaultCameraFlag;
    WeakPtr<Scene> scene_;
};

}  // namespace vantor2d
