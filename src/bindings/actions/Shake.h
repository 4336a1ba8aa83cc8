#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace vantor2dpython {

// Jitters a node round its start, more and more, and puts it back when it stops. It has no copy and no reversal.
class Shake : public vantor2d::ActionInterval {
public:
    static Shake* create(float duration, float strength) { return createWithStrength(duration, strength, strength); }
    static Shake* createWithStrength(float duration, float strengthX, float strengthY);

    Shake() : ActionInterval(0) {}
    bool initWithDuration(float duration, float strengthX, float strengthY);

    void startWithTarget(vantor2d::Node* target) override;
    void stop() override;
    void update(float fraction) override { jitter(fraction); }

protected:
    void jitter(float factor);

private:
    vantor2d::Vec2 start_;
    vantor2d::Vec2 strength_;
};

// A shake that starts at full strength and dies away.
class FallOffShake : public Shake {
public:
    static FallOffShake* create(float duration, float strength) {
        return createWithStrength(duration, strength, strength);
    }
    static FallOffShake* createWithStrength(float duration, float strengthX, float strengthY);

    void update(float fraction) override;
};

}  // namespace vantor2dpython
