#pragma once

#include <variant>

#include "engine/ui/InnerPanel.h"

namespace vantor2d::ui {

// A window on a larger panel, the inner container, which a finger drags and flings. The children of a scroll view are
// those of its inner container.
class ScrollView : public Layout {
public:
    // The ways a finger can scroll. Any other number is None.
    enum class Direction : int { None = 0, Vertical = 1, Horizontal = 2, Both = 3 };
    // An edge is reported once as it is reached, and its bounce once as it is passed.
    enum class EventType : int {
        ReachedTop = 0,
        ReachedBottom = 1,
        ReachedLeft = 2,
        ReachedRight = 3,
        Scrolling = 4,
        BounceTop = 5,
        BounceBottom = 6,
        BounceLeft = 7,
        BounceRight = 8,
        CameToRest = 9,
    };
    // Of the scrollable range, from the left and from the top. An axis without a value stays where it is.
    struct Percent {
        std::optional<float> x = std::nullopt;
        std::optional<float> y = std::nullopt;
    };

    using Callback = std::function<void(Widget*, EventType)>;

    ScrollView() : ScrollView(makeRef<InnerPanel>()) {}
    std::string getDescription() const override { return "ScrollView"; }
    void copyFrom(const ScrollView& other);

    Layout* getInnerContainer() const { return container_.get(); }
    // Never smaller than the view. The view keeps its distance from the top left.
    Size getInnerContainerSize();
    void setInnerContainerSize(Size size);

    Direction getDirection() const { return direction_; }
    void setDirection(Direction direction);
    void setBounceEnabled(bool enabled) { bounces_ = enabled; }
    void setScrollBarEnabled(bool enabled) { showsBars_ = enabled; }
    void setScrollBarAutoHideEnabled(bool enabled) { hidesBars_ = enabled; }

    // An attenuated scroll slows down towards its end.
    void scrollToPercent(Percent percent, float seconds, bool attenuated);
    void jumpToPercent(Percent percent) { scrollToPercent(percent, 0, false); }
    void stopAutoScroll();

    // Replaces the one before.
    void addEventListener(Callback callback) { callback_ = std::move(callback); }

    using Layout::addChild;
    void addChild(Node* child, int zOrder, int tag) override { container_->addChild(child, zOrder, tag); }
    void removeChild(Node* child, bool cleanup = true) override { container_->removeChild(child, cleanup); }
    void removeAllChildrenWithCleanup(bool cleanup) override { container_->removeAllChildrenWithCleanup(cleanup); }
    void reorderChild(Node* child, int zOrder) override { container_->reorderChild(child, zOrder); }
    const List& getChildren() const override { return container_->getChildren(); }
    Type getLayoutType() const override { return container_->getLayoutType(); }
    void setLayoutType(Type type) override { container_->setLayoutType(type); }

    void onTouchMoved(Touch* touch) override;
    void onEnterTransitionDidFinish() override;

protected:
    explicit ScrollView(RefPtr<Layout> container);

    // An offset is how far the view lies from the container's top left corner, rightwards and downwards.
    Vec2 getOffset() const;
    // Without events.
    void setOffset(Vec2 offset);
    // The largest offset.
    Vec2 getRange() const;
    bool isAtRest() const { return !isPressed() && std::holds_alternative<Rest>(motion_); }
    // Both begin with the next frame.
    void glideTo(Vec2 offset, float seconds, bool attenuated);
    virtual void coast(Vec2 velocity);
    virtual void onCameToRest() { notify(callback_, EventType::CameToRest); }

    void arrangeChildren() override {}
    void visitClipped(Renderer& renderer, const Mat4& transform) override;
    void onSizeChanged() override;
    RefPtr<Widget> cloneAlone() const override { return copyOf(*this); }

    float measureDrag(Vec2 from, Vec2 to) const override;
    bool holdsBackTouches() const override;
    void onPressed() override;
    void onReleased() override;

private:
    struct Rest {};
    struct Fling {
        Vec2 velocity;
    };
    struct Glide {
        Vec2 from;
        Vec2 to;
        float seconds;
        bool attenuated;
        float elapsed = 0;
    };

    bool scrollsHorizontally() const { return direction_ == Direction::Horizontal || direction_ == Direction::Both; }
    bool scrollsVertically() const { return direction_ == Direction::Vertical || direction_ == Direction::Both; }
    Vec2 clampOffset(Vec2 offset) const;
    Vec2 toScrollStep(Vec2 worldFrom, Vec2 worldTo) const;
    void moveTo(Vec2 offset);
    void drawBars(Renderer& renderer, const Mat4& transform) const;

    void wake();
    void tick(float delta);
    Vec2 advance(Fling& fling, float delta);
    Vec2 advance(Glide& glide, float delta);
    void springBack(Vec2 from);

    static constexpr float kBarLingerSeconds = 0.5f;
    static constexpr float kBarFadeSeconds = 0.3f;

    RefPtr<Layout> container_;
    Size requestedInnerSize_;
    // The view's size when the container was last placed.
    Size window_;
    Direction direction_ = Direction::Vertical;
    bool bounces_ = false;
    bool showsBars_ = true;
    bool hidesBars_ = true;
    float barSecondsLeft_ = 0;

    std::variant<Rest, Fling, Glide> motion_;
    bool movedSinceRest_ = false;
    float speed_ = 0;
    Vec2 finger_;
    Vec2 draggedThisFrame_;
    Vec2 dragVelocity_;
    Callback callback_;
};

}  // namespace vantor2d::ui
