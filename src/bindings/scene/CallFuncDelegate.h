#pragma once

#include "engine/scene/Node.h"
#include "host/binding/PyRef.h"

namespace vantor2dpython {

// What the data pointer of On_SEL_CallFuncND points to. Whoever makes it owns it and its objects.
struct CallFuncNDParam {
    PyObject* callable = nullptr;
    PyObject* argument = nullptr;
    bool passSender = false;
    bool hasArgument = false;
};

// Lets an action that calls a member function of a target call Python instead. A sender reaches the callable as a new
// object of its wrapper's type, or else of "Ref".
class CallFuncDelegate : public Ref {
public:
    // The target for On_SEL_CallFuncND. It has no callable and lives as long as the process.
    static CallFuncDelegate* share();
    // The target for one On_SEL_CallFuncO. It takes over the caller's reference to the callable.
    static CallFuncDelegate* create(PyObject* callable);

    // Drops any error that the call raises.
    void On_SEL_CallFuncND(Node* sender, void* data);
    // Leaves any error that the call raises set, and gives up the reference that create handed out.
    void On_SEL_CallFuncO(Ref* sender);

private:
    CallFuncDelegate() = default;

    PyRef callable_;
    bool armed_ = false;
};

}  // namespace vantor2dpython
