#pragma once

#include "engine/ui/ListView.h"

namespace vantor2d::ui {

// A list whose items, the pages, are each as large as the view, and which always comes to rest on one of them. It runs
// from left to right at first.
class PageView : public ListView {
public:
    using TurnCallback = std::function<void(Widget*)>;

    PageView();
    std::string getDescription() const override { return "PageView"; }

    // The page that the view rests on or is heading for. -1 without pages.
    int getCurrentPageIndex() const { return std::min(page_, getItemCount() - 1); }
    void scrollToPage(int index);
    // Hears of the view coming to rest on another page. Replaces the one before.
    void addTurnListener(TurnCallback callback) { turnCallback_ = std::move(callback); }

protected:
    void arrangeChildren() override;
    void coast(Vec2 velocity) override;
    void onCameToRest() override;
    RefPtr<Widget> cloneAlone() const override { return copyOf(*this); }

private:
    float getPageStride() const { return getViewLength() + getItemsMargin(); }
    Vec2 getPageOffset(int index) const;
    int toPageIndex(float pages) const;

    int page_ = 0;
    int restingPage_ = 0;
    TurnCallback turnCallback_;
};

}  // namespace vantor2d::ui
