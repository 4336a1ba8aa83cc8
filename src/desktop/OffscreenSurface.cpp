/*
 * Opens an OpenGL ES 2.0 context through EGL on Mesa's surfaceless platform and draws into a
 * pbuffer. The constructor runs open for the display, format and context, then resize for the
 * first buffer; close lets go of them and also tidies up after a constructor that failed midway.
 */
#include "desktop/OffscreenSurface.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <stdexcept>
#include <string>

namespace kestar {
namespace {

// eglGetError tells of the latest EGL call only, so a check must directly follow the call it is
// about.
void require(bool succeeded, const char* what) {
    if (!succeeded) {
        throw std::runtime_error(std::string("cannot draw off screen: no ") + what + " (EGL error " +
                                 std::to_string(eglGetError()) + ")");
    }
}

}  // namespace

OffscreenSurface::OffscreenSurface(int width, int height) {
    try {
        open();
        resize(width, height);
    } catch (...) {
        // The destructor does not run for an object whose constructor throws.
        close();
        throw;
    }
}

OffscreenSurface::~OffscreenSurface() {
    close();
}

void OffscreenSurface::resize(int width, int height) {
    const EGLint size[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    EGLSurface surface = eglCreatePbufferSurface(display_, config_, size);
    require(surface != EGL_NO_SURFACE, "buffer of that size");
    require(eglMakeCurrent(display_, surface, surface, context_), "current context");
    // The old buffer goes only once the new one is current, so a refused size leaves the old in
    // use. The first call has none to destroy.
    if (surface_) eglDestroySurface(display_, surface_);
    surface_ = surface;
}

void OffscreenSurface::finish() {
    glFinish();
}

void OffscreenSurface::open() {
    display_ = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    require(display_ != EGL_NO_DISPLAY && eglInitialize(display_, nullptr, nullptr), "surfaceless display");

    // clang-format off
    const EGLint format[] = {
        EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
        EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
        EGL_DEPTH_SIZE, 24, EGL_STENCIL_SIZE, 8, EGL_NONE};
    // clang-format on
    EGLint count = 0;
    // The sizes are minimums. EGL can succeed with a count of 0 when nothing fits.
    require(eglChooseConfig(display_, format, &config_, 1, &count) && count == 1, "fitting pixel format");

    const EGLint version[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    eglBindAPI(EGL_OPENGL_ES_API);
    context_ = eglCreateContext(display_, config_, EGL_NO_CONTEXT, version);
    require(context_ != EGL_NO_CONTEXT, "OpenGL ES 2.0 context");
}

// The display is the whole process's and stays: terminating it unloads the driver, which then leaks what it kept.
void OffscreenSurface::close() {
    if (display_ == EGL_NO_DISPLAY) return;
    // EGL puts off destroying whatever is still current, so this comes first.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface_) eglDestroySurface(display_, surface_);
    if (context_) eglDestroyContext(display_, context_);
    eglReleaseThread();
}

}  // namespace kestar
