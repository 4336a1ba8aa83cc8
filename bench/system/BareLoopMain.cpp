// The bare OpenGL ES loop as a program of its own, whose memory can be read. It waits until its input closes.

#include <cstdio>

#include "desktop/OffscreenSurface.h"
#include "support/BareLoop.h"

int main() {
    using kestar::bench::BareLoop;
    kestar::OffscreenSurface surface(BareLoop::kWidth, BareLoop::kHeight);
    BareLoop loop;
    for (int frame = 0; frame < 30; ++frame) {
        loop.drawFrame();
        surface.finish();
    }
    std::puts("drawn");
    std::fflush(stdout);
    return std::getchar() == EOF ? 0 : 1;
}
