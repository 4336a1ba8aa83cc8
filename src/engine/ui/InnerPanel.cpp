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
    std::erase_if(sorted_, [this](const Drawn& drawn) { return changedSinceSorting_.contains(drawn.child); });
    for (const auto& [child, box] : loose_) sorted_.push_back({child, box});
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
    for (const auto& [child, was] : changed_) {
        Node* node = child.get();
        const bool stays = node && node->getParent() == this;
        // Drawn since, as it may be when a change is reported while the panel draws.
        if (stays && !hasReportedChange(*node)) continue;
        changedSinceSorting_.insert(was);
        loose_.erase(was);
        if (stays && std::ranges::find(getParts(), node, &RefPtr<Node>::get) == getParts().end()) {
            shown.emplace_back(node);
        }
    }
    changed_.clear();
    const auto from = std::ranges::lower_bound(reaches_, getStart(view)) - reaches_.begin();
    const auto to = std::ranges::upper_bound(sorted_, getEnd(view), {},
                                             [this](const Drawn& drawn) { return getStart(drawn.box); }) -
                    sorted_.begin();
    for (auto index = from; index < to; ++index) {
        const Drawn& drawn = sorted_[index];
        if (drawn.box.intersectsRect(view) && !changedSinceSorting_.contains(drawn.child)) {
            shown.emplace_back(drawn.child);
        }
    }
    for (const auto& [child, box] : loose_) {
        if (box.intersectsRect(view)) shown.emplace_back(child);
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
        changedSinceSorting_.insert(child.get());
        DrawnBounds bounds(renderer);
        visitChanged(*child, renderer, transform);
        if (const std::optional<Rect> drew = bounds.take()) {
            loose_[child.get()] = transformRect(toPanel, *drew);
        }
    }
    shown.clear();
    shown_ = std::move(shown);
    if (loose_.size() + changedSinceSorting_.size() > kLooseChildren + sorted_.size() / 4) sortDrawn();
}

}  // namespace vantor2d::ui
