/*
 * Lets a grid effect, when one is set, draw the node's content; otherwise the content is drawn
 * directly.
 */
#include "engine/scene/NodeGrid.h"

namespace vantor2d {

void NodeGrid::visitContent(Renderer& renderer, const Mat4& transform) {
    const auto drawContent = [&](const Mat4& contentTransform) { Node::visitContent(renderer, contentTransform); };
    // This reference keeps the effect alive if a script replaces it during the drawing.
    if (const RefPtr<GridEffect> grid = grid_) {
        grid->draw(renderer, transform, drawContent);
    } else {
        drawContent(transform);
    }
}

}  // namespace vantor2d
