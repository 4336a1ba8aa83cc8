// What the Java activity calls to drive the engine: the native methods of com.tolmar.mobile.Kestar (docs/java.md).

#include <jni.h>

#include <algorithm>
#include <vector>

#include "app/AppDelegate.h"
#include "app/Guarded.h"
#include "app/JavaViews.h"
#include "app/Runtime.h"
#include "engine/platform/JniHelper.h"

using vantor2d::JniHelper;

namespace {

constexpr jsize kMostFingers = 32;

void showKeyboard(bool shown, const vantor2d::KeyboardOptions& options) {
    JniHelper::callStaticVoid(
        "com/tolmar/mobile/Kestar", "showKeyboard",
        {shown, static_cast<int>(options.mode), static_cast<int>(options.flag), static_cast<int>(options.returnType)});
}

std::vector<kestar::TouchPoint> readFingers(JNIEnv* env, jintArray ids, jfloatArray xs, jfloatArray ys) {
    if (!ids || !xs || !ys) return {};
    std::vector<kestar::TouchPoint> fingers(
        std::min({env->GetArrayLength(ids), env->GetArrayLength(xs), env->GetArrayLength(ys), kMostFingers}));
    for (jsize index = 0; kestar::TouchPoint & finger : fingers) {
        env->GetIntArrayRegion(ids, index, 1, &finger.id);
        env->GetFloatArrayRegion(xs, index, 1, &finger.x);
        env->GetFloatArrayRegion(ys, index++, 1, &finger.y);
    }
    return fingers;
}

}  // namespace

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* machine, void* /*reserved*/) {
    JniHelper::setJavaVM(machine);
    return kestar::attempt(vantor2dpython::nativeStartHook) ? JNI_VERSION_1_6 : JNI_ERR;
}

JNIEXPORT jintArray Java_com_tolmar_mobile_Kestar_contextAttributes(JNIEnv* env, jclass) {
    const auto [red, green, blue, alpha, depth, stencil, samples] = kestar::contextAttributes();
    const jint values[] = {red, green, blue, alpha, depth, stencil, samples};
    jintArray array = env->NewIntArray(std::size(values));
    if (array) env->SetIntArrayRegion(array, 0, std::size(values), values);
    return array;
}

JNIEXPORT jboolean Java_com_tolmar_mobile_Kestar_start(JNIEnv* env, jclass, jstring packageDir, jstring writableDir,
                                                       jint width, jint height, jboolean sound) {
    bool started = false;
    kestar::attempt([&] {
        if (!kestar::prepare({JniHelper::toText(env, packageDir), JniHelper::toText(env, writableDir), width, height,
                              sound != JNI_FALSE})) {
            return;
        }
        kestar::setKeyboardHandler(showKeyboard);
        kestar::installJavaViews();
        started = kestar::launch();
    });
    return started;
}

JNIEXPORT jboolean Java_com_tolmar_mobile_Kestar_frame(JNIEnv*, jclass, jfloat seconds) {
    return kestar::frame(seconds);
}

JNIEXPORT jfloat Java_com_tolmar_mobile_Kestar_animationInterval(JNIEnv*, jclass) {
    return kestar::animationInterval();
}

JNIEXPORT void Java_com_tolmar_mobile_Kestar_resize(JNIEnv*, jclass, jint width, jint height) {
    kestar::resize(width, height);
}

JNIEXPORT void Java_com_tolmar_mobile_Kestar_touches(JNIEnv* env, jclass, jint phase, jintArray ids, jfloatArray xs,
                                                     jfloatArray ys) {
    if (phase < 0 || phase > static_cast<jint>(kestar::TouchPhase::Cancelled)) return;
    kestar::runGuarded([&] { kestar::touches(static_cast<kestar::TouchPhase>(phase), readFingers(env, ids, xs, ys)); });
}

JNIEXPORT void Java_com_tolmar_mobile_Kestar_key(JNIEnv*, jclass, jint code, jboolean pressed) {
    kestar::key(code, pressed != JNI_FALSE);
}

JNIEXPORT void Java_com_tolmar_mobile_Kestar_insertText(JNIEnv* env, jclass, jstring text) {
    kestar::runGuarded([&] { kestar::insertText(JniHelper::toText(env, text)); });
}

JNIEXPORT void Java_com_tolmar_mobile_Kestar_deleteBackward(JNIEnv*, jclass) {
    kestar::deleteBackward();
}

JNIEXPORT void Java_com_tolmar_mobile_Kestar_closeKeyboard(JNIEnv*, jclass) {
    kestar::closeKeyboard();
}

JNIEXPORT void Java_com_tolmar_mobile_Kestar_accelerate(JNIEnv*, jclass, jdouble x, jdouble y, jdouble z,
                                                        jdouble timestamp) {
    kestar::accelerate(x, y, z, timestamp);
}

JNIEXPORT jdouble Java_com_tolmar_mobile_Kestar_accelerometerInterval(JNIEnv*, jclass) {
    return kestar::accelerometerInterval();
}

JNIEXPORT void Java_com_tolmar_mobile_Kestar_pause(JNIEnv*, jclass) {
    kestar::enterBackground();
}

JNIEXPORT void Java_com_tolmar_mobile_Kestar_resume(JNIEnv*, jclass) {
    kestar::enterForeground();
}

JNIEXPORT void Java_com_tolmar_mobile_Kestar_shutdown(JNIEnv*, jclass) {
    kestar::shutdown();
}

}  // extern "C"
