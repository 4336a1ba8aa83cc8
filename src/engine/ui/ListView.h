#pragma once

#include "engine/ui/ItemStrip.h"
#include "engine/ui/ScrollView.h"

namespace vantor2d::ui {

// A scroll view whose widgets stand in a column, or in a row when its direction is horizontal. It lines them up before
// it next draws, scrolls or is asked for a size. An index out of range finds nothing and changes nothing.
class ListView : public ScrollView {
public:
    ListView() : ScrollView(makeRef<ItemStrip>()) {}
    std::string getDescription() const override { return "ListView"; }
    void copyFrom(const ListView& other);

    // The list holds the model; a default item is a clone of it.
    void setItemModel(Widget* model) {
        checkCanKeep(model);
        model_ = model;
    }
    void pushBackDefaultItem() { insertDefaultItem(getItemCount()); }
    void insertDefaultItem(int index);
    void pushBackCustomItem(Widget* item) { insertCustomItem(item, getItemCount()); }
    void insertCustomItem(Widget* item, int index);
    void removeItem(int index) { removeChild(getItem(index)); }
    void removeLastItem() { removeItem(getItemCount() - 1); }
    void removeAllItems() { removeAllChildren(); }

    const ItemStrip::Items& getItems() const { return getStrip().getItems(); }
    int getItemCount() const { return static_cast<int>(getItems().size()); }
    Widget* getItem(int index) const;
    // -1 for a widget that is no item.
    int getIndex(Widget* item) const;
    // Of those in view. In a row, the top is the left.
    Widget* getTopmostItem() { return getItemInView(0); }
    Widget* getCenterItem() { return getItemInView(0.5f); }
    Widget* getBottommostItem() { return getItemInView(1); }

    float getItemsMargin() const { return margin_; }
    void setItemsMargin(float margin);
    // Lines the items up now.
    void refreshView();

protected:
    bool isHorizontal() const { return getDirection() == Direction::Horizontal; }
    float along(Vec2 vector) const { return isHorizontal() ? vector.x : vector.y; }
    float getViewLength() const { return along({getContentSize().width, getContentSize().height}); }

    void arrangeChildren() override;
    RefPtr<Widget> cloneAlone() const override { return copyOf(*this); }
    void cloneChildrenInto(Widget& copy) const override;

private:
    ItemStrip& getStrip() const { return static_cast<ItemStrip&>(*getInnerContainer()); }
    Widget* getItemInView(float share);

    RefPtr<Widget> model_;
    float margin_ = 0;
};

}  // namespace vantor2d::ui
