/*
 * Connects Python scripts with the mobile SDK's Java class in both directions. Script functions
 * check their arguments and call a static Java method, or store a callable in one of the slots of
 * the shared CPythonZQMobieSDKUtils instance. Results come back through that instance's on...
 * methods, which pass them to the callable in the matching slot. A script therefore has to set its
 * callback before it starts the action whose result it wants. RegisterObjects makes the functions
 * importable under their script names.
 */
#include "app/sdk/MobileSdk.h"

#include "app/sdk/Bridge.h"

namespace vantor2dpython {
namespace {

CPythonZQMobieSDKUtils& holder() {
    return Singleton<CPythonZQMobieSDKUtils>::instance();
}

bool PyMobileDestroy() {
    holder().Destroy();
    return true;
}

bool PyMobileSetLoginCallback(const Arguments& arguments) {
    return storeCallback(arguments, holder().m_pLoginCallback);
}

bool PyMobileSetRechargeCallback(const Arguments& arguments) {
    return storeCallback(arguments, holder().m_pRechargeCallback);
}

// Only stores the callback, under the script name SetSelectPicCallback. PySelectPic is the one
// that starts a selection, and it fills the same slot.
bool PySelectPicResult(const Arguments& arguments) {
    return storeCallback(arguments, holder().m_pSelectPicCallback);
}

bool PyUpdateNetWorkStatus(const Arguments& arguments) {
    // The callback is stored before the listener is opened, so that a status reported at once
    // already finds it. The listener's own answer is dropped: True here means only that the
    // callback was accepted.
    if (!storeCallback(arguments, holder().m_pNetStatusCallback)) return false;
    askSdk("OpenNetWorkStatusListener");
    return true;
}

bool PyBackGame(const Arguments& arguments) {
    return storeCallback(arguments, holder().m_pBackGameCallback);
}

bool PySwitchAccount(const Arguments& arguments) {
    return storeCallback(arguments, holder().m_pSwitchAccountCallback);
}

bool PyCallPhone() {
    return askSdk("callPhone");
}

bool PyGameLogin(const Arguments& arguments) {
    // The "s" format yields pointers into the script's own string objects. They stay valid while
    // the arguments are alive, which covers the Java call, and must not be kept beyond it.
    const char* texts[2] = {};
    return matches(arguments, "ss", &texts[0], &texts[1]) && askSdk("doLogin", {texts[0], texts[1]});
}

// The format fixes the order: an integer, a float, two integers, three strings. The targets and
// the list for doRecharge repeat that order, so a change to one has to be made in all three.
// Arguments that do not fit answer False and the Java side is not called.
bool PyGameRecharge(const Arguments& arguments) {
    int numbers[3] = {};
    float price = 0;
    const char* texts[3] = {};
    return matches(arguments, "ifiisss", &numbers[0], &price, &numbers[1], &numbers[2], &texts[0], &texts[1],
                   &texts[2]) &&
           askSdk("doRecharge", {numbers[0], price, numbers[1], numbers[2], texts[0], texts[1], texts[2]});
}

bool PyShareFriend(const Arguments& arguments) {
    const char* text = nullptr;
    return matches(arguments, "s", &text) && askSdk("ShareFriend", {text});
}

// Takes its callback as the first argument, before the three strings, and puts it in the slot that
// SetSelectPicCallback also fills, so the later of the two calls wins. Only the strings go to the
// Java side.
bool PySelectPic(const Arguments& arguments) {
    PyObject* callback = nullptr;
    const char* texts[3] = {};
    // "O" accepts any object, so callability needs its own check. It comes after the parse, which
    // is what sets the pointer.
    if (!matches(arguments, "Osss", &callback, &texts[0], &texts[1], &texts[2]) || !PyCallable_Check(callback))
        return false;
    // Stored before the Java call so that a quick result finds it. It stays in the slot even if
    // SelectPic then answers zero.
    holder().m_pSelectPicCallback = PyRef::borrow(callback);
    return askSdk("SelectPic", {texts[0], texts[1], texts[2]});
}

int PyGetNetWorkStatus() {
    // Without an answer from the Java side the status is 1, not 0 as in askSdk.
    return JniHelper::callStaticInt(kSdkClass, "getNetWorkStatus").value_or(1);
}

bool PyGeTuiPushStatus(const Arguments& arguments) {
    int status = 0;
    return matches(arguments, "i", &status) && askSdk("GeTuiPushStatus", {status});
}

bool PyTalkingData(const Arguments& arguments) {
    int numbers[2] = {};
    const char* text = nullptr;
    return matches(arguments, "iis", &numbers[0], &numbers[1], &text) &&
           askSdk("SetTalkingData", {numbers[0], numbers[1], text});
}

// No answer from the Java side gives an empty string, so a script gets a string in either case.
std::string PyGetPackInfo() {
    return JniHelper::callStaticString(kSdkClass, "GetPackInfo").value_or(std::string());
}

// Scripts know this one as SwitchAccount. SetSwitchAccount is a different function, which stores
// the callback for onSwitchAccount.
bool PyRestartActivity() {
    return askSdk("SwitchAccount");
}

bool PyQuestionFeedback() {
    return askSdk("QuestionFeedback");
}

}  // namespace

// Empties all six slots and so gives up the references to the scripts' callables. A new callback
// slot has to be added to this list too, or its callable outlives Destroy.
void CPythonZQMobieSDKUtils::Destroy() {
    for (PyRef* slot : {&m_pLoginCallback, &m_pRechargeCallback, &m_pSelectPicCallback, &m_pNetStatusCallback,
                        &m_pBackGameCallback, &m_pSwitchAccountCallback}) {
        slot->reset();
    }
}

void CPythonZQMobieSDKUtils::onLoginResult(int code, const std::string& first, const std::string& second) const {
    deliver(m_pLoginCallback, code, first, second);
}

// The text comes first and the code second, the reverse of onLoginResult. Script callbacks receive
// the values by position, so this order is part of their interface.
void CPythonZQMobieSDKUtils::onRechargeResult(const std::string& text, int code) const {
    deliver(m_pRechargeCallback, text, code);
}

void CPythonZQMobieSDKUtils::onSelectPicResult(const std::string& text) const {
    deliver(m_pSelectPicCallback, text);
}

void CPythonZQMobieSDKUtils::onUpdateNetWorkStatus(int status) const {
    deliver(m_pNetStatusCallback, status);
}

void CPythonZQMobieSDKUtils::onBackGame(int code) const {
    deliver(m_pBackGameCallback, code);
}

void CPythonZQMobieSDKUtils::onSwitchAccount(int code) const {
    deliver(m_pSwitchAccountCallback, code);
}

void CPythonZQMobileSDKImportImpl::RegisterObjects() {
    // The first string is the name that scripts call, which often differs from the C++ name. The
    // doc has to be a string literal, because the macro joins it to its frame at compile time.
    const PyMethodDef functions[] = {
        KESTAR_SDK_FUNCTION("Destroy", PyMobileDestroy, "Set Destroy"),
        KESTAR_SDK_FUNCTION("SetLoginCallback", PyMobileSetLoginCallback, "Set login and login callback"),
        KESTAR_SDK_FUNCTION("SetRechargeCallback", PyMobileSetRechargeCallback, "Set recharge and recharge callback"),
        KESTAR_SDK_FUNCTION("SetSelectPicCallback", PySelectPicResult, "Set select pic callback"),
        KESTAR_SDK_FUNCTION("SetNetWorkStatus", PyUpdateNetWorkStatus, "Set network status panel callback"),
        KESTAR_SDK_FUNCTION("SetBackGame", PyBackGame, "Set back game callback"),
        KESTAR_SDK_FUNCTION("SetSwitchAccount", PySwitchAccount, "Set switch account callback"),
        KESTAR_SDK_FUNCTION("CallPhone", PyCallPhone, " call phone"),
        KESTAR_SDK_FUNCTION("GameLogin", PyGameLogin, " game login"),
        KESTAR_SDK_FUNCTION("GameRecharge", PyGameRecharge, " game recharge"),
        KESTAR_SDK_FUNCTION("ShareFriend", PyShareFriend, " share friend"),
        KESTAR_SDK_FUNCTION("SelectPic", PySelectPic, " select pic"),
        KESTAR_SDK_FUNCTION("GetNetWorkStatus", PyGetNetWorkStatus, " get network status"),
        KESTAR_SDK_FUNCTION("GeTuiPushStatus", PyGeTuiPushStatus, " getui"),
        KESTAR_SDK_FUNCTION("TalkingData", PyTalkingData, " talking data"),
        KESTAR_SDK_FUNCTION("GetPackInfo", PyGetPackInfo, " pack info"),
        KESTAR_SDK_FUNCTION("SwitchAccount", PyRestartActivity, " restart activity SwitchAccount"),
        KESTAR_SDK_FUNCTION("QuestionFeedback", PyQuestionFeedback, " question feedback "),
    };
    CPyModule module("tolmar.sdk.ZQMobileSDK", "A python wrapper for ZQMobileSDK");
    for (const PyMethodDef& function : functions) module.addFunction(function);
    module.Embed("tolmar.sdk", "ZQMobileSDK");
}

}  // namespace vantor2dpython
