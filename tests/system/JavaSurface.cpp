// What com.tolmar.mobile.TestActivity needs natively: the GL context that an activity would make, and a look at the
// process's signals, which are the VM's.

#include <jni.h>

#include <csignal>
#include <optional>

#include "desktop/OffscreenSurface.h"

namespace {

std::optional<kestar::OffscreenSurface> surface;

}  // namespace

extern "C" JNIEXPORT void Java_com_tolmar_mobile_TestActivity_openSurface(JNIEnv*, jclass, jint width, jint height) {
    surface.emplace(width, height);
}

extern "C" JNIEXPORT void Java_com_tolmar_mobile_TestActivity_closeSurface(JNIEnv*, jclass) {
    surface.reset();
}

// The signals that are set to be ignored, of those that an interpreter's start would ignore for the whole process.
extern "C" JNIEXPORT jint Java_com_tolmar_mobile_TestActivity_ignoredSignals(JNIEnv*, jclass) {
    jint ignored = 0;
    for (const int signal : {SIGPIPE, SIGXFSZ}) {
        struct sigaction action = {};
        ignored += sigaction(signal, nullptr, &action) == 0 && action.sa_handler == SIG_IGN;
    }
    return ignored;
}
