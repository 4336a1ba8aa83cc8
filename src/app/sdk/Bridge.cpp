/*
 * Keeps a script's callable in a slot, and turns an SDK method's integer into a bool, where no
 * answer counts as false.
 */
#include "app/sdk/Bridge.h"

namespace vantor2dpython {

bool storeCallback(const Arguments& arguments, PyRef& slot) {
    if (arguments.size() != 1 || !PyCallable_Check(arguments[0])) return false;
    slot = PyRef::borrow(arguments[0]);
    return true;
}

bool askSdk(const char* method, JniHelper::Arguments arguments) {
    return JniHelper::callStaticInt(kSdkClass, method, arguments).value_or(0) != 0;
}

}  // namespace vantor2dpython
