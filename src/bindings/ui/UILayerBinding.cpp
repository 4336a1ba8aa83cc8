/*
 * Gives scripts a layer that takes touches as soon as it is initialised, with Touched and Priority
 * as its properties. UILayer switches touch on through the engine's Layer and moves the resulting
 * listener to another priority in the event dispatcher. CPyUILayer names the accessors that the
 * binding block at the end publishes.
 */
#include "bindings/scene/LayerWrapper.h"
#include "engine/scene/EventDispatcher.h"
#include "host/binding/Bind.h"

namespace vantor2dpython {

// A layer that hears touches one by one from the start. Its peer gets no update, keys or acceleration.
class UILayer : public WithTouchForwards<LifecycleWrapper<Layer, CPyUILayer>> {
public:
    bool init() override {
        if (!Layer::init()) return false;
        // The mode comes first because setTouched reads it: with OneByOne it leaves the listener's
        // priority as the engine made it.
        setTouchMode(TouchMode::OneByOne);
        setTouched(true);
        return true;
    }

    // Unlike other wrappers, it leaves its scheduled callbacks alone.
    void onExitTransitionDidStart() override {
        // Holds the layer until the method returns, since the peer's callback may drop the last
        // other reference.
        const RefPtr<Ref> held = this;
        Layer::onExitTransitionDidStart();  // NOLINT(bugprone-parent-virtual-call)
        notifyPeer("onExitTransitionDidStart");
    }

    bool isTouched() const { return isTouchEnabled(); }

    void setTouched(bool touched) {
        // Setting the present value again keeps the listener and its priority.
        if (touched == isTouched()) return;
        setTouchEnabled(touched);
        if (touched && getTouchMode() == TouchMode::AllAtOnce) {
            getEventDispatcher()->setPriority(getTouchListener(), kAllAtOncePriority);
        }
    }

    void setPriority(int priority) {
        m_nPriority = priority;
        if (!getTouchListener()) return;
        log("=================%d", m_nPriority);
        getEventDispatcher()->setPriority(getTouchListener(), m_nPriority);
    }

private:
    static constexpr int kAllAtOncePriority = 9;

    int m_nPriority = 0;
};

struct CPyUILayer : WrappedRecord<UILayer> {
    static constexpr auto kCastError = "Failed to cast internal object to type UILayer *";

    static constexpr auto getter_Touched = &UILayer::isTouched;
    static constexpr auto setter_Touched = &UILayer::setTouched;
    static constexpr auto setter_Priority = &UILayer::setPriority;
};

KESTAR_BIND(CPyUILayer) {
    KESTAR_PROPERTIES(Touched, Priority);
}

}  // namespace vantor2dpython
