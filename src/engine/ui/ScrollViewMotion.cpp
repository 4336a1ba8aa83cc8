#include "engine/ui/ScrollView.h"

namespace vantor2d::ui {
namespace {

const std::string kTickKey = "scrolling";

// Lengths are in points and times in seconds. A decay time takes a speed down to 1/e.
constexpr float kFingerMemory = 0.03f;
constexpr float kFlingDecayTime = 0.4f;
constexpr float kOvershootDecayTime = 0.03f;
constexpr float kSpringBackSeconds = 0.35f;
constexpr float kSlowestFling = 25;
constexpr float kFastestFling = 6000;
// A touch on a view that moves faster than this is meant to stop it.
constexpr float kCatchSpeed = 100;
// The share of a drag past an edge that the content follows.
constexpr float kStretch = 0.5f;
// Offsets are read back from a position, and are not exact.
constexpr float kEdgeTolerance = 0.05f;

}  // namespace

Vec2 ScrollView::toScrollStep(Vec2 worldFrom, Vec2 worldTo) const {
    const Vec2 way = convertToNodeSpace(worldTo) - convertToNodeSpace(worldFrom);
    if (!std::isfinite(way.length())) return {};
    return {scrollsHorizontally() ? -way.x : 0, scrollsVertically() ? way.y : 0};
}

float ScrollView::measureDrag(Vec2 from, Vec2 to) const {
    const Vec2 step = toScrollStep(from, to);
    return convertToWorldSpace({-step.x, step.y}).distance(convertToWorldSpace({}));
}

bool ScrollView::holdsBackTouches() const {
    return isDragging() || (isTouchEnabled() && !std::holds_alternative<Rest>(motion_) && speed_ > kCatchSpeed);
}

void ScrollView::onPressed() {
    motion_ = Rest();
    finger_ = getTouchBeganPosition();
    draggedThisFrame_ = {};
    dragVelocity_ = {};
    wake();
}

void ScrollView::onTouchMoved(Touch* touch) {
    Layout::onTouchMoved(touch);
    if (!isDragging()) return;

    arrangeIfNeeded();
    motion_ = Rest();
    const Vec2 step = toScrollStep(std::exchange(finger_, touch->getLocation()), touch->getLocation());
    draggedThisFrame_ += step;
    const auto stretch = [this](Vec2 offset, float factor) {
        const Vec2 inside = clampOffset(offset);
        return inside + (offset - inside) * factor;
    };
    const Vec2 pulled = stretch(getOffset(), 1 / kStretch) + step;
    moveTo(bounces_ ? stretch(pulled, kStretch) : clampOffset(pulled));
}

// A scroll that a listener started during the touch goes on.
void ScrollView::onReleased() {
    if (!std::holds_alternative<Rest>(motion_)) return;
    const float speed = dragVelocity_.length();
    coast(speed > kFastestFling ? dragVelocity_ * (kFastestFling / speed) : dragVelocity_);
}

void ScrollView::coast(Vec2 velocity) {
    motion_ = Fling{velocity};
    wake();
}

void ScrollView::scrollToPercent(Percent percent, float seconds, bool attenuated) {
    arrangeIfNeeded();
    const Vec2 range = getRange();
    Vec2 target = getOffset();
    if (percent.x) target.x = range.x * (*percent.x / 100);
    if (percent.y) target.y = range.y * (*percent.y / 100);
    if (seconds > 0) return glideTo(target, seconds, attenuated);
    motion_ = Rest();
    moveTo(clampOffset(target));
}

void ScrollView::glideTo(Vec2 offset, float seconds, bool attenuated) {
    motion_ = Glide{getOffset(), clampOffset(offset), seconds, attenuated};
    wake();
}

void ScrollView::stopAutoScroll() {
    motion_ = Rest();
    if (!isPressed()) setOffset(clampOffset(getOffset()));
}

// Leaving the scene cancels the ticks, but not the motion.
void ScrollView::onEnterTransitionDidFinish() {
    if (!isAtRest() || barSecondsLeft_ > 0) wake();
    Layout::onEnterTransitionDidFinish();
}

// Each step of a motion wakes the view again, which must not cost a new callback each frame.
void ScrollView::wake() {
    if (!getScheduler()->isScheduled(kTickKey, this)) {
        schedule([this](float delta) { tick(delta); }, 0, kRepeatForever, 0, kTickKey);
    }
}

void ScrollView::tick(float delta) {
    if (!(delta > 0)) return;
    if (!isDragging()) barSecondsLeft_ = std::max(0.0f, barSecondsLeft_ - delta);
    const Vec2 fingerVelocity = std::exchange(draggedThisFrame_, {}) / delta;
    dragVelocity_ = fingerVelocity + (dragVelocity_ - fingerVelocity) * std::exp(-delta / kFingerMemory);
    if (std::holds_alternative<Rest>(motion_)) {
        speed_ = 0;
        if (!isPressed() && barSecondsLeft_ == 0) unschedule(kTickKey);
        return;
    }

    arrangeIfNeeded();
    auto* fling = std::get_if<Fling>(&motion_);
    const Vec2 next = fling ? advance(*fling, delta) : advance(std::get<Glide>(motion_), delta);
    speed_ = next.distance(getOffset()) / delta;
    moveTo(next);
    if (isAtRest() && std::exchange(movedSinceRest_, false)) onCameToRest();
}

Vec2 ScrollView::advance(Fling& fling, float delta) {
    Vec2 offset = getOffset();
    if (!(fling.velocity.length() > kSlowestFling)) {
        springBack(offset);
        return offset;
    }

    const Vec2 range = getRange();
    for (const auto axis : {&Vec2::x, &Vec2::y}) {
        float& at = offset.*axis;
        float& velocity = fling.velocity.*axis;
        const float edge = velocity < 0 ? 0 : range.*axis;
        const auto isPastEdge = [&] { return velocity < 0 ? at <= edge : at >= edge; };
        const bool wasPastEdge = isPastEdge();
        const float decayTime = wasPastEdge ? kOvershootDecayTime : kFlingDecayTime;
        const float slower = velocity * std::exp(-delta / decayTime);
        at += (velocity - slower) * decayTime;
        // A frame ends at the edge, so that a long one cannot carry the content far past it.
        if (isPastEdge() && !(bounces_ && wasPastEdge)) at = edge;
        velocity = isPastEdge() && !bounces_ ? 0 : slower;
    }
    return offset;
}

Vec2 ScrollView::advance(Glide& glide, float delta) {
    glide.elapsed += delta;
    const Vec2 to = clampOffset(glide.to);
    if (glide.elapsed >= glide.seconds) {
        motion_ = Rest();
        return to;
    }
    const float left = 1 - glide.elapsed / glide.seconds;
    return to + (glide.from - to) * (glide.attenuated ? left * left * left : left);
}

void ScrollView::springBack(Vec2 from) {
    if (from.distance(clampOffset(from)) <= kEdgeTolerance) {
        motion_ = Rest();
    } else {
        glideTo(from, kSpringBackSeconds, true);
    }
}

// The listener may do anything, so this is the last thing that its callers do with what they have measured.
void ScrollView::moveTo(Vec2 offset) {
    const Vec2 before = getOffset();
    const Vec2 position = container_->getPosition();
    setOffset(offset);
    if (offset == before || container_->getPosition() == position) return;
    movedSinceRest_ = true;
    barSecondsLeft_ = kBarLingerSeconds + kBarFadeSeconds;
    wake();

    // The room between the view and each edge of the container.
    const struct {
        float before, now;
        EventType reached, bounce;
    } edges[] = {
        {before.y, offset.y, EventType::ReachedTop, EventType::BounceTop},
        {getRange().y - before.y, getRange().y - offset.y, EventType::ReachedBottom, EventType::BounceBottom},
        {before.x, offset.x, EventType::ReachedLeft, EventType::BounceLeft},
        {getRange().x - before.x, getRange().x - offset.x, EventType::ReachedRight, EventType::BounceRight},
    };
    const RefPtr<ScrollView> self(this);
    notify(callback_, EventType::Scrolling);
    for (const auto& edge : edges) {
        if (edge.before > kEdgeTolerance && edge.now <= kEdgeTolerance) notify(callback_, edge.reached);
        if (edge.before >= -kEdgeTolerance && edge.now < -kEdgeTolerance) notify(callback_, edge.bounce);
    }
}

}  // namespace vantor2d::ui
