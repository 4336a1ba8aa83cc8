#pragma once

#include <string>

#include "host/binding/PyRef.h"

namespace vantor2dpython {

// The scripts' callback for the publishing platform's login. A Singleton.
class CPythonPemuSDKUtils {
public:
    virtual ~CPythonPemuSDKUtils() = default;

    void onLoginResult(int code, const std::string& first, const std::string& second) const;

    PyRef m_pLoginCallback;
};

// Builds the module "tolmar.sdk.PemuSDK". A Singleton.
class CPythonPemuSDKImportImpl {
public:
    virtual ~CPythonPemuSDKImportImpl() = default;

    void RegisterObjects();
};

}  // namespace vantor2dpython
