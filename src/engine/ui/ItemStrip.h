#pragma once

#include "engine/ui/InnerPanel.h"

namespace vantor2d::ui {

// The inner container of a list. Every widget added to it is an item, which it lines up when asked.
class ItemStrip : public InnerPanel {
public:
    using Items = std::vector<RefPtr<Widget>>;

    const Items& getItems() const { return items_; }
    // `index` is at most the number of items. Throws what addChild does.
    void insertItem(Widget& item, size_t index, int zOrder, int tag);

    // Works out where each item starts, and answers the size that all of them need.
    Size measure(bool horizontal, float margin);
    // Puts the items where they were measured.
    void placeItems();
    // Of the measured item at that distance from the first, or of the nearest one. 0 when there are none.
    size_t getIndexAt(float distance) const;

    // Passes the request on to the list.
    void requestArrangement() override;
    using Layout::addChild;
    void addChild(Node* child, int zOrder, int tag) override;
    void removeChild(Node* child, bool cleanup = true) override;

protected:
    void arrangeChildren() override {}
    // The strip's own size depends on the items.
    Size getSpaceForChildren() const override;

private:
    Items items_;
    // Empty from when the items change until they are measured again.
    std::vector<float> starts_;
    bool horizontal_ = false;
};

}  // namespace vantor2d::ui
