/*
 * Declares the shared holder of the scripts' callbacks, one slot for each kind of SDK result, and
 * the class that registers the script functions which fill them.
 */
#pragma once

#include <string>

#include "host/binding/PyRef.h"

namespace vantor2dpython {

// The scripts' callbacks for the mobile SDK's results. A Singleton.
class CPythonZQMobieSDKUtils {
public:
    virtual ~CPythonZQMobieSDKUtils() = default;

    void Destroy();

    // Each of these passes its values on in the order of its parameters.
    void onLoginResult(int code, const std::string& first, const std::string& second) const;
    void onRechargeResult(const std::string& text, int code) const;
    void onSelectPicResult(const std::string& text) const;
    void onUpdateNetWorkStatus(int status) const;
    void onBackGame(int code) const;
    void onSwitchAccount(int code) const;

    // The slots are public because the script functions assign them directly. Each keeps its
    // callable until another replaces it or Destroy empties it.
    PyRef m_pLoginCallback;
    PyRef m_pRechargeCallback;
    PyRef m_pSelectPicCallback;
    PyRef m_pNetStatusCallback;
    PyRef m_pBackGameCallback;
    PyRef m_pSwitchAccountCallback;
};

// Builds the module "tolmar.sdk.ZQMobileSDK". A Singleton.
class CPythonZQMobileSDKImportImpl {
public:
    virtual ~CPythonZQMobileSDKImportImpl() = default;

    void RegisterObjects();
};

}  // namespace vantor2dpython
