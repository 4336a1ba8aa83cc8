#include "engine/ui/InnerPanel.h"

#include <utility>

#include "engine/render/Renderer.h"

namespace vantor2d::ui {

void InnerPanel::visitClipped(Renderer& renderer, const Mat4& transform) {
    const std::optional<Rect> view = renderer.getVisibleRect(transform);
    if (!view) return Layout::visitClipped(renderer, transform);

    // What hangs over the edge of a widget by up to half the view's length still shows.
    const Vec2 reach{view->size.width / 2, view->size.height / 2};
    const Rect near{view->origin - reach, view->size * 2};
    const bool arranges = std::exchange(waiting_, false);

    sortAllChildren();
    List shown = std::move(shown_);
    for (const RefPtr<Node>& child : getChildren()) {
        if (child->getBoundingBox().intersectsRect(near) || !refCast<Widget>(child.get())) {
            shown.push_back(child);
        } else if (arranges) {
            arrangeUndrawn(*child);
        }
    }
    visitWithChildren(shown, renderer, transform);
    shown.clear();
    shown_ = std::move(shown);
}

}  // namespace vantor2d::ui
