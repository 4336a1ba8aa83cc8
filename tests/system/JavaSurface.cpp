// The GL context that an activity would make, for com.tolmar.mobile.TestActivity.

#include <jni.h>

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
