#include "bindings/scene/CallFuncDelegate.h"

#include "host/binding/Call.h"
#include "host/binding/IWrapper.h"

namespace vantor2dpython {
namespace {

// Unlike `call` it prints nothing: an error stays set.
void callWith(PyObject* callable, std::optional<Ref*> sender, PyObject* argument) {
    if (!callable) return;
    try {
        std::vector<PyRef> arguments;
        if (sender) {
            auto* wrapper = refCast<IWrapper>(*sender);
            arguments.push_back(wrapper ? makeBare(wrapper->GetPythonType(), *sender) : bare<CPyRef>(*sender));
        }
        if (argument) arguments.push_back(PyRef::borrow(argument));
        const PyRef tuple = PyRef::checked(PyList_AsTuple(makeList(arguments).get()));
        PyRef::checked(PyObject_Call(callable, tuple.get(), nullptr));
    } catch (...) {
        raiseCurrentException(nullptr);
    }
}

}  // namespace

CallFuncDelegate* CallFuncDelegate::share() {
    static auto* const shared = new CallFuncDelegate;
    return shared;
}

CallFuncDelegate* CallFuncDelegate::create(PyObject* callable) {
    auto* delegate = new CallFuncDelegate;
    delegate->callable_ = PyRef::steal(callable);
    delegate->armed_ = true;
    return delegate;
}

void CallFuncDelegate::On_SEL_CallFuncND(Node* sender, void* data) {
    if (!data) return;
    const auto& call = *static_cast<const CallFuncNDParam*>(data);
    callWith(call.callable, call.passSender ? std::optional<Ref*>(sender) : std::nullopt,
             call.hasArgument ? call.argument : nullptr);
    DiscardPythonError();
}

void CallFuncDelegate::On_SEL_CallFuncO(Ref* sender) {
    if (!std::exchange(armed_, false)) return;
    const auto self = RefPtr<CallFuncDelegate>::adopt(this);
    const PyRef callable = std::move(callable_);
    callWith(callable.get(), sender, nullptr);
}

}  // namespace vantor2dpython
