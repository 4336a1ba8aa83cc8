/*
 * Keeps a scrolling list's widgets in their own order, apart from the drawing order of the child
 * list, and places them in two steps: measure fills starts_, then placeItems and getIndexAt read
 * it. Inserting or removing an item empties starts_, and until the next measure placeItems moves
 * nothing and getIndexAt answers 0.
 */
#include "engine/ui/ItemStrip.h"

namespace vantor2d::ui {

void ItemStrip::addChild(Node* child, int zOrder, int tag) {
    if (auto* item = refCast<Widget>(child)) return insertItem(*item, items_.size(), zOrder, tag);
    InnerPanel::addChild(child, zOrder, tag);
}

// The item is listed first, since its onEnter may look for it or remove it.
void ItemStrip::insertItem(Widget& item, size_t index, int zOrder, int tag) {
    checkCanHold(item);
    items_.emplace(items_.begin() + static_cast<ptrdiff_t>(index), &item);
    starts_.clear();
    requestArrangement();
    InnerPanel::addChild(&item, zOrder, tag);
}

void ItemStrip::removeChild(Node* child, bool cleanup) {
    if (!child || child->getParent() != this) return;
    // The removal may drop the last reference to the strip or the child, and both are used after
    // it.
    const RefPtr<ItemStrip> self(this);
    const RefPtr<Node> held(child);
    InnerPanel::removeChild(child, cleanup);
    // A child that is still here after the call keeps its place among the items.
    if (child->getParent() == this) return;

    // Lists are emptied from the back.
    const auto found = std::ranges::find(items_.rbegin(), items_.rend(), child, &RefPtr<Widget>::get);
    if (found == items_.rend()) return;
    items_.erase(found.base() - 1);
    starts_.clear();
}

void ItemStrip::requestArrangement() {
    if (auto* list = refCast<Layout>(getParent())) list->requestArrangement();
}

Size ItemStrip::getSpaceForChildren() const {
    return getParent() ? getParent()->getContentSize() : getContentSize();
}

Size ItemStrip::measure(bool horizontal, float margin) {
    horizontal_ = horizontal;
    starts_.clear();
    float next = 0;
    float end = 0;
    for (const RefPtr<Widget>& item : items_) {
        const Size size = item->getContentSize();
        starts_.push_back(next);
        // Items 50 and 30 long with a margin of 10 start at 0 and 60 and end at 90, with no margin
        // after the last.
        end = next + std::max(0.0f, horizontal ? size.width : size.height);
        // The starts stay in order whatever the margin, since they are searched.
        next = std::max(next, end + margin);
    }
    return horizontal ? Size{end, 0} : Size{0, end};
}

void ItemStrip::placeItems() {
    const float top = getContentSize().height;
    for (size_t index = 0; index < starts_.size(); ++index) {
        place(*items_[index], horizontal_ ? Vec2{starts_[index], top} : Vec2{0, top - starts_[index]});
    }
}

size_t ItemStrip::getIndexAt(float distance) const {
    // With starts 0 and 60, a distance of 70 gives index 1. A distance of -5 gives -1 before the
    // clamp, so the arithmetic must stay signed.
    return std::max<ptrdiff_t>(std::ranges::upper_bound(starts_, distance) - starts_.begin() - 1, 0);
}

}  // namespace vantor2d::ui
