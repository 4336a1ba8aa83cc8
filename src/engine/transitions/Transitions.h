#pragma once

#include "engine/actions/Easing.h"
#include "engine/drawing/ProgressTimer.h"
#include "engine/transitions/GridActions.h"
#include "engine/transitions/TransitionScene.h"

// The kinds of transition. Those that differ only in a direction share one class, which the first of them names.

namespace vantor2d {

template <class Base, auto... kSettings>
struct VariantOf : Base {
    VariantOf() : Base(kSettings...) {}
};

class EasedTransition : public TransitionScene, public TransitionEaseScene {
public:
    RefPtr<ActionInterval> easeActionWithAction(ActionInterval* action) const override;

protected:
    explicit EasedTransition(Easing easing) : easing_(easing) {}

    Easing easing_;
};

class TransitionRotoZoom : public TransitionScene {
    void show(float fraction) override;
};

class TransitionJumpZoom : public TransitionScene {
    void show(float fraction) override;
};

class TransitionShrinkGrow : public EasedTransition {
public:
    TransitionShrinkGrow();

private:
    void show(float fraction) override;
};

class TransitionFade : public TransitionScene {
public:
    using TransitionScene::initWithDuration;
    virtual bool initWithDuration(float duration, Scene* incoming, Color3B color);

private:
    void show(float fraction) override;
};

class TransitionCrossFade : public TransitionScene {
    void show(float fraction) override;
};

// The incoming scene arrives from one side.
class SidewaysTransition : public EasedTransition {
public:
    // The move from that side into the window.
    RefPtr<ActionInterval> action() const;

protected:
    SidewaysTransition(int x, int y);
    void begin() override;

private:
    Vec2 getStart() const;

    Vec2 side_;
};

// It covers the outgoing scene.
struct TransitionMoveInL : SidewaysTransition {
    explicit TransitionMoveInL(int x = -1, int y = 0) : SidewaysTransition(x, y) {}
};
using TransitionMoveInR = VariantOf<TransitionMoveInL, 1, 0>;
using TransitionMoveInT = VariantOf<TransitionMoveInL, 0, 1>;
using TransitionMoveInB = VariantOf<TransitionMoveInL, 0, -1>;

// It pushes the outgoing scene away.
struct TransitionSlideInL : SidewaysTransition {
    explicit TransitionSlideInL(int x = -1, int y = 0) : SidewaysTransition(x, y) {}
    void begin() override;
};
using TransitionSlideInR = VariantOf<TransitionSlideInL, 1, 0>;
using TransitionSlideInT = VariantOf<TransitionSlideInL, 0, 1>;
using TransitionSlideInB = VariantOf<TransitionSlideInL, 0, -1>;

class TransitionSceneOriented : public TransitionScene {
public:
    using TransitionScene::initWithDuration;
    // 0 turns leftwards or upwards, any other number the opposite way.
    virtual bool initWithDuration(float duration, Scene* incoming, int orientation);

protected:
    int orientation_ = 0;
};

// Turns the window over like a card that has the incoming scene on its back.
class TransitionFlipX : public TransitionSceneOriented {
public:
    // The direction of the turn, in degrees from the horizontal.
    explicit TransitionFlipX(int direction = 0, bool zooms = false) : direction_(direction), zooms_(zooms) {}

private:
    void show(float fraction) override;

    int direction_;
    bool zooms_;
};
using TransitionFlipY = VariantOf<TransitionFlipX, -90, false>;
using TransitionFlipAngular = VariantOf<TransitionFlipX, -45, false>;
using TransitionZoomFlipX = VariantOf<TransitionFlipX, 0, true>;
using TransitionZoomFlipY = VariantOf<TransitionFlipX, -90, true>;
using TransitionZoomFlipAngular = VariantOf<TransitionFlipX, -45, true>;

// Takes the outgoing scene away in tiles.
class TileTransition : public EasedTransition {
public:
    explicit TileTransition(TileAction::Pattern pattern);

    RefPtr<ActionInterval> actionWithSize(Size size) const { return makeRef<TileAction>(duration_, size, pattern_); }

private:
    void begin() override;

    TileAction::Pattern pattern_;
};
using TransitionTurnOffTiles = VariantOf<TileTransition, TileAction::Pattern::TurnOff>;
using TransitionSplitCols = VariantOf<TileTransition, TileAction::Pattern::SplitColumns>;
using TransitionSplitRows = VariantOf<TileTransition, TileAction::Pattern::SplitRows>;

struct TransitionFadeTR : TileTransition {
    explicit TransitionFadeTR(TileAction::Pattern pattern = TileAction::Pattern::FadeToTopRight)
        : TileTransition(pattern) {}
};
using TransitionFadeBL = VariantOf<TransitionFadeTR, TileAction::Pattern::FadeToBottomLeft>;
using TransitionFadeUp = VariantOf<TransitionFadeTR, TileAction::Pattern::FadeUp>;
using TransitionFadeDown = VariantOf<TransitionFadeTR, TileAction::Pattern::FadeDown>;

class TransitionPageTurn : public TransitionScene {
public:
    using TransitionScene::initWithDuration;
    // Backwards, the incoming scene is a page that falls back over the outgoing one.
    bool initWithDuration(float duration, Scene* incoming, bool backwards);

    RefPtr<FiniteTimeAction> actionWithSize(Size size) const;

private:
    void begin() override;

    bool backwards_ = false;
};

// Uncovers the incoming scene as a progress timer would. With no wipe it has no animation.
class TransitionProgress : public TransitionScene {
public:
    enum class Wipe : uint8_t { None, RadialCCW, RadialCW, Horizontal, Vertical, InOut, OutIn };

    explicit TransitionProgress(Wipe wipe = Wipe::None) : wipe_(wipe) {}

private:
    void begin() override;
    void show(float fraction) override;

    Wipe wipe_;
    RefPtr<ProgressTimer> timer_;
};
using TransitionProgressRadialCCW = VariantOf<TransitionProgress, TransitionProgress::Wipe::RadialCCW>;
using TransitionProgressRadialCW = VariantOf<TransitionProgress, TransitionProgress::Wipe::RadialCW>;
using TransitionProgressHorizontal = VariantOf<TransitionProgress, TransitionProgress::Wipe::Horizontal>;
using TransitionProgressVertical = VariantOf<TransitionProgress, TransitionProgress::Wipe::Vertical>;
using TransitionProgressInOut = VariantOf<TransitionProgress, TransitionProgress::Wipe::InOut>;
using TransitionProgressOutIn = VariantOf<TransitionProgress, TransitionProgress::Wipe::OutIn>;

}  // namespace vantor2d
