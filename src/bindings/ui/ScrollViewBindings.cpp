// The scroll view, the list view and the page view.

#include "bindings/ui/Listener.h"
#include "bindings/ui/WidgetWrapper.h"
#include "engine/ui/PageView.h"
#include "host/binding/Bind.h"

namespace vantor2dpython {
namespace {

using ui::ListView;
using ui::PageView;
using ui::ScrollView;
using ui::Widget;

constexpr int kAnywhere = -1;

// An edge or a corner, in percent from the left and from the top.
template <int kX, int kY>
constexpr ScrollView::Percent kEdge{kX == kAnywhere ? std::nullopt : std::optional<float>(kX),
                                    kY == kAnywhere ? std::nullopt : std::optional<float>(kY)};

template <int kX, int kY>
void scrollTo(ScrollView& view, float seconds, bool attenuated) {
    view.scrollToPercent(kEdge<kX, kY>, seconds, attenuated);
}

template <int kX, int kY>
void jumpTo(ScrollView& view) {
    view.jumpToPercent(kEdge<kX, kY>);
}

// Never the item's own Python object.
PyRef newObjectFor(Widget* item) {
    return item ? createWidgetObject(*item) : PyRef::none();
}

template <Widget* (ListView::*kFind)()>
PyRef findItem(ListView& list) {
    return newObjectFor((list.*kFind)());
}

}  // namespace

using __UIScrollViewWrapper = WidgetWrapper<ScrollView, CPyUIScrollView>;

struct CPyUIScrollView : WrappedRecord<__UIScrollViewWrapper> {
    static constexpr auto kCastError = "Failed to cast internal object to type UIScrollView *";
    static constexpr auto kPropertyError = "Failed to cast internal object to type UIScrollView*";

    static PyRef getter_InnerContainer(ScrollView& view) { return peerOrBare<CPyLayout>(view.getInnerContainer()); }
    static constexpr auto getter_InnerContainerSize = &ScrollView::getInnerContainerSize;
    static constexpr auto setter_InnerContainerSize = &ScrollView::setInnerContainerSize;
    static constexpr auto getter_Direction = &ScrollView::getDirection;
    static constexpr auto setter_Direction = &ScrollView::setDirection;
    static constexpr auto setter_BounceEnabled = &ScrollView::setBounceEnabled;
    static constexpr auto setter_ScrollBarEnabled = &ScrollView::setScrollBarEnabled;
    static constexpr auto setter_ScrollBarAutoHideEnabled = &ScrollView::setScrollBarAutoHideEnabled;

    static constexpr auto scrollToTop_Callable = &scrollTo<kAnywhere, 0>;
    static constexpr auto scrollToBottom_Callable = &scrollTo<kAnywhere, 100>;
    static constexpr auto scrollToLeft_Callable = &scrollTo<0, kAnywhere>;
    static constexpr auto scrollToRight_Callable = &scrollTo<100, kAnywhere>;
    static constexpr auto scrollToTopLeft_Callable = &scrollTo<0, 0>;
    static constexpr auto scrollToTopRight_Callable = &scrollTo<100, 0>;
    static constexpr auto scrollToBottomLeft_Callable = &scrollTo<0, 100>;
    static constexpr auto scrollToBottomRight_Callable = &scrollTo<100, 100>;
    static constexpr auto jumpToTop_Callable = &jumpTo<kAnywhere, 0>;
    static constexpr auto jumpToBottom_Callable = &jumpTo<kAnywhere, 100>;
    static constexpr auto jumpToLeft_Callable = &jumpTo<0, kAnywhere>;
    static constexpr auto jumpToRight_Callable = &jumpTo<100, kAnywhere>;
    static constexpr auto stopAutoScroll_Callable = &ScrollView::stopAutoScroll;

    static void scrollToPercentVertical_Callable(ScrollView& view, float percent, float seconds, bool attenuated) {
        view.scrollToPercent({.y = percent}, seconds, attenuated);
    }
    static void scrollToPercentHorizontal_Callable(ScrollView& view, float percent, float seconds, bool attenuated) {
        view.scrollToPercent({.x = percent}, seconds, attenuated);
    }
    static void scrollToPercentBothDirection_Callable(ScrollView& view, Vec2 percent, float seconds, bool attenuated) {
        view.scrollToPercent({percent.x, percent.y}, seconds, attenuated);
    }
    static void jumpToPercentVertical_Callable(ScrollView& view, float percent) { view.jumpToPercent({.y = percent}); }
    static void jumpToPercentHorizontal_Callable(ScrollView& view, float percent) {
        view.jumpToPercent({.x = percent});
    }
    static void jumpToPercentBothDirection_Callable(ScrollView& view, Vec2 percent) {
        view.jumpToPercent({percent.x, percent.y});
    }

