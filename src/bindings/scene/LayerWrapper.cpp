#include "bindings/scene/LayerWrapper.h"

#include "host/values/AccelerationValue.h"

namespace vantor2dpython {
namespace {

// Making the objects that a call is lent can fail too, and the engine knows nothing of Python's errors.
template <class Forward>
void printingErrors(const Forward& forward) {
    if (isInterpreterFinalized()) return;
    try {
        forward();
    } catch (const PythonError&) {
        printPythonError();
    }
}

}  // namespace

PyRef callWithTouch(const PyRef& callable, Touch* touch) {
    PyRef result;
    if (callable) printingErrors([&] { result = call(callable, Loan(bare<CPyTouch>(touch))); });
    return result;
}

std::optional<bool> forwardTouchBegan(PyObject* peer, Touch* touch) {
    const PyRef method = findMethod(peer, "onTouchBegan");
    const PyRef answer = callWithTouch(method, touch);
    if (!method || answer == Py_None) return std::nullopt;
    return answer == Py_True;
}

void forwardTouch(PyObject* peer, const char* method, Touch* touch) {
    callWithTouch(findMethod(peer, method), touch);
}

void forwardTouches(PyObject* peer, const char* method, const std::vector<Touch*>& touches) {
    const PyRef callable = findMethod(peer, method);
    if (!callable) return;
    printingErrors([&] {
        std::vector<Loan> loans;
        loans.reserve(touches.size());
        for (Touch* touch : touches) loans.emplace_back(bare<CPyTouch>(touch));
        call(callable, makeList(loans));
    });
}

void forwardAcceleration(PyObject* peer, Acceleration& sample) {
    printingErrors([&] { callMethod(peer, "onAcceleration", AccelerationLoan(sample).get()); });
}

}  // namespace vantor2dpython
