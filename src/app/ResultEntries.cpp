// The results that the Java side's SDKs send to the scripts (docs/java.md).

#include <jni.h>

#include "app/Guarded.h"
#include "app/sdk/MobileSdk.h"
#include "app/sdk/PemuSdk.h"
#include "engine/platform/JniHelper.h"
#include "host/CPythonImport.h"

using namespace vantor2dpython;
using kestar::runGuarded;

namespace {

const CPythonZQMobieSDKUtils& mobileSdk() {
    return Singleton<CPythonZQMobieSDKUtils>::instance();
}

}  // namespace

extern "C" {

JNIEXPORT void Java_com_tolmar_mobile_platform_ZqInterFace_onLoginResult(JNIEnv* env, jclass, jstring first, jint code,
                                                                         jstring second) {
    runGuarded([&] { mobileSdk().onLoginResult(code, JniHelper::toText(env, first), JniHelper::toText(env, second)); });
}

JNIEXPORT void Java_com_tolmar_mobile_platform_ZqInterFace_onRechargeResult(JNIEnv* env, jclass, jstring text,
                                                                            jint code) {
    runGuarded([&] { mobileSdk().onRechargeResult(JniHelper::toText(env, text), code); });
}

JNIEXPORT void Java_com_tolmar_mobile_platform_ZqInterFace_onSelectPicResult(JNIEnv* env, jclass, jstring text) {
    runGuarded([&] { mobileSdk().onSelectPicResult(JniHelper::toText(env, text)); });
}

JNIEXPORT void Java_com_tolmar_mobile_ZqInterFace_onUpdateNetWorkStatus(JNIEnv*, jclass, jint status) {
    runGuarded([&] { mobileSdk().onUpdateNetWorkStatus(status); });
}

JNIEXPORT void Java_com_tolmar_mobile_kestra_ZqInterFace_onBackGame(JNIEnv*, jclass, jint code) {
    runGuarded([&] { mobileSdk().onBackGame(code); });
}

JNIEXPORT void Java_com_tolmar_mobile_platform_ZqInterFace_onSwitchAccount(JNIEnv*, jclass, jint code) {
    runGuarded([&] { mobileSdk().onSwitchAccount(code); });
}

JNIEXPORT void Java_com_tolmar_mobile_platform_ZqInterFace_onPeMuLoginResult(JNIEnv* env, jclass, jstring first,
                                                                             jint code, jstring second) {
    runGuarded([&] {
        Singleton<CPythonPemuSDKUtils>::instance().onLoginResult(code, JniHelper::toText(env, first),
                                                                 JniHelper::toText(env, second));
    });
}

// The one entry that starts the interpreter when it is not running yet.
JNIEXPORT void Java_com_tolmar_mobile_sdk_Platform_onResult(JNIEnv* env, jclass, jint code, jstring text) {
    runGuarded(
        [&] { Singleton<CPythonImport>::instance().onInterfaceResult(code, JniHelper::toText(env, text).c_str()); });
}

}  // extern "C"
