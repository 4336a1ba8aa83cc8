#pragma once

#include "engine/base/Matrix.h"
#include "engine/platform/NativeViews.h"

namespace vantor2d {
class Renderer;
}

namespace vantor2d::ui {

// Keeps a host's view over the part of the surface where its widget was drawn last, and hides it once the widget is
// no longer drawn. The widget owns it beside the view, and tells it where it draws, every frame and when it leaves.
class ViewPlacer {
public:
    // From the widget's draw. Drawing off screen does not count.
    void drawn(NativeView& view, const Renderer& renderer, Size size, const Mat4& transform);
    // Once a frame, before drawing: a widget that was not drawn in the frame before is hidden or has been left out.
    void checkDrawn(NativeView& view);
    void hide(NativeView& view);

private:
    void send(NativeView& view, const ViewPlacement& placement);

    ViewPlacement sent_;
    bool drawn_ = false;
};

}  // namespace vantor2d::ui
