/*
 * Gives each item the size of the view and turns the list's free scrolling into glides that end on
 * a page. page_ is the page headed for and restingPage_ the last one settled on; comparing the two
 * at rest decides whether the turn listener is called.
 */
#include "engine/ui/PageView.h"

namespace vantor2d::ui {
namespace {

constexpr float kTurnSeconds = 0.3f;
// In points per second. A finger that lifts at this speed turns the page however short its way was.
constexpr float kFlickSpeed = 300;

}  // namespace

PageView::PageView() {
    setDirection(Direction::Horizontal);
    setScrollBarEnabled(false);
}

Vec2 PageView::getPageOffset(int index) const {
    const float distance = static_cast<float>(index) * getPageStride();
    return isHorizontal() ? Vec2{distance, 0} : Vec2{0, distance};
}

int PageView::toPageIndex(float pages) const {
    // Without pages the inner min gives -1, so the max has to come last to make it 0.
    return std::max(0, std::min(saturate<int>(pages), getItemCount() - 1));
}

void PageView::arrangeChildren() {
    for (const RefPtr<Widget>& page : getItems()) {
        page->setSizeType(SizeType::Absolute);
        page->setContentSize(getContentSize());
        page->ignoreContentAdaptWithSize(false);
    }
    ListView::arrangeChildren();
    page_ = std::max(0, getCurrentPageIndex());
    // A drag or glide under way keeps its offset. At rest the view snaps to its page, and
    // recording that page here keeps a new arrangement from counting as a turn later.
    if (!isAtRest()) return;
    restingPage_ = page_;
    setOffset(getPageOffset(page_));
}

void PageView::scrollToPage(int index) {
    if (!getItem(index)) return;
    arrangeIfNeeded();
    page_ = index;
    glideTo(getPageOffset(index), kTurnSeconds, true);
}

void PageView::coast(Vec2 velocity) {
    // With a stride of 100, an offset of 130 is 1.3 pages: a fast flick onwards leads to page 2, a
    // fast one back or a slow release to page 1.
    const float pages = along(getOffset()) / getPageStride();
    const float speed = along(velocity);
    const float target = speed > kFlickSpeed    ? std::ceil(pages)
                         : speed < -kFlickSpeed ? std::floor(pages)
                                                : std::round(pages);
    page_ = toPageIndex(target);
    glideTo(getPageOffset(page_), kTurnSeconds, true);
}

void PageView::onCameToRest() {
    page_ = toPageIndex(std::round(along(getOffset()) / getPageStride()));
    if (std::exchange(restingPage_, page_) != page_) notify(turnCallback_);
    ListView::onCameToRest();
}

}  // namespace vantor2d::ui
