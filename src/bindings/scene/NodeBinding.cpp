#include "engine/scene/Action.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Touch.h"
#include "engine/scene/WalkLevel.h"
#include "host/binding/Bind.h"
#include "host/binding/Wrapper.h"

namespace vantor2dpython {
namespace {

constexpr float kDefaultInterval = 0.2f;

// What a node's user-data slot holds.
struct UserData : Ref {
    explicit UserData(PyRef object) : object(std::move(object)) {}
    PyRef object;
};

std::string describeAttribute(PyObject* owner, const std::string& name, PyObject* value) {
    return "'" + name + "' of the " + Py_TYPE(owner)->tp_name + " is not a method: its type is " +
           Py_TYPE(value)->tp_name;
}

// The method is looked up anew at each firing, so a name may gain its method after the registration. A firing that
// finds no method is reported with the call that registered it, since the interpreter's own report has no script line
// to show.
Scheduler::Callback methodCallback(const char* registration, ObjectRecord& record, const std::string& name,
                                   const std::optional<PyRef>& extra) {
    std::string origin = callbackOrigin(registration, name);
    return [receiver = PyRef::borrow(&record), name, extra, origin = std::move(origin)](float elapsed) {
        if (isInterpreterFinalized()) return;
        printPythonError();  // an error left over from before is not this callback's
        const PyRef method = PyRef::steal(PyObject_GetAttrString(receiver.get(), name.c_str()));
        if (!method) {
            printUncalledCallback(origin, {});
        } else if (!PyCallable_Check(method.get())) {
            printUncalledCallback(origin, describeAttribute(receiver.get(), name, method.get()));
        } else if (extra) {
            call(method, elapsed, *extra);
        } else {
            call(method, elapsed);
        }
    };
}

}  // namespace

using __NodeWrapper = NodeWrapper<Node, CPyNode>;

struct CPyNode : WrappedRecord<__NodeWrapper> {
    static constexpr auto kCastError = "Failed to cast internal object to type Node *";
    static constexpr auto kOnDelete = OnDelete::ByKind;

    static constexpr auto getter_ZOrder = &Node::getLocalZOrder;
    static constexpr auto setter_ZOrder = &Node::setLocalZOrder;
    static constexpr auto getter_ScaleX = &Node::getScaleX;
    static constexpr auto setter_ScaleX = &Node::setScaleX;
    static constexpr auto getter_ScaleY = &Node::getScaleY;
    static constexpr auto setter_ScaleY = &Node::setScaleY;
    static constexpr auto getter_Scale = &Node::getScale;
    static constexpr auto setter_Scale = &Node::setScale;
    static constexpr auto getter_Position = &Node::getPosition;
    static constexpr auto setter_Position = &Node::setPosition;
    static constexpr auto getter_Position3D = &Node::getPosition3D;
    static constexpr auto setter_Position3D = &Node::setPosition3D;
    static constexpr auto getter_x = &Node::getPositionX;
    static constexpr auto setter_x = &Node::setPositionX;
    static constexpr auto getter_y = &Node::getPositionY;
    static constexpr auto setter_y = &Node::setPositionY;
    static constexpr auto getter_z = &Node::getPositionZ;
    static constexpr auto setter_z = &Node::setPositionZ;
    static constexpr auto getter_SkewX = &Node::getSkewX;
    static constexpr auto setter_SkewX = &Node::setSkewX;
    static constexpr auto getter_SkewY = &Node::getSkewY;
    static constexpr auto setter_SkewY = &Node::setSkewY;
    static constexpr auto getter_AnchorPoint = &Node::getAnchorPoint;
    static constexpr auto setter_AnchorPoint = &Node::setAnchorPoint;
    static constexpr auto getter_ContentSize = &Node::getContentSize;
    static constexpr auto setter_ContentSize = &Node::setContentSize;
    static constexpr auto getter_Rotation = &Node::getRotation;
    static constexpr auto setter_Rotation = &Node::setRotation;
    static constexpr auto getter_RotationX = &Node::getRotationSkewX;
    static constexpr auto setter_RotationX = &Node::setRotationSkewX;
    static constexpr auto getter_RotationY = &Node::getRotationSkewY;
    static constexpr auto setter_RotationY = &Node::setRotationSkewY;
    static constexpr auto getter_Rotation3D = &Node::getRotation3D;
    static constexpr auto setter_Rotation3D = &Node::setRotation3D;
    static constexpr auto getter_Parent = &Node::getParent;
    static constexpr auto setter_Parent = &Node::setParent;
    static constexpr auto getter_Tag = &Node::getTag;
    static constexpr auto setter_Tag = &Node::setTag;
    static constexpr auto getter_Visible = &Node::isVisible;
    static constexpr auto setter_Visible = &Node::setVisible;
    static constexpr auto getter_ignoreAnchorPointForPosition = &Node::isIgnoreAnchorPointForPosition;
    static constexpr auto setter_ignoreAnchorPointForPosition = &Node::setIgnoreAnchorPointForPosition;

