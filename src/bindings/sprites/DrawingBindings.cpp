/*
 * Binds five engine node types to script classes. Each record struct holds constants and small
 * adapters named with `getter_`, `setter_` or `_Callable`, and the KESTAR_BIND block after it
 * lists the bare names that scripts see. Where there is an `__init__`, it fills in an engine
 * object that already exists, so bad arguments can leave that object uninitialised without
 * destroying it. Adapters are used where an argument needs a check, a default or a choice between
 * engine calls; the rest points straight at engine methods.
 */
#include "engine/base/Log.h"
#include "engine/drawing/ClippingNode.h"
#include "engine/drawing/DrawNode.h"
#include "engine/drawing/MotionStreak.h"
#include "engine/drawing/RenderTexture.h"
#include "engine/scene/Camera.h"
#include "host/binding/Bind.h"
#include "host/binding/Wrapper.h"

namespace vantor2dpython {

// A streak's update is its own: the script's update callable is never called.
using __MotionStreakWrapper = LifecycleWrapper<MotionStreak, CPyMotionStreak>;
using __RenderTextureWrapper = NodeWrapper<RenderTexture, CPyRenderTexture>;
using __CameraWrapper = NodeWrapper<Camera, CPyCamera>;
using __DrawNodeWrapper = NodeWrapper<DrawNode, CPyDrawNode>;
using __ClippingNodeWrapper = NodeWrapper<ClippingNode, CPyClippingNode>;

struct CPyMotionStreak : WrappedRecord<__MotionStreakWrapper> {
    static constexpr auto kCastError = "Failed to cast internal object to type MotionStreak *";

    // The keywords follow the parameters of `__init__` after the streak: "minSeg" is `minSegment`
    // and "filepath" is `file`.
    static constexpr MemberOptions kInitOptions{.keywords = {"fade", "minSeg", "stroke", "color", "filepath"},
                                                .parseFailure = "Failed to create MotionStreak"};
    static void __init__(MotionStreak& streak, float fade, float minSegment, float stroke, PyObject* color,
                         const std::string& file) {
        // The colour arrives as a plain object and is converted here, so a value that is no
        // Color3B ends in a log line and an uninitialised streak.
        const std::optional<Color3B> tint = valueOf<Color3B>(color);
        if (!tint) return log("%s", kInitOptions.parseFailure);
        // An empty path skips the initialisation without a log line. The colour is checked first,
        // so a wrong colour is logged even when the path is empty.
        if (!file.empty()) streak.initWithFade(fade, minSegment, stroke, *tint, file);
    }

    static constexpr auto reset_Callable = &MotionStreak::reset;
};

KESTAR_BIND(CPyMotionStreak) {
    KESTAR_METHODS(reset);
}

struct CPyRenderTexture : WrappedRecord<__RenderTextureWrapper> {
    static constexpr auto kCastError = "Failed to cast internal object to type RenderTexture *";

    static constexpr MemberOptions kInitOptions{.keywords = {"w", "h"}};
    static constexpr auto __init__ = &RenderTexture::initWithSize;

    // Read only: there is no matching setter.
    static PyRef getter_Sprite(RenderTexture& picture) { return bare<CPySprite>(picture.getSprite()); }

    static constexpr auto begin_Callable = &RenderTexture::begin;
    static constexpr auto end_Callable = &RenderTexture::end;

    // Despite its name, "isRGB" keeps the alpha channel.
    static PyRef saveToFile_Callable(CPyRenderTexture& self, const std::string& path, std::optional<NotFalse> isRGB) {
        // The record is taken instead of a RenderTexture reference so that this test can run
        // before the engine object is looked at. An empty path thus answers False, a failed cast
        // answers None, and otherwise the engine's own result comes back.
        if (path.empty()) return toPython(false);
        const auto* picture = refCast<RenderTexture>(self.getObject());
        // An omitted `isRGB` is passed on as false.
        return picture ? toPython(picture->saveToFile(path, isRGB && *isRGB)) : PyRef::none();
    }
};

KESTAR_BIND(CPyRenderTexture) {
    KESTAR_PROPERTIES(Sprite);
    KESTAR_METHODS(begin, end);
    KESTAR_METHOD(saveToFile, .keywords = {"path", "isRGB"});
}

struct CPyCamera : WrappedRecord<__CameraWrapper> {
    static constexpr auto kCastError = "Failed to cast internal object to type Camera *";
    static constexpr auto kOnDelete = OnDelete::ByKind;

