#include <algorithm>
#include <mutex>

#include "host/binding/Bind.h"
#include "services/threads/ThreadGroup.h"

namespace vantor2dpython {
namespace {

// Held by a worker for its whole call into Python.
std::mutex m;

// Whoever finds this set runs inside that call, or with its leave, and would wait for `m` forever.
// Only the holder of the interpreter touches it.
bool workerIsRunning = false;

}  // namespace

struct CPyThreadGroup : __CPyClassBase {
    // The worker borrows the caller's interpreter state, so an error that it raises is simply pending afterwards.
    static PyRef add_Callable(const Arguments& arguments) {
        std::array<PyObject*, 6> given{};
        arguments.parse(&given[0], &given[1], &given[2], &given[3], &given[4], &given[5]);
        if (workerIsRunning) throwPythonError(PyExc_RuntimeError, "ThreadGroup.add cannot be called from inside add");
        const auto end =
            std::find_if(given.begin() + 1, given.end(), [](PyObject* value) { return !value || value == Py_None; });
        const PyRef passed = PyRef::checked(PyTuple_GetSlice(arguments.positional, 1, end - given.begin()));

        PyRef result;
        thread_group::add_thread([&] {
            const std::lock_guard lock(m);
            workerIsRunning = true;
            result = PyRef::steal(PyObject_Call(given[0], passed.get(), nullptr));
            workerIsRunning = false;
        });
        return PyRef::checked(result.detach());
    }

    static void join_all_Callable() {
        thread_group::getInstance();
        if (!workerIsRunning) const std::lock_guard lock(m);
    }

    static constexpr auto destroyInstance_Callable = &thread_group::destroyInstance;
};

KESTAR_BIND(CPyThreadGroup) {
    KESTAR_STATIC_METHOD(add, .form = "O|OOOOO");
    KESTAR_STATIC_METHODS(join_all, destroyInstance);
}

}  // namespace vantor2dpython
