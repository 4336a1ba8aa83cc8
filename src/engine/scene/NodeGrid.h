#pragma once

#include <functional>

#include "engine/scene/Node.h"

namespace vantor2d {

// Distorts what a grid node shows. The node owns it.
class GridEffect : public Ref {
public:
    // `drawContent` draws the node's content, undistorted, under the transform it is given.
    virtual void draw(Renderer& renderer, const Mat4& transform,
                      const std::function<void(const Mat4&)>& drawContent) = 0;
};

// A node whose content a grid effect can distort.
class NodeGrid : public Node {
public:
    std::string getDescription() const override { return "NodeGrid"; }

    // The area that effects cover. An empty one, the default, stands for the whole window.
    const Rect& getGridRect() const { return gridRect_; }
    void setGridRect(const Rect& rect) { gridRect_ = rect; }

    GridEffect* getGrid() const { return grid_.get(); }
    void setGrid(RefPtr<GridEffect> grid) { grid_ = std::move(grid); }

protected:
    void visitContent(Renderer& renderer, const Mat4& transform) override;

private:
    Rect gridRect_;
    RefPtr<GridEffect> grid_;
};

}  // namespace vantor2d
