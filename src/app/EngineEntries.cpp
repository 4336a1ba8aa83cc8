// What the Java activity calls to drive the engine: the native methods of com.tolmar.mobile.Kestar (docs/java.md).

#include <jni.h>

#include <algorithm>
#include <vector>

#include "app/AppDelegate.h"
#include "app/Guarded.h"
#include "app/JavaBorder.h"
#include "app/JavaViews.h"
#include "app/Runtime.h"
#include "engine/platform/JniHelper.h"

using kestar::java::onLibraryThread;
using kestar::java::report;
using vantor2d::JniHelper;

namespace {

constexpr jsize kMostFingers = 32;

void showKeyboard(bool shown, const vantor2d::KeyboardOptions& options) {
    JniHelper::callStaticVoid(
        "com/tolmar/mobile/Kestar", "showKeyboard",
        {shown, static_cast<int>(options.mode), static_cast<int>(options.flag), static_cast<int>(options.returnType)});
}

// Any thread may read its own arrays, and the touches may wait.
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
    if (!onLibraryThread("Kestar.contextAttributes")) return nullptr;
    const auto [red, green, blue, alpha, depth, stencil, samples] = kestar::contextAttributes();
    const jint values[] = {red, green, blue, alpha, depth, stencil, samples};
    jintArray array = env->NewIntArray(std::size(values));
    if (array) env->SetIntArrayRegion(array, 0, std::size(values), values);
    return array;
}

JNIEXPORT jboolean Java_com_tolmar_mobile_Kestar_start(JNIEnv* env, jclass, jstring packageDir, jstring writableDir,
                                                       jint width, jint height, jboolean sound) {
    if (!kestar::java::claimThread()) return onLibraryThread("Kestar.start");
    bool started = false;
    kestar::attempt([&] {
        if (!kestar::prepare({.packageDir = JniHelper::toText(env, packageDir),
                              .writableDir = JniHelper::toText(env, writableDir),
                              .frameWidth = width,
                              .frameHeight = height,
                              .sound = sound != JNI_FALSE,
                              .interpreterSignals = false})) {
            return;
        }
        kestar::setKeyboardHandler(showKeyboard);
        kestar::installJavaViews();
        started = kestar::launch();
    });
    return started;
}

// Inside a call into Java the frame is skipped, and the game goes on.
JNIEXPORT jboolean Java_com_tolmar_mobile_Kestar_frame(JNIEnv*, jclass, jfloat seconds) {
    constexpr const char* kMethod = "Kestar.frame";
    if (!onLibraryThread(kMethod)) return false;
    return !kestar::java::startFrame(kMethod) || kestar::frame(seconds);
}

JNIEXPORT jfloat Java_com_tolmar_mobile_Kestar_animationInterval(JNIEnv*, jclass) {
    return onLibraryThread("Kestar.animationInterval") ? kestar::animationInterval() : 0;
}

JNIEXPORT void Java_com_tolmar_mobile_Kestar_resize(JNIEnv*, jclass, jint width, jint height) {
    report("Kestar.resize", [=] { kestar::resize(width, height); });
}

JNIEXPORT void Java_com_tolmar_mobile_Kestar_touches(JNIEnv* env, jclass, jint phase, jintArray ids, jfloatArray xs,
                                                     jfloatArray ys) {
    report("Kestar.touches", [phase, fingers = readFingers(env, ids, xs, ys)] {
        if (phase >= 0 && phase <= static_cast<jint>(kestar::TouchPhase::Cancelled)) {
            kestar::touches(static_cast<kestar::TouchPhase>(phase), fingers);
        }
    });
}

JNIEXPORT void Java_com_tolmar_mobile_Kestar_key(JNIEnv*, jclass, jint code, jboolean pressed) {
    report("Kestar.key", [=] { kestar::key(code, pressed != JNI_FALSE); });
}

JNIEXPORT void Java_com_tolmar_mobile_Kestar_insertText(JNIEnv* env, jclass, jstring text) {
    report("Kestar.insertText", [text = JniHelper::toText(env, text)] { kestar::insertText(text); });
}

JNIEXPORT void Java_com_tolmar_mobile_Kestar_deleteBackward(JNIEnv*, jclass) {
    report("Kestar.deleteBackward", kestar::deleteBackward);
}

JNIEXPORT void Java_com_tolmar_mobile_Kestar_closeKeyboard(JNIEnv*, jclass) {
    report("Kestar.closeKeyboard", kestar::closeKeyboard);
}

JNIEXPORT void Java_com_tolmar_mobile_Kestar_accelerate(JNIEnv*, jclass, jdouble x, jdouble y, jdouble z,
                                                        jdouble timestamp) {
    report("Kestar.accelerate", [=] { kestar::accelerate(x, y, z, timestamp); });
}

JNIEXPORT jdouble Java_com_tolmar_mobile_Kestar_accelerometerInterval(JNIEnv*, jclass) {
    return onLibraryThread("Kestar.accelerometerInterval") ? kestar::accelerometerInterval() : -1;
}

JNIEXPORT void Java_com_tolmar_mobile_Kestar_pause(JNIEnv*, jclass) {
    report("Kestar.pause", kestar::enterBackground);
}

JNIEXPORT void Java_com_tolmar_mobile_Kestar_resume(JNIEnv*, jclass) {
    report("Kestar.resume", kestar::enterForeground);
}

// From inside a frame or a call into Java it only ends the director, as the library's own shutdown does.
JNIEXPORT void Java_com_tolmar_mobile_Kestar_shutdown(JNIEnv*, jclass) {
    if (onLibraryThread("Kestar.shutdown")) kestar::shutdown();
}

}  // extern "C"
