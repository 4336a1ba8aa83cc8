#include "engine/ui/InnerPanel.h"

#include <algorithm>
#include <glm/matrix.hpp>

#include "engine/render/Renderer.h"

namespace vantor2d::ui {
namespace {

bool cullingEnabled = true;

// Past this many children drawn since the sorting, besides a share of those sorted, they are sorted again.
constexpr size_t kLooseChildren = 16;

bool isFlat(const Mat4& transform) {
    return transform[0].z == 0 && transform[1].z == 0 && transform[3].z == 0;
}

void sortUnique(std::vector<Node*>& nodes) {
    std::ranges::sort(nodes);
    nodes.erase(std::ranges::unique(nodes).begin(), nodes.end());
}

}  // namespace

void setScrollCullingEnabled(bool enabled) {
    cullingEnabled = enabled;
}

// A panel that is not drawn while its children come and go forgets them all once they would take more room.
void InnerPanel::onChildChanged(Node& child) {
    if (changed_.size() > kLooseChildren + 2 * getChildrenCount()) return forgetDrawn();
    changed_.emplace_back(&child, &child);
}

void InnerPanel::forgetDrawn() {
    knowsNone_ = true;
    changed_.clear();
    sorted_.clear();
    reaches_.clear();
    loose_.clear();
    changedSinceSorting_.clear();
}

void InnerPanel::sortDrawn() {
    std::erase_if(sorted_, [this](const Drawn& drawn) { return hasChangedSinceSorting(drawn.child); });
    sorted_.insert(sorted_.end(), loose_.begin(), loose_.end());
    loose_.clear();
    changedSinceSorting_.clear();
    std::ranges::sort(sorted_, {}, [this](const Drawn& drawn) { return getStart(drawn.box); });
    reaches_.clear();
    float reach = -INFINITY;
    for (const Drawn& drawn : sorted_) {
        reach = std::max(reach, getEnd(drawn.box));
        reaches_.push_back(reach);
    }
}

// The children that changed since the last drawing, and those that drew in the view when they were last drawn, in
// drawing order.
void InnerPanel::findShown(const Rect& view, List& shown) {
    gone_.clear();
    for (const auto& [child, was] : changed_) {
        Node* node = child.get();
        const bool stays = node && node->getParent() == this;
        // Drawn since, as it may be when a change is reported while the panel draws.
        if (stays && !hasReportedChange(*node)) continue;
        gone_.push_back(was);
        if (stays && std::ranges::find(getParts(), node, &RefPtr<Node>::get) == getParts().end()) {
            shown.emplace_back(node);
        }
    }
    changed_.clear();
    sortUnique(gone_);
    std::erase_if(loose_, [this](const Drawn& drawn) { return std::ranges::binary_search(gone_, drawn.child); });
    changedSinceSorting_.insert(changedSinceSorting_.end(), gone_.begin(), gone_.end());
    sortUnique(changedSinceSorting_);
    const auto from = std::ranges::lower_bound(reaches_, getStart(view)) - reaches_.begin();
    const auto to = std::ranges::upper_bound(sorted_, getEnd(view), {},
                                             [this](const Drawn& drawn) { return getStart(drawn.box); }) -
                    sorted_.begin();
    for (auto index = from; index < to; ++index) {
        const Drawn& drawn = sorted_[index];
        if (drawn.box.intersectsRect(view) && !hasChangedSinceSorting(drawn.child)) {
            shown.emplace_back(drawn.child);
        }
    }
    for (const Drawn& drawn : loose_) {
        if (drawn.box.intersectsRect(view)) shown.emplace_back(drawn.child);
    }
    std::ranges::sort(shown, {}, &Node::getDrawRank);
    shown.erase(std::unique(shown.begin(), shown.end()), shown.end());
}

// A child that has changed is drawn, and what it draws is recorded: a drawing leaves the state of the nodes that it
// reaches as it would be after any number of drawings, so a child that has not changed since and draws nowhere in the
// view would draw no pixel and change nothing.
void InnerPanel::visitClipped(Renderer& renderer, const Mat4& transform) {
    // A scroll view clips what scrolls, so a recording of where its row draws needs only what shows.
    const auto* scroller = refCast<Layout>(getParent());
    const bool clipped = scroller && scroller->isClippingEnabled();
    const std::optional<Rect> view = !cullingEnabled || !isFlat(transform) ? std::nullopt
                                     : clipped                             ? renderer.getVisibleRectInClip(transform)
                                                                           : renderer.getVisibleRect(transform);
    const bool vertical = getContentSize().height >= getContentSize().width;
    if (!view) {
        forgetDrawn();
        return Layout::visitClipped(renderer, transform);
    }
    if (vertical != vertical_ || getViewingFlags() != drawnFor_) {
        forgetDrawn();
        vertical_ = vertical;
        drawnFor_ = getViewingFlags();
    }

    sortAllChildren();
    List shown = std::move(shown_);
    const bool drawsAll = std::exchange(knowsNone_, false);
    if (drawsAll) {
        changed_.clear();
        shown = getChildren();
    } else {
        findShown(*view, shown);
    }

    // Its backgrounds, the only parts that a panel has, lie behind every child.
    visitWithChildren({}, renderer, transform);
    const Mat4 toPanel = glm::inverse(transform);
    for (const RefPtr<Node>& child : shown) {
        if (!drawsAll && !hasReportedChange(*child)) {
            child->visit(renderer, transform);
            continue;
        }
        changedSinceSorting_.push_back(child.get());
        DrawnBounds bounds(renderer);
        visitChanged(*child, renderer, transform);
        if (const std::optional<Rect> drew = bounds.take()) {
            // A change reported while the panel draws can leave a child here twice, which draws it more often, never
            // less.
            loose_.push_back({child.get(), transformRect(toPanel, *drew)});
        }
    }
    shown.clear();
    shown_ = std::move(shown);
    sortUnique(changedSinceSorting_);
    if (loose_.size() + changedSinceSorting_.size() > kLooseChildren + sorted_.size() / 4) sortDrawn();
}

}  // namespace vantor2d::ui
