#pragma once

#include "engine/ui/Layout.h"

namespace vantor2d::ui {

// The inner container of a plain scroll view. It draws only the widgets that come within half a view of the view,
// so that a frame costs about the same however much lies outside it; other nodes are always drawn. What the widgets
// that are not drawn show to scripts stays as drawing would have left it.
class InnerPanel : public Layout {
protected:
    void visitClipped(Renderer& renderer, const Mat4& transform) override;
    void onArrangementWaiting() override { waiting_ = true; }

private:
    // The list is only borrowed, to save allocating it: drawing may run a script that draws this panel again.
    List shown_;
    // Some layout below may need lining up since the last drawing.
    bool waiting_ = true;
};

}  // namespace vantor2d::ui
