/*
 * Animates the two cards that TransitionScene::beginTransition makes. Some kinds pose them in
 * show, working from the fraction alone, so no error builds up between frames. Others hand an
 * action to drive in begin, and the base class then seeks it. begin runs once the cards exist and
 * before the first show, so it can set their order, start positions and masks.
 */
#include "engine/transitions/Transitions.h"

#include "engine/actions/Composites.h"
#include "engine/actions/Moves.h"
#include "engine/scene/Director.h"
#include "engine/transitions/OrbitCamera.h"

namespace vantor2d {
namespace {

constexpr Easing kLinear;
constexpr Easing kSlowingDown{Easing::Shape::Power, Easing::Mode::Out, 2};
constexpr Easing kSlowAtBothEnds{Easing::Shape::Power, Easing::Mode::InOut, 3};

// Rounds before it narrows, so a share of 0.5 gives 127.5 and then 128.
uint8_t toOpacity(float share) {
    return saturate<uint8_t>(std::round(255 * share));
}

bool splits(TileAction::Pattern pattern) {
    return pattern == TileAction::Pattern::SplitColumns || pattern == TileAction::Pattern::SplitRows;
}

}  // namespace

RefPtr<ActionInterval> EasedTransition::easeActionWithAction(ActionInterval* action) const {
    return makeRef<ActionEase>(action, easing_);
}

void TransitionRotoZoom::show(float fraction) {
    // card refers to the transition's own card. At fraction 0.25 away is 0.5, so the outgoing card
    // is at half size and has made one full turn.
    const auto [card, away] = takeTurns(fraction);
    card.setScale(1 - away);
    card.setRotation(720 * away);
}

// A card shrinks in the first half of its turn and hops out sideways in the second.
void TransitionJumpZoom::show(float fraction) {
    const auto [card, away] = takeTurns(fraction);
    const Size window = card.getContentSize();
    // Stays 0 until away passes 0.5, where the shrinking stops. At away 0.75 it is 0.5: the card
    // is 0.375 of the window's width out, between two hops.
    const float hopped = std::max(2 * away - 1, 0.0f);
    card.setScale(std::max(1 - away, 0.5f));
    card.setPosition({(out_ == &card ? -0.75f : 0.75f) * window.width * hopped,
                      window.height / 4 * std::abs(std::sin(2 * kPi * hopped))});
}

TransitionShrinkGrow::TransitionShrinkGrow() : EasedTransition(kSlowingDown) {}

void TransitionShrinkGrow::show(float fraction) {
    bringIncomingToFront();
    out_->setAnchorPoint({0.25f, 0.5f});
    out_->setScale(1 - easing_(fraction));
    in_->setAnchorPoint({0.75f, 0.5f});
    in_->setScale(easing_(fraction));
}

bool TransitionFade::initWithDuration(float duration, Scene* incoming, Color3B color) {
    if (!initWithDuration(duration, incoming)) return false;
    backdrop_ = {color.r, color.g, color.b, 255};
    return true;
}

void TransitionFade::show(float fraction) {
    const auto [card, away] = takeTurns(fraction);
    card.setOpacity(toOpacity(1 - away));
}

// The incoming card stays opaque behind this one, so the backdrop does not show through the mix.
void TransitionCrossFade::show(float fraction) {
    out_->setOpacity(toOpacity(1 - fraction));
}

SidewaysTransition::SidewaysTransition(int x, int y)
    : EasedTransition(kSlowingDown), side_{static_cast<float>(x), static_cast<float>(y)} {}

Vec2 SidewaysTransition::getStart() const {
    const Size window = Director::getInstance().getWinSize();
    return {side_.x * window.width, side_.y * window.height};
}

// Undoes getStart, so the card ends at (0, 0): with side -1 and a window 960 wide, it goes from x
// -960 by +960.
RefPtr<ActionInterval> SidewaysTransition::action() const {
    return makeRef<MoveBy>(duration_, -getStart());
}

void SidewaysTransition::begin() {
    bringIncomingToFront();
    in_->setPosition(getStart());
    drive(*in_, easeActionWithAction(action().get()));
}

void TransitionSlideInL::begin() {
    // The same move takes the outgoing card from 0 to the far side. It gets an action of its own,
    // as drive starts each on one card.
    SidewaysTransition::begin();
    drive(*out_, easeActionWithAction(action().get()));
}

bool TransitionSceneOriented::initWithDuration(float duration, Scene* incoming, int orientation) {
    if (!initWithDuration(duration, incoming)) return false;
    orientation_ = orientation;
    return true;
}

void TransitionFlipX::show(float fraction) {
    const auto [card, away] = takeTurns(fraction);
    // The turn ends edge on to the viewer, and the incoming card goes on from there.
    const float quarter = (orientation_ == 0) == (out_ == &card) ? 90 : -90;
    // Made anew for each pose, as the sign of the quarter turn depends on the card. With
    // orientation 0 the outgoing card is at 45 degrees at fraction 0.25, and the incoming one at
    // -45 at 0.75.
    const auto orbit = makeRef<OrbitCamera>(1.0f, Vec3{1, 0, static_cast<float>(direction_)}, Vec3{0, quarter, 0});
    orbit->startWithTarget(&card);
    orbit->seek(away);
    // It also backs away a little, or its near edge would reach the eye.
    card.setScale(1 - away * (zooms_ ? 0.7f : 0.25f));
}

TileTransition::TileTransition(TileAction::Pattern pattern)
    : EasedTransition(splits(pattern) ? kSlowAtBothEnds : kLinear), pattern_(pattern) {}

void TileTransition::begin() {
    constexpr float kRows = 12;
    const Size window = out_->getContentSize();
    // The tiles that do not split are square: a window of 960 by 640 gives 18 by 12.
    const Size tiles = splits(pattern_) ? Size{3, 3} : Size{kRows * window.width / window.height, kRows};
    drive(*out_, easeActionWithAction(actionWithSize(tiles).get()));
}

bool TransitionPageTurn::initWithDuration(float duration, Scene* incoming, bool backwards) {
    if (!initWithDuration(duration, incoming)) return false;
    backwards_ = backwards;
    return true;
}

RefPtr<FiniteTimeAction> TransitionPageTurn::actionWithSize(Size size) const {
    const RefPtr<FiniteTimeAction> turn = makeRef<PageTurn3D>(duration_, size);
    return backwards_ ? turn->reverse() : turn;
}

void TransitionPageTurn::begin() {
    // The reversed page comes down on the outgoing scene, so its card has to be in front.
    if (backwards_) bringIncomingToFront();
    drive(backwards_ ? *in_ : *out_, actionWithSize({64, 36}));
}

// The timer masks the incoming card and grows, except that out-in masks the outgoing one and shrinks.
void TransitionProgress::begin() {
    // timer_ stays null, which show checks for.
    if (wipe_ == Wipe::None) return;
    const Rect window{{}, out_->getContentSize()};
    const auto shape = makeRef<Sprite>();
    shape->setTextureRect(window);
    timer_ = ProgressTimer::create(shape);
    timer_->setPosition({window.getMidX(), window.getMidY()});
    // Relies on the order of the enum: None has already returned, so up to RadialCW there are just
    // the two radial wipes.
    timer_->setType(wipe_ <= Wipe::RadialCW ? ProgressTimer::Type::Radial : ProgressTimer::Type::Bar);
    timer_->setReverseDirection(wipe_ == Wipe::RadialCCW);
    // In-out and out-in keep the timer's own midpoint and change rate.
    if (wipe_ == Wipe::Horizontal || wipe_ == Wipe::Vertical) {
        timer_->setMidpoint({0, 1});
        timer_->setBarChangeRate(wipe_ == Wipe::Horizontal ? Vec2{1, 0} : Vec2{0, 1});
    }
    if (wipe_ != Wipe::OutIn) bringIncomingToFront();
    (wipe_ == Wipe::OutIn ? out_ : in_)->setMask(timer_);
}

void TransitionProgress::show(float fraction) {
    // At fraction 0.25 out-in sets 75 percent on the outgoing card's mask, and the others 25
    // percent on the incoming card's.
    if (timer_) timer_->setPercentage(100 * (wipe_ == Wipe::OutIn ? 1 - fraction : fraction));
}

}  // namespace vantor2d
