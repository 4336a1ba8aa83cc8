#include "bindings/scene/OwningRecord.h"
#include "engine/scene/Director.h"
#include "host/binding/Bind.h"
#include "host/binding/HoldForever.h"
#include "host/binding/Wrapper.h"

namespace vantor2dpython {

// Every object schedules on the director's scheduler. Its own engine object only keeps its keys apart from others'.
struct CPyScheduler : OwningRecord<Scheduler> {
    static constexpr auto kOnDelete = OnDelete::Raise;

    static void schedule_Callable(CPyScheduler& self, const PyRef& callable, const std::string& key,
                                  std::optional<float> interval) {
        Scheduler& scheduler = *Director::getInstance().getScheduler();
        // The callback holds the target, so that no later object can take over its address and with that its keys.
        const RefPtr<Ref> target = self.getObject();
        if (scheduler.isScheduled(key, target.get())) holdForever(callable);
        // Anything is taken; what cannot be called is reported, with the call that scheduled it, at each firing.
        auto fire = [callable, target, origin = callbackOrigin("schedule", key)](float elapsed) {
            if (isInterpreterFinalized()) return;
            if (PyCallable_Check(callable.get())) {
                call(callable, elapsed);
            } else {
                printPythonError();  // an error left over from before is not this callback's
                printUncalledCallback(origin, std::string("what was scheduled is not callable: its type is ") +
                                                  Py_TYPE(callable.get())->tp_name);
            }
        };
        scheduler.schedule(std::move(fire), target.get(), interval.value_or(1), kRepeatForever, 0, false, key);
    }

    // The key alone decides: the callable that is released is the registered one.
    static void unschedule_Callable(CPyScheduler& self, PyObject* /*callable*/, const std::string& key) {
        Director::getInstance().getScheduler()->unschedule(key, self.getObject());
    }

    static constexpr auto getter_TimeScale = &Scheduler::getTimeScale;
    static constexpr auto setter_TimeScale = &Scheduler::setTimeScale;
};

KESTAR_BIND(CPyScheduler) {
    KESTAR_METHODS(schedule, unschedule);
    KESTAR_PROPERTIES(TimeScale);
}

// It only counts: a timer never calls its selector.
class __TimerWrapper : public Wrapper<Timer, CPyTimer> {
public:
    void trigger(float /*elapsed*/) override {}
    void cancel() override {}
};

struct CPyTimer : WrappedRecord<__TimerWrapper, Construction::Deferred> {
    static constexpr MemberOptions kInitOptions{.keywords = {"selector", "fSeconds", "nRepeat", "fDelay"}};

    static void __init__(CPyTimer& self, const std::optional<PyRef>& selector, std::optional<float> seconds,
                         std::optional<unsigned> repeat, std::optional<float> delay) {
        auto* timer = refCast<Timer>(self.getObject());
        if (!timer) return;
        self.m_pCallback.reset();
        if (selector) setter_Selector(self, *selector);
        retainForScript(*timer);
        timer->setupTimerWithInterval(seconds.value_or(0), repeat.value_or(0), delay.value_or(0));
    }

    static constexpr auto update_Callable = &Timer::update;

    static constexpr auto getter_Interval = &doNothing;
    static constexpr auto setter_Interval = &ignoreValue;
    static PyRef getter_Selector(CPyTimer& self) { return self.m_pCallback; }
    static void setter_Selector(CPyTimer& self, const PyRef& selector) {
        if (PyCallable_Check(selector.get())) self.m_pCallback = selector;
    }

    PyRef m_pCallback;
};

KESTAR_BIND(CPyTimer) {
    KESTAR_METHODS(update);
    KESTAR_PROPERTIES(Interval, Selector);
}

}  // namespace vantor2dpython
