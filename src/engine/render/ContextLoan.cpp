/*
 * Passes an EGL context between threads: the constructor records and unbinds it, runWithContext
 * binds it for one task, and the destructor binds it again on its own thread.
 */
#include "engine/render/ContextLoan.h"

#include <EGL/egl.h>

#include "engine/base/Log.h"

namespace vantor2d {

ContextLoan::ContextLoan()
    : display_(eglGetCurrentDisplay()),
      drawSurface_(eglGetCurrentSurface(EGL_DRAW)),
      readSurface_(eglGetCurrentSurface(EGL_READ)),
      context_(eglGetCurrentContext()) {
    letGo();
}

ContextLoan::~ContextLoan() {
    take();
}

void ContextLoan::runWithContext(const std::function<void()>& task) const {
    // Unbinds in a destructor, so that a throwing task gives the context up too; it can be current
    // on only one thread at a time.
    struct Borrowed {
        ~Borrowed() {
            loan.letGo();
            eglReleaseThread();
        }
        const ContextLoan& loan;
    } const borrowed{*this};
    take();
    task();
}

void ContextLoan::take() const {
    if (context_ && !eglMakeCurrent(display_, drawSurface_, readSurface_, context_)) {
        log("The OpenGL context cannot change threads: EGL error 0x%x", eglGetError());
    }
}

void ContextLoan::letGo() const {
    if (context_) eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

}  // namespace vantor2d
