#pragma once

#include <algorithm>

#include "engine/base/Export.h"
#include "engine/ui/Layout.h"

namespace vantor2d::ui {

// The inner container of a scroll view. It draws a child only when the child has changed since it last drew it, or
// when what the child drew then reaches into the view. So a frame costs about the same however much lies outside the
// view, and what shows, and what scripts read, are as if every child were drawn.
class InnerPanel : public Layout {
public:
    InnerPanel() { watchChildren(); }

protected:
    void visitClipped(Renderer& renderer, const Mat4& transform) override;
    void onChildChanged(Node& child) override;

private:
    // Where a child drew, in the panel's coordinates. A child that leaves is reported as it goes, which takes it out
    // of what is known before that is next read.
    struct Drawn {
        Node* child;
        Rect box;
    };

    // Sorts the children drawn since the last sorting in with the others, by where they start along the panel's
    // length, and leaves out those that have changed since they were sorted.
    void sortDrawn();
    void forgetDrawn();
    bool hasChangedSinceSorting(Node* child) const { return std::ranges::binary_search(changedSinceSorting_, child); }
    float getStart(const Rect& box) const { return vertical_ ? box.getMinY() : box.getMinX(); }
    float getEnd(const Rect& box) const { return vertical_ ? box.getMaxY() : box.getMaxX(); }
    void findShown(const Rect& view, List& shown);

    // The list is only borrowed, to save allocating it: drawing may run a script that draws this panel again.
    List shown_;
    // Sorted by where they start, with the farthest that any of them up to each one reaches.
    std::vector<Drawn> sorted_;
    std::vector<float> reaches_;
    // Drawn since the sorting, which no longer holds for the children that changed since, sorted before that is read.
    // Vectors, so that a frame whose rows change allocates nothing once they have grown.
    std::vector<Drawn> loose_;
    std::vector<Node*> changedSinceSorting_;
    // The children that changed since the last drawing, whose places in loose_ are gone.
    std::vector<Node*> gone_;
    // The children heard of since the last drawing, and where they were, should they be gone.
    std::vector<std::pair<WeakPtr<Node>, Node*>> changed_;
    // Every child counts as changed, as after a drawing that drew them all.
    bool knowsNone_ = true;
    // What the children drew is known for the views with these flags, since what a node draws depends on the view.
    uint16_t drawnFor_ = 0;
    bool vertical_ = true;
};

// On at first. Off, every scroll view draws all its children, which tests compare with.
KESTAR_API void setScrollCullingEnabled(bool enabled);

}  // namespace vantor2d::ui
