#pragma once

#include "engine/actions/ProgressActions.h"

// The progress actions that also drive a loading bar. Their copies and reversals are the engine's, which do not.
namespace vantor2dpython {

class ZQProgressFromTo : public vantor2d::ProgressFromTo {
public:
    static ZQProgressFromTo* create(float duration, float from, float to);

    void update(float fraction) override;
};

class ZQProgressTo : public vantor2d::ProgressTo {
public:
    static ZQProgressTo* create(float duration, float to);

    // A full target runs again from empty.
    void startWithTarget(vantor2d::Node* target) override;
    void update(float fraction) override;
};

}  // namespace vantor2dpython
