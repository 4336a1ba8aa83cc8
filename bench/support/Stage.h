#pragma once

#include "desktop/OffscreenSurface.h"
#include "engine/base/Shutdown.h"
#include "engine/scene/Director.h"

namespace kestar::bench {

// The director drawing a running scene off screen, for the benchmarks that time the engine's frames. The engine is
// shut down when the stage goes, before the surface that it drew on.
class Stage {
public:
    Stage(int width, int height) : surface_(width, height) {
        const auto view = vantor2d::makeRef<vantor2d::GLView>("bench");
        view->setFrameSize(width, height);
        director_.setOpenGLView(view.get());
        scene_ = vantor2d::makeInitialized<vantor2d::Scene>();
        director_.runWithScene(scene_.get());
    }
    ~Stage() {
        scene_ = nullptr;
        vantor2d::runShutdownSteps();
    }
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    vantor2d::Scene& scene() const { return *scene_; }

    // One frame, drawn to the end.
    void frame() {
        director_.mainLoop(1.0f / 60);
        surface_.finish();
    }

private:
    OffscreenSurface surface_;
    vantor2d::Director& director_ = vantor2d::Director::getInstance();
    vantor2d::RefPtr<vantor2d::Scene> scene_;
};

}  // namespace kestar::bench
