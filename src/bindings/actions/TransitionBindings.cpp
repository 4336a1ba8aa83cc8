#include "engine/transitions/Transitions.h"
#include "host/binding/Bind.h"
#include "host/binding/Wrapper.h"

namespace vantor2dpython {
namespace {

// With anything else for its scene, a transition stays without one, and the director ignores it.
using SceneArgument = Instance<CPyScene, Scene>;

template <class AnyWrapper>
struct PlainRecord : WrappedRecord<AnyWrapper> {
    static constexpr MemberOptions kKeywords{.keywords = {"t", "scene"}};
    static void __init__(AnyWrapper& self, float duration, const SceneArgument& scene) {
        self.initWithDuration(duration, scene.get());
    }
};

template <class AnyWrapper, int kOrientation>
struct FlipRecord : WrappedRecord<AnyWrapper> {
    static constexpr MemberOptions kKeywords{.keywords = {"t", "scene", "orientation"}};
    static void __init__(AnyWrapper& self, float duration, const SceneArgument& scene, std::optional<int> orientation) {
        self.initWithDuration(duration, scene.get(), orientation.value_or(kOrientation));
    }
};

template <class AnyWrapper>
using RightFlipRecord = FlipRecord<AnyWrapper, 1>;

template <class AnyWrapper>
using UpFlipRecord = FlipRecord<AnyWrapper, 0>;

template <class AnyWrapper>
struct OrientedRecord : UpFlipRecord<AnyWrapper> {
    static void __init__(AnyWrapper& self, float duration, const SceneArgument& scene, int orientation) {
        self.initWithDuration(duration, scene.get(), orientation);
    }
};

template <class AnyWrapper>
struct FadeRecord : WrappedRecord<AnyWrapper> {
    static constexpr MemberOptions kKeywords{.keywords = {"t", "scene", "color"}};
    static void __init__(AnyWrapper& self, float duration, const SceneArgument& scene, std::optional<PyObject*> given) {
        if (const auto color = given ? valueOf<Color3B>(*given) : Color3B{}) {
            self.initWithDuration(duration, scene.get(), *color);
        }
    }
};

template <class AnyWrapper>
struct BaseRecord : PlainRecord<AnyWrapper> {
    static constexpr auto kCastError = "Failed to cast internal object to type TransitionScene *";

    static constexpr auto finish_Callable = &TransitionScene::finish;
    static constexpr auto hideOutShowIn_Callable = &TransitionScene::hideOutShowIn;
};

template <class AnyWrapper>
struct SidewaysRecord : PlainRecord<AnyWrapper> {
    static PyRef action_Callable(typename AnyWrapper::Wrapped& self) {
        return bareNew<CPyActionInterval>(self.action());
    }
};

template <class AnyWrapper>
struct GridRecord : PlainRecord<AnyWrapper> {
    static PyRef actionWithSize_Callable(typename AnyWrapper::Wrapped& self, Size size) {
        return bareNew<CPyActionInterval>(self.actionWithSize(size));
    }
};

constexpr MemberOptions withError(MemberOptions options, const char* error) {
    options.error = error;
    return options;
}

}  // namespace

struct CPyTransitionEaseScene : __CPyClassBase {
    static PyRef easeActionWithAction_Callable(TransitionEaseScene& self,
                                               const Instance<CPyActionInterval, ActionInterval>& action) {
        return bareNew<CPyActionInterval>(self.easeActionWithAction(action.get()));
    }
};

KESTAR_BIND(CPyTransitionEaseScene) {
    KESTAR_METHODS(easeActionWithAction);
}

using __TransitionPageTurnWrapper = NodeWrapper<TransitionPageTurn, CPyTransitionPageTurn>;

struct CPyTransitionPageTurn : GridRecord<__TransitionPageTurnWrapper> {
    static constexpr auto kCastError = "Failed to cast internal object to type TransitionPageTurn *";

