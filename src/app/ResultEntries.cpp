// The results that the Java side's SDKs send to the scripts (docs/java.md).

#include <jni.h>

#include "app/JavaBorder.h"
#include "app/sdk/MobileSdk.h"
#include "app/sdk/PemuSdk.h"
#include "engine/platform/JniHelper.h"
#include "host/CPythonImport.h"

using namespace vantor2dpython;
using kestar::java::report;

namespace {

// Every caller is a queued step, so the singleton is fetched when the result is delivered, not
// when Java sends it.
const CPythonZQMobieSDKUtils& mobileSdk() {
    return Singleton<CPythonZQMobieSDKUtils>::instance();
}

// Read at once, since the result may wait. Any thread may read its own strings.
std::string textOf(JNIEnv* env, jstring string) {
    // A jstring is a local reference that dies when the native call returns, so a step must hold
    // this copy and never the reference itself.
    return JniHelper::toText(env, string);
}

}  // namespace

extern "C" {

JNIEXPORT void Java_com_tolmar_mobile_platform_ZqInterFace_onLoginResult(JNIEnv* env, jclass, jstring first, jint code,
                                                                         jstring second) {
    // The captures are built before report runs, so both strings are already copied when it
    // decides to deliver, queue or drop. Java sends the code between the two texts, while the SDK
    // object takes it first.
    report("platform.ZqInterFace.onLoginResult", [code, first = textOf(env, first), second = textOf(env, second)] {
        mobileSdk().onLoginResult(code, first, second);
    });
}

JNIEXPORT void Java_com_tolmar_mobile_platform_ZqInterFace_onRechargeResult(JNIEnv* env, jclass, jstring text,
                                                                            jint code) {
    // Here the text stays ahead of the code, unlike in onLoginResult.
    report("platform.ZqInterFace.onRechargeResult",
           [code, text = textOf(env, text)] { mobileSdk().onRechargeResult(text, code); });
}

JNIEXPORT void Java_com_tolmar_mobile_platform_ZqInterFace_onSelectPicResult(JNIEnv* env, jclass, jstring text) {
    report("platform.ZqInterFace.onSelectPicResult",
           [text = textOf(env, text)] { mobileSdk().onSelectPicResult(text); });
}

JNIEXPORT void Java_com_tolmar_mobile_ZqInterFace_onUpdateNetWorkStatus(JNIEnv*, jclass, jint status) {
    // Nothing is merged while reports wait: a status of 1 followed by 0 reaches the SDK object as
    // two calls in that order.
    report("ZqInterFace.onUpdateNetWorkStatus", [status] { mobileSdk().onUpdateNetWorkStatus(status); });
}

// The JVM finds this function by its exported name, which spells out package, class and method, so
// the name must match the Java declaration letter for letter.
JNIEXPORT void Java_com_tolmar_mobile_kestra_ZqInterFace_onBackGame(JNIEnv*, jclass, jint code) {
    report("kestra.ZqInterFace.onBackGame", [code] { mobileSdk().onBackGame(code); });
}

JNIEXPORT void Java_com_tolmar_mobile_platform_ZqInterFace_onSwitchAccount(JNIEnv*, jclass, jint code) {
    report("platform.ZqInterFace.onSwitchAccount", [code] { mobileSdk().onSwitchAccount(code); });
}

JNIEXPORT void Java_com_tolmar_mobile_platform_ZqInterFace_onPeMuLoginResult(JNIEnv* env, jclass, jstring first,
                                                                             jint code, jstring second) {
    // It has the same arguments as onLoginResult but goes to a different singleton.
    report("platform.ZqInterFace.onPeMuLoginResult", [code, first = textOf(env, first), second = textOf(env, second)] {
        Singleton<CPythonPemuSDKUtils>::instance().onLoginResult(code, first, second);
    });
}

// The one entry that starts the interpreter when it is not running yet.
JNIEXPORT void Java_com_tolmar_mobile_sdk_Platform_onResult(JNIEnv* env, jclass, jint code, jstring text) {
    report("sdk.Platform.onResult",
           [code, text = textOf(env, text)] { Singleton<CPythonImport>::instance().onInterfaceResult(code, text); });
}

}  // extern "C"
