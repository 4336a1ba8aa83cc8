#pragma once

#include "engine/base/Geometry.h"

namespace vantor2d {

class Renderer;

// Three lines in a corner of the screen: vertices, draw calls, and frames per second with the seconds a frame takes.
// It brings its own digits, so it works before any font is loaded. The director owns it.
class StatsDisplay {
public:
    void addFrame(float delta, float busySeconds);
    // Shows what the renderer has drawn since its frame began.
    void draw(Renderer& renderer, Vec2 corner) const;

private:
    struct Sums {
        int frames = 0;
        float seconds = 0;
        float busySeconds = 0;
    };

    Sums sums_;
    float framesPerSecond_ = 0;
    float secondsPerFrame_ = 0;
};

}  // namespace vantor2d