    static constexpr auto getter_AnchorPointInPoints = &Node::getAnchorPointInPoints;
    static constexpr auto getter_ChildrenCount = &Node::getChildrenCount;
    static constexpr auto getter_isRunning = &Node::isRunning;
    static constexpr auto getter_numberOfRunningActions = &Node::getNumberOfRunningActions;
    static constexpr auto getter_boundingBox = &Node::getBoundingBox;
    static float getter_width(Node& node) { return node.getBoundingBox().size.width; }
    static float getter_height(Node& node) { return node.getBoundingBox().size.height; }

    static constexpr auto getter_Grid = &doNothing, getter_ShaderProgram = &doNothing, getter_camera = &doNothing;
    static constexpr auto setter_Grid = &ignoreValue, setter_ShaderProgram = &ignoreValue;
    static constexpr auto getter_actionManager = &doNothing;
    static constexpr auto setter_actionManager = &Node::setActionManager;
    static PyRef getter_scheduler(Node& node) { return bare<CPyRef>(node.getScheduler()); }
    static constexpr auto setter_scheduler = &Node::setScheduler;

    static float getter_Opacity(Node& node) { return node.getOpacity(); }
    static void setter_Opacity(Node& node, double value) {
        node.setOpacity(static_cast<uint8_t>(saturate<int64_t>(value)));
    }

    static constexpr auto getter_CameraMask = &Node::getCameraMask;
    static void setter_CameraMask(Node& node, uint16_t mask) { node.setCameraMask(mask, true); }

    static PyRef getter_UserData(Node& node) {
        auto* data = refCast<UserData>(node.getUserData());
        return data ? data->object : PyRef::none();
    }
    static void setter_UserData(Node& node, PyRef value) { node.setUserData(makeRef<UserData>(std::move(value))); }

    static PyRef getter_UserObject(Node& node) {
        if (auto* wrapper = refCast<IWrapper>(node.getUserObject())) return toPython(wrapper->GetPythonObject());
        return toPython(refCast<Node>(node.getUserObject()));
    }
    static void setter_UserObject(Node& node, PyObject* value) {
        Ref* object = engineObjectOf(value);
        if (object || value == Py_None) node.setUserObject(object);
    }

    static PyRef getter_Scene(Node& node) {
        return node.getScene() ? peerOrBare<CPyScene>(node.getScene()) : PyRef::none();
    }

    // A tuple, except that no children give an empty list.
    static PyRef getter_Children(Node& node) {
        // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): the collector may change the list.
        const Node::List children = node.getChildren();
        const PyRef list = makeList(children);
        return children.empty() ? list : PyRef::checked(PyList_AsTuple(list.get()));
    }

    // A negative z order or tag keeps the child's own.
    static void addChild_Callable(Node& node, Node& child, std::optional<int> zOrder, std::optional<int> tag) {
        node.addChild(&child, zOrder >= 0 ? *zOrder : child.getLocalZOrder(), tag >= 0 ? *tag : child.getTag());
    }

    static void removeChild_Callable(Node& node, Node& child, std::optional<uint8_t> cleanup) {
        node.removeChild(&child, cleanup.value_or(0) != 0);
    }

    static void removeChildByTag_Callable(Node& node, int tag, std::optional<uint8_t> cleanup) {
        node.removeChildByTag(tag, cleanup.value_or(0) != 0);
    }

    static PyRef getActionByTag_Callable(Node& node, int tag) {
        return bareOrNone<CPyAction>(node.getActionByTag(tag));
    }

    // Binds the object's "update" as it is now. One that cannot be read is reported and counts as absent: the update
    // is still scheduled, with whatever was bound before.
    static void scheduleUpdate_Callable(This<Node> node, std::optional<float> interval) {
        if (auto* wrapper = refCast<IWrapper>(&node.object)) {
            wrapper->setUpdateInterval(interval.value_or(kDefaultInterval));
            if (PyObject* update = PyObject_GetAttrString(&node.record, "update")) {
                wrapper->setUpdateObject(update);
            } else {
                printPythonError();
            }
        }
        node->scheduleUpdate();
    }

    static void schedule_Callable(This<Node> node, const std::string& name, std::optional<float> interval,
                                  std::optional<unsigned> repeat, std::optional<float> delay,
                                  const std::optional<PyRef>& extra) {
        node->unschedule(name);
        node->schedule(methodCallback("schedule", node.record, name, extra), interval.value_or(kDefaultInterval),
                       repeat.value_or(UINT32_MAX), delay.value_or(0), name);
    }

    static void scheduleOnce_Callable(This<Node> node, const std::string& name, std::optional<float> delay,
                                      const std::optional<PyRef>& extra) {
        node->scheduleOnce(methodCallback("scheduleOnce", node.record, name, extra), delay.value_or(kDefaultInterval),
                           name);
    }

    static void draw_Callable(Node& node) { node.draw(); }
    static void visit_Callable(Node& node) { node.visit(); }