    static constexpr MemberOptions kInitOptions{.keywords = {"t", "scene", "backwards"}};
    static void __init__(TransitionPageTurn& self, float duration, const SceneArgument& scene, bool backwards) {
        self.initWithDuration(duration, scene.get(), backwards);
    }
};

KESTAR_BIND(CPyTransitionPageTurn) {
    KESTAR_METHODS(actionWithSize);
}

// A kind's wrapper and record. Its table follows.
#define KESTAR_BIND_TRANSITION(Kind, Base)                                                                 \
    using __Transition##Kind##Wrapper = NodeWrapper<Transition##Kind, CPyTransition##Kind>;                \
    struct CPyTransition##Kind : Base<__Transition##Kind##Wrapper> {                                       \
        static constexpr MemberOptions kInitOptions =                                                      \
            withError(kKeywords, "Failed to cast internal object to type __Transition" #Kind "Wrapper *"); \
    };                                                                                                     \
    KESTAR_BIND(CPyTransition##Kind)

KESTAR_BIND_TRANSITION(Scene, BaseRecord) {
    KESTAR_METHODS(finish, hideOutShowIn);
}

KESTAR_BIND_TRANSITION(MoveInL, SidewaysRecord) {
    KESTAR_METHOD(action, .error = "Failed to cast internal object to type TransitionMoveInL *");
}

KESTAR_BIND_TRANSITION(SlideInL, SidewaysRecord) {
    KESTAR_METHOD(action, .error = "Failed to cast internal object to type TransitionSlideInL *");
}

KESTAR_BIND_TRANSITION(FadeTR, GridRecord) {
    KESTAR_METHODS(actionWithSize);
}

KESTAR_BIND_TRANSITION(Fade, FadeRecord) {}
KESTAR_BIND_TRANSITION(SceneOriented, OrientedRecord) {}
KESTAR_BIND_TRANSITION(FlipX, RightFlipRecord) {}
KESTAR_BIND_TRANSITION(FlipY, UpFlipRecord) {}
KESTAR_BIND_TRANSITION(FlipAngular, RightFlipRecord) {}
KESTAR_BIND_TRANSITION(ZoomFlipX, RightFlipRecord) {}
KESTAR_BIND_TRANSITION(ZoomFlipY, UpFlipRecord) {}
KESTAR_BIND_TRANSITION(ZoomFlipAngular, RightFlipRecord) {}
KESTAR_BIND_TRANSITION(RotoZoom, PlainRecord) {}
KESTAR_BIND_TRANSITION(JumpZoom, PlainRecord) {}
KESTAR_BIND_TRANSITION(MoveInR, PlainRecord) {}
KESTAR_BIND_TRANSITION(MoveInT, PlainRecord) {}
KESTAR_BIND_TRANSITION(MoveInB, PlainRecord) {}
KESTAR_BIND_TRANSITION(SlideInR, PlainRecord) {}
KESTAR_BIND_TRANSITION(SlideInT, PlainRecord) {}
KESTAR_BIND_TRANSITION(SlideInB, PlainRecord) {}
KESTAR_BIND_TRANSITION(ShrinkGrow, PlainRecord) {}
KESTAR_BIND_TRANSITION(CrossFade, PlainRecord) {}
KESTAR_BIND_TRANSITION(TurnOffTiles, PlainRecord) {}
KESTAR_BIND_TRANSITION(SplitCols, PlainRecord) {}
KESTAR_BIND_TRANSITION(SplitRows, PlainRecord) {}
KESTAR_BIND_TRANSITION(FadeBL, PlainRecord) {}
KESTAR_BIND_TRANSITION(FadeUp, PlainRecord) {}
KESTAR_BIND_TRANSITION(FadeDown, PlainRecord) {}
KESTAR_BIND_TRANSITION(Progress, PlainRecord) {}
KESTAR_BIND_TRANSITION(ProgressRadialCCW, PlainRecord) {}
KESTAR_BIND_TRANSITION(ProgressRadialCW, PlainRecord) {}
KESTAR_BIND_TRANSITION(ProgressHorizontal, PlainRecord) {}
KESTAR_BIND_TRANSITION(ProgressVertical, PlainRecord) {}
KESTAR_BIND_TRANSITION(ProgressInOut, PlainRecord) {}
KESTAR_BIND_TRANSITION(ProgressOutIn, PlainRecord) {}

}  // namespace vantor2dpython
