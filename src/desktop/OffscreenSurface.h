#pragma once

namespace kestar {

// An OpenGL ES 2.0 context over an off-screen buffer (8 bits a channel, depth 24, stencil 8). It needs no display
// server, and is current on the constructing thread for as long as it lives.
class OffscreenSurface {
public:
    // Throws std::runtime_error when EGL offers no such context.
    OffscreenSurface(int width, int height);
    ~OffscreenSurface();
    OffscreenSurface(const OffscreenSurface&) = delete;
    OffscreenSurface& operator=(const OffscreenSurface&) = delete;

    // Replaces the buffer. The context and its objects stay.
    void resize(int width, int height);

    // Waits until all drawing is done.
    void finish();

private:
    void open();
    void close();

    void* display_ = nullptr;
    void* config_ = nullptr;
    void* context_ = nullptr;
    void* surface_ = nullptr;
};

}  // namespace kestar