    static constexpr auto getChildByTag_Callable = &Node::getChildByTag;
    static constexpr auto getChildByName_Callable = &Node::getChildByName;
    static constexpr auto removeFromParent_Callable = &Node::removeFromParent;
    static constexpr auto removeFromParentAndCleanup_Callable = &Node::removeFromParentAndCleanup;
    static constexpr auto removeAllChildren_Callable = &Node::removeAllChildren;
    static constexpr auto removeAllChildrenWithCleanup_Callable = &Node::removeAllChildrenWithCleanup;
    static constexpr auto reorderChild_Callable = &Node::reorderChild;
    static constexpr auto sortAllChildren_Callable = &Node::sortAllChildren;
    // Cleaning up walks the tree below, and must not stop part way.
    static void cleanup_Callable(Node& node) {
        WalkLevel::checkRoomToStart();
        node.cleanup();
    }
    static constexpr auto runAction_Callable = &Node::runAction;
    static constexpr auto stopAction_Callable = &Node::stopAction;
    static constexpr auto stopActionByTag_Callable = &Node::stopActionByTag;
    static constexpr auto stopAllActions_Callable = &Node::stopAllActions;
    static constexpr auto scheduleUpdateWithPriority_Callable = &Node::scheduleUpdateWithPriority;
    static constexpr auto unschedule_Callable = &Node::unschedule;
    static constexpr auto unscheduleUpdate_Callable = &Node::unscheduleUpdate;
    static constexpr auto unscheduleAllCallbacks_Callable = &Node::unscheduleAllCallbacks;
    static constexpr auto pause_Callable = &Node::pause;
    static constexpr auto resume_Callable = &Node::resume;
    static constexpr auto updateTransform_Callable = &Node::updateTransform;
    static constexpr auto convertToNodeSpace_Callable = &Node::convertToNodeSpace;
    static constexpr auto convertToWorldSpace_Callable = &Node::convertToWorldSpace;
    static constexpr auto convertToNodeSpaceAR_Callable = &Node::convertToNodeSpaceAR;
    static constexpr auto convertToWorldSpaceAR_Callable = &Node::convertToWorldSpaceAR;
    static constexpr auto convertTouchToNodeSpace_Callable = &Node::convertTouchToNodeSpace;
    static constexpr auto convertTouchToNodeSpaceAR_Callable = &Node::convertTouchToNodeSpaceAR;

    static constexpr auto onEnter_Callable = &doNothing;
    static constexpr auto onEnterTransitionDidFinish_Callable = &doNothing;
    static constexpr auto onExit_Callable = &doNothing;
    static constexpr auto onExitTransitionDidStart_Callable = &doNothing;
    static constexpr auto isScheduled_Callable = &doNothing;
    static constexpr auto nodeToParentTransform_Callable = &doNothing;
    static constexpr auto parentToNodeTransform_Callable = &doNothing;
    static constexpr auto nodeToWorldTransform_Callable = &doNothing;
    static constexpr auto worldToNodeTransform_Callable = &doNothing;
    static constexpr auto setAdditionalTransform_Callable = &doNothing;
};

KESTAR_BIND(CPyNode) {
    KESTAR_PROPERTIES(ZOrder, ScaleX, ScaleY, Scale, Position, Position3D, x, y, z, SkewX, SkewY, AnchorPoint,
                      ContentSize, Visible, Rotation, RotationX, RotationY, Rotation3D, ignoreAnchorPointForPosition,
                      Parent, Grid, Tag, UserData, UserObject, ShaderProgram, actionManager, scheduler, Opacity,
                      CameraMask, width, height, Scene, AnchorPointInPoints, Children, ChildrenCount, camera, isRunning,
                      numberOfRunningActions, boundingBox);
    KESTAR_METHOD(addChild, .keywords = {"child", "zOrder", "tag"});
    KESTAR_METHOD(removeChild, .keywords = {"child", "cleanup"});
    KESTAR_METHOD(removeChildByTag, .keywords = {"tag", "cleanup"});
    KESTAR_METHODS(getActionByTag, scheduleUpdate, schedule, scheduleOnce, draw, visit, getChildByTag, getChildByName,
                   removeFromParent, removeFromParentAndCleanup, removeAllChildren, removeAllChildrenWithCleanup,
                   reorderChild, sortAllChildren, cleanup, runAction, stopAction, stopActionByTag, stopAllActions,
                   scheduleUpdateWithPriority, unschedule, unscheduleUpdate, unscheduleAllCallbacks, pause, resume,
                   updateTransform, convertToNodeSpace, convertToWorldSpace, convertToNodeSpaceAR,
                   convertToWorldSpaceAR, convertTouchToNodeSpace, convertTouchToNodeSpaceAR, onEnter,
                   onEnterTransitionDidFinish, onExit, onExitTransitionDidStart, isScheduled, nodeToParentTransform,
                   parentToNodeTransform, nodeToWorldTransform, worldToNodeTransform, setAdditionalTransform);
}

}  // namespace vantor2dpython
