/*
 * Offers a strip's items by index and by place in the view, and arranges them. Inserting an item
 * or changing the margin only requests an arrangement; getItemInView and refreshView carry it out
 * at once.
 */
#include "engine/ui/ListView.h"

namespace vantor2d::ui {

void ListView::copyFrom(const ListView& other) {
    model_ = other.model_;
    margin_ = other.margin_;
    ScrollView::copyFrom(other);
}

void ListView::cloneChildrenInto(Widget& copy) const {
    for (const RefPtr<Widget>& item : getItems()) copy.addChild(item->clone());
}

void ListView::insertDefaultItem(int index) {
    if (model_) insertCustomItem(model_->clone().get(), index);
}

void ListView::insertCustomItem(Widget* item, int index) {
    // An index equal to the count appends.
    if (!item || index < 0 || index > getItemCount()) return;
    getStrip().insertItem(*item, index, item->getLocalZOrder(), item->getTag());
}

Widget* ListView::getItem(int index) const {
    return index >= 0 && index < getItemCount() ? getItems()[index].get() : nullptr;
}

int ListView::getIndex(Widget* item) const {
    const auto found = std::ranges::find(getItems(), item, &RefPtr<Widget>::get);
    return found == getItems().end() ? -1 : static_cast<int>(found - getItems().begin());
}

Widget* ListView::getItemInView(float share) {
    // Without this the strip may hold no starts, and every share would find the first item.
    arrangeIfNeeded();
    // Half a point in from either end, where an item that only touches the view's edge is not found.
    const float distance = along(getOffset()) + 0.5f + (getViewLength() - 1) * share;
    // At offset 100 in a view 200 long, shares 0 and 1 look at 100.5 and 299.5. An empty list
    // gives index 0, which getItem answers with null.
    return getItem(static_cast<int>(getStrip().getIndexAt(distance)));
}

void ListView::setItemsMargin(float margin) {
    margin_ = margin;
    requestArrangement();
}

void ListView::refreshView() {
    requestArrangement();
    arrangeIfNeeded();
}

void ListView::arrangeChildren() {
    // Items may change size here, so measuring comes after. Placing comes last, since it counts
    // down from the strip's new height.
    for (const RefPtr<Widget>& item : getItems()) item->followParentSize();
    setInnerContainerSize(getStrip().measure(isHorizontal(), margin_));
    getStrip().placeItems();
}

}  // namespace vantor2d::ui
