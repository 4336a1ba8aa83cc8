#include "app/sdk/Bridge.h"

namespace vantor2dpython {

bool storeCallback(const Arguments& arguments, PyRef& slot) {
    if (arguments.size() != 1 || !PyCallable_Check(arguments[0])) return false;
    slot = PyRef::borrow(arguments[0]);
    return true;
}

bool askSdk(const char* method, JniHelper::Arguments arguments) {
    const bool succeeded = JniHelper::callStaticInt(kSdkClass, method, arguments).value_or(0) != 0;
    // Java may have sent a platform result meanwhile, whose error is not the calling script's.
    printPythonError();
    return succeeded;
}

}  // namespace vantor2dpython