    static void addEventListener_Callable(This<ScrollView> self, const PyRef& callback) {
        self->addEventListener(makeLongEventListener(self.record, callback));
    }
};

KESTAR_BIND(CPyUIScrollView) {
    KESTAR_PROPERTY(InnerContainer, .error = Self::kPropertyError);
    KESTAR_PROPERTY(InnerContainerSize, .error = Self::kPropertyError);
    KESTAR_PROPERTY(Direction, .error = Self::kPropertyError);
    KESTAR_PROPERTY(BounceEnabled, .error = Self::kPropertyError);
    KESTAR_PROPERTY(ScrollBarEnabled, .error = Self::kPropertyError);
    KESTAR_PROPERTY(ScrollBarAutoHideEnabled, .error = Self::kPropertyError);
    KESTAR_METHODS(scrollToTop, scrollToBottom, scrollToLeft, scrollToRight, scrollToTopLeft, scrollToTopRight,
                   scrollToBottomLeft, scrollToBottomRight, jumpToTop, jumpToBottom, jumpToLeft, jumpToRight,
                   scrollToPercentVertical, scrollToPercentHorizontal, scrollToPercentBothDirection,
                   jumpToPercentVertical, jumpToPercentHorizontal, jumpToPercentBothDirection, stopAutoScroll,
                   addEventListener);
}

using __ListViewWrapper = WidgetWrapper<ListView, CPyUIListView>;

struct CPyUIListView : WrappedRecord<__ListViewWrapper> {
    static constexpr auto kCastError = "Failed to cast internal object to type ListView*";

    static constexpr auto getter_ItemsMargin = &ListView::getItemsMargin;
    static constexpr auto setter_ItemsMargin = &ListView::setItemsMargin;

    static constexpr auto setItemModel_Callable = &ListView::setItemModel;
    static constexpr auto pushBackDefaultItem_Callable = &ListView::pushBackDefaultItem;
    static constexpr auto insertDefaultItem_Callable = &ListView::insertDefaultItem;
    static constexpr auto pushBackCustomItem_Callable = &ListView::pushBackCustomItem;
    static constexpr auto insertCustomItem_Callable = &ListView::insertCustomItem;
    static constexpr auto removeLastItem_Callable = &ListView::removeLastItem;
    static constexpr auto removeAllItems_Callable = &ListView::removeAllItems;
    static constexpr auto removeItem_Callable = &ListView::removeItem;
    static constexpr auto getIndex_Callable = &ListView::getIndex;
    static constexpr auto refreshView_Callable = &ListView::refreshView;

    static PyRef getItem_Callable(ListView& list, int index) { return newObjectFor(list.getItem(index)); }
    static constexpr auto getCenterItem_Callable = &findItem<&ListView::getCenterItem>;
    static constexpr auto getTopmostItem_Callable = &findItem<&ListView::getTopmostItem>;
    static constexpr auto getBottommostItem_Callable = &findItem<&ListView::getBottommostItem>;
    static PyRef getItems_Callable(ListView& list) { return makeList(ui::ItemStrip::Items(list.getItems())); }
};

KESTAR_BIND(CPyUIListView) {
    KESTAR_PROPERTIES(ItemsMargin);
    KESTAR_METHODS(setItemModel, pushBackDefaultItem, insertDefaultItem, pushBackCustomItem, insertCustomItem,
                   removeLastItem, removeAllItems, removeItem, getItem, getCenterItem, getTopmostItem,
                   getBottommostItem, getItems, getIndex, refreshView);
}

using __PageViewWrapper = WidgetWrapper<PageView, CPyUIPageView>;

struct CPyUIPageView : WrappedRecord<__PageViewWrapper> {
    static constexpr auto kCastError = "Failed to cast internal object to type PageView*";
    static constexpr auto kPropertyError = "Failed to cast internal object to type PageView *";

    static constexpr auto getter_LayoutType = &PageView::getLayoutType;
    static constexpr auto setter_LayoutType = &PageView::setLayoutType;
    static constexpr auto getter_Direction = &PageView::getDirection;
    static constexpr auto setter_Direction = &PageView::setDirection;

    static void addPage_Callable(PageView& view, ui::Layout& page) { view.pushBackCustomItem(&page); }
    static constexpr auto insertPage_Callable = &PageView::insertCustomItem;
    static void removePage_Callable(PageView& view, Widget& page) { view.removeChild(&page); }
    static constexpr auto removePageAtIndex_Callable = &PageView::removeItem;
    static constexpr auto removeAllPages_Callable = &PageView::removeAllItems;
    static constexpr auto scrollToPage_Callable = &PageView::scrollToPage;
    static constexpr auto getCurPageIndex_Callable = &PageView::getCurrentPageIndex;
    static PyRef getPage_Callable(PageView& view, int index) { return peerOrBare<CPyUIWidget>(view.getItem(index)); }

    // New objects, even for the pages that have one of their own.
    static PyRef getPages_Callable(PageView& view) {
        std::vector<PyRef> pages;
        for (const RefPtr<Widget>& page : ui::ItemStrip::Items(view.getItems())) {
            auto* wrapper = refCast<IWrapper>(page.get());
            pages.push_back(makeBare(wrapper ? wrapper->GetPythonType() : GetType<CPyRef>(), page.get()));
        }
        return makeList(pages);
    }

    static void addEventListener_Callable(This<PageView> self, const PyRef& callback) {
        printFailure("Failed to cast internal object to type UIPageView addEventListener",
                     [&] { self->addTurnListener(makeListener(self.record, callback)); });
    }

    static constexpr auto onTouchBegan_Callable = &doNothing, onTouchMoved_Callable = &doNothing;
    static constexpr auto onTouchEnded_Callable = &doNothing, onTouchCancelled_Callable = &doNothing;
};

KESTAR_BIND(CPyUIPageView) {
    KESTAR_PROPERTY(LayoutType, .error = Self::kPropertyError);
    KESTAR_PROPERTY(Direction, .error = Self::kPropertyError);
    KESTAR_METHODS(addPage, insertPage, removePage, removePageAtIndex, removeAllPages, scrollToPage, getCurPageIndex,
                   getPage, getPages, addEventListener, onTouchBegan, onTouchMoved, onTouchEnded, onTouchCancelled);
}

}  // namespace vantor2dpython
