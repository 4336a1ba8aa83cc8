#pragma once

#include "engine/scene/EventListener.h"
#include "engine/scene/Node.h"

namespace vantor2d {

// A node as large as the window, whose hooks receive the kinds of input that are switched on. It hears touches anywhere
// on the screen, whatever its size.
class Layer : public Node {
public:
    // Any other number means one by one too.
    enum class TouchMode : int { AllAtOnce = 0, OneByOne = 1 };

    Layer();
    bool init() override;
    std::string getDescription() const override { return "Layer Node"; }

    bool isTouchEnabled() const { return static_cast<bool>(touchListener_); }
    void setTouchEnabled(bool enabled);
    TouchMode getTouchMode() const { return touchMode_; }
    void setTouchMode(TouchMode mode);
    bool isSwallowsTouches() const { return swallowsTouches_; }
    void setSwallowsTouches(bool swallows);

    bool isAccelerometerEnabled() const { return static_cast<bool>(accelerationListener_); }
    void setAccelerometerEnabled(bool enabled);
    void setAccelerometerInterval(double seconds);
    bool isKeypadEnabled() const { return static_cast<bool>(keyboardListener_); }
    void setKeypadEnabled(bool enabled);

    // True claims the touch.
    virtual bool onTouchBegan(Touch*) { return true; }
    virtual void onTouchMoved(Touch*) {}
    virtual void onTouchEnded(Touch*) {}
    virtual void onTouchCancelled(Touch*) {}
    virtual void onTouchesBegan(const std::vector<Touch*>&) {}
    virtual void onTouchesMoved(const std::vector<Touch*>&) {}
    virtual void onTouchesEnded(const std::vector<Touch*>&) {}
    virtual void onTouchesCancelled(const std::vector<Touch*>&) {}
    virtual void onAcceleration(Acceleration*) {}
    virtual void onKeyPressed(KeyCode) {}
    virtual void onKeyReleased(KeyCode) {}

protected:
    // Null while touch handling is off.
    EventListener* getTouchListener() const { return touchListener_.get(); }

private:
    RefPtr<EventListener> makeTouchListener();
    void replaceListener(RefPtr<EventListener>& slot, RefPtr<EventListener> listener);

    RefPtr<EventListener> touchListener_;
    RefPtr<EventListener> accelerationListener_;
    RefPtr<EventListener> keyboardListener_;
    TouchMode touchMode_ = TouchMode::AllAtOnce;
    bool swallowsTouches_ = true;
};

}  // namespace vantor2d
