#pragma once

#include "host/binding/Wrapper.h"

// The touch callables that a script has registered on a widget's wrapper. Each stays until its own slot is set again.
struct ITouch {
    vantor2dpython::PyRef m_pTouchEvent;
    vantor2dpython::PyRef m_pPushDownEvent;
    vantor2dpython::PyRef m_pMoveEvent;
    vantor2dpython::PyRef m_pReleaseEvent;
    vantor2dpython::PyRef m_pCancelEvent;
};

namespace vantor2dpython {

// The wrapper of a widget class. It forwards the lifecycle events, but not the per-frame update.
template <class Engine, class Record>
class WidgetWrapper : public LifecycleWrapper<Engine, Record>, public ITouch {};

}  // namespace vantor2dpython
