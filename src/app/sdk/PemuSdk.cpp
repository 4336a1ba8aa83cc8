/*
 * Gives scripts a small login module: one function stores the callback, another asks the Java side
 * to log in, and onLoginResult hands the outcome to the stored callback.
 */
#include "app/sdk/PemuSdk.h"

#include "app/sdk/Bridge.h"

namespace vantor2dpython {
namespace {

bool PyPemuSDKSetLoginCallback(const Arguments& arguments) {
    return storeCallback(arguments, Singleton<CPythonPemuSDKUtils>::instance().m_pLoginCallback);
}

// Exactly one argument is required, but only its presence counts: RoleLogin is called without it.
bool PyPemuSDKLogin(const Arguments& arguments) {
    return arguments.size() == 1 && askSdk("RoleLogin");
}

// A fixed answer, given without asking the Java side.
bool PyPemuSDKisIOSPlatform() {
    return false;
}

}  // namespace

void CPythonPemuSDKUtils::onLoginResult(int code, const std::string& first, const std::string& second) const {
    deliver(m_pLoginCallback, code, first, second);
}

void CPythonPemuSDKImportImpl::RegisterObjects() {
    CPyModule module("tolmar.sdk.PemuSDK", "A python wrapper for PemuSDK");
    module.addFunction(
        KESTAR_SDK_FUNCTION("SetLoginCallback", PyPemuSDKSetLoginCallback, "Set login and login callback"));
    module.addFunction(KESTAR_SDK_FUNCTION("Login", PyPemuSDKLogin, " game login"));
    module.addFunction(KESTAR_SDK_FUNCTION("isIOSPlatform", PyPemuSDKisIOSPlatform, " game get_Platform"));
    module.Embed("tolmar.sdk", "PemuSDK");
}

}  // namespace vantor2dpython
