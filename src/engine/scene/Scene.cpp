/*
 * Draws a scene once for the director's view and once more for each usable camera. viewingFlags_
 * tells the nodes which view is being drawn, and is put back when the visit ends. Cameras are held
 * weakly, in drawing order.
 */
#include "engine/scene/Scene.h"

#include "engine/base/Guarded.h"
#include "engine/render/RenderScopes.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Director.h"

namespace vantor2d {

Scene::Scene() {
    // The position places the scene's corner, while scaling and turning still happen about its
    // middle.
    setIgnoreAnchorPointForPosition(true);
    Node::setAnchorPoint({0.5f, 0.5f});
}

bool Scene::init() {
    setContentSize(Director::getInstance().getWinSize());
    return true;
}

void Scene::visit(Renderer& renderer, const Mat4& parentTransform) {
    // A scene within a scene is plain content to the outer one's cameras.
    static bool throughCamera = false;
    if (throughCamera) return Node::visit(renderer, parentTransform);

    struct Restore {
        ~Restore() { viewingFlags_ = flags; }
        uint16_t flags;
    } const restore{std::exchange(viewingFlags_, kDefaultCameraFlag)};
    // throughCamera is not yet set here, so a scene nested in this one still draws its own
    // cameras' views during this pass.
    Node::visit(renderer, parentTransform);

    const ScopedFlag inCameras(throughCamera);
    // NOLINTNEXTLINE(modernize-loop-convert): drawing may run a script, which may change the list.
    for (size_t index = 0; index < cameras_.size(); ++index) {
        const Camera* camera = cameras_[index].get();
        const std::optional<Mat4> viewProjection = camera ? camera->getViewProjection() : std::nullopt;
        // A camera that is gone, or that has no view to offer, is skipped.
        if (!viewProjection) continue;
        const ViewScope view(renderer, *viewProjection);
        // Depths left by the previous view would otherwise hide parts of this one.
        renderer.clearDepth();
        viewingFlags_ = camera->getCameraFlag();
        Node::visit(renderer, parentTransform);
    }
}

void Scene::addCamera(Camera* camera) {
    // Removing first keeps a camera from being listed twice and moves it to the end: adding A to
    // A, B gives B, A.
    removeCamera(camera);
    cameras_.emplace_back(camera);
}

void Scene::removeCamera(const Camera* camera) {
    // Entries whose camera is gone are dropped along the way.
    std::erase_if(cameras_, [camera](const WeakPtr<Camera>& each) { return !each || each.get() == camera; });
}

}  // namespace vantor2d
