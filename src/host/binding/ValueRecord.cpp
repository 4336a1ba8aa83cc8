#include "host/binding/ValueRecord.h"

#include <unordered_map>

#include "engine/base/Shutdown.h"

namespace vantor2dpython {
namespace {

// Records have no room for the owner.
struct ViewOwners : std::unordered_map<PyObject*, PyRef> {};

}  // namespace

void holdOwnerOfView(PyObject* view, PyObject* owner) {
    immortal<ViewOwners>().emplace(view, PyRef::borrow(owner));
}

void releaseOwnerOfView(PyObject* view) {
    immortal<ViewOwners>().erase(view);
}

}  // namespace vantor2dpython