    // Despite its name, "ortho" selects the perspective projection.
    static constexpr MemberOptions kInitOptions{.keywords = {"w", "h", "f", "r", "ortho"}};
    // "f" and "r" are the near and the far plane: f=1 and r=1000 give `nearPlane` 1 and `farPlane`
    // 1000. Both projections take the four numbers in the same order.
    static void __init__(Camera& camera, float w, float h, float nearPlane, float farPlane, std::optional<bool> ortho) {
        // Leaving `ortho` out counts as false and so picks the orthographic branch.
        if (ortho.value_or(false)) {
            camera.initPerspective(w, h, nearPlane, farPlane);
        } else {
            camera.initOrthographic(w, h, nearPlane, farPlane);
        }
    }

    static constexpr auto getter_CameraFlag = &Camera::getCameraFlag;
    static constexpr auto setter_CameraFlag = &Camera::setCameraFlag;

    static void lookAt_Callable(Camera& camera, Vec3 target, std::optional<Vec3> up) {
        // Without `up`, the positive y axis (0, 1, 0) is taken as the upward direction.
        camera.lookAt(target, up.value_or(Vec3{0, 1, 0}));
    }
};

KESTAR_BIND(CPyCamera) {
    KESTAR_PROPERTIES(CameraFlag);
    KESTAR_METHOD(lookAt, .keywords = {"target", "up"});
}

struct CPyDrawNode : WrappedRecord<__DrawNodeWrapper> {
    static constexpr auto kCastError = "Failed to cast internal object to type DrawNode *";

    // Both shapes point straight at the engine's methods, so the keyword lists in the bind block
    // have to follow the order of the engine's parameters.
    static constexpr auto drawLine_Callable = &DrawNode::drawLine;
    static constexpr auto drawRect_Callable = &DrawNode::drawRect;
};

KESTAR_BIND(CPyDrawNode) {
    KESTAR_METHOD(drawLine, .keywords = {"origin", "destination", "color"});
    KESTAR_METHOD(drawRect, .keywords = {"origin", "destination", "color"});
}

struct CPyClippingNode : WrappedRecord<__ClippingNodeWrapper> {
    static constexpr auto kCastError = "Failed to cast internal object to type ClippingNode*";
    static constexpr auto kOnDelete = OnDelete::ByKind;

    // A "Node" whose engine object has gone takes the stencil away.
    static void setStencil_Callable(ClippingNode& clip, PyObject* node) {
        // Anything that is no CPyNode, None included, is ignored and leaves the current stencil in
        // place.
        if (isInstance<CPyNode>(node)) clip.setStencil(unwrap<Node>(node).get());
    }

    static constexpr MemberOptions kInitOptions{.keywords = {"node"}, .parseFailure = "Failed to create ClippingNode"};
    // Construction and `setStencil` share one function, so a constructor argument of a wrong type
    // still gives a clipping node, just without a stencil from that argument.
    static constexpr auto __init__ = &setStencil_Callable;

    static constexpr auto setter_AlphaThreshold = &ClippingNode::setAlphaThreshold;
    // Not a bool parameter, which deleting the property would switch off.
    static void setter_Inverted(ClippingNode& clip, PyObject* value) { clip.setInverted(value == Py_True); }
};

KESTAR_BIND(CPyClippingNode) {
    KESTAR_PROPERTIES(AlphaThreshold, Inverted);
    KESTAR_METHOD(setStencil, .keywords = {"node"});
}

}  // namespace vantor2dpython
