#include "engine/actions/Follow.h"

#include "engine/scene/Director.h"

namespace vantor2d {
namespace {

// A boundary narrower than the screen is centred.
float keepInside(float centre, float halfScreen, float low, float high) {
    return high - low > 2 * halfScreen ? std::min(std::max(centre, low + halfScreen), high - halfScreen)
                                       : (low + high) / 2;
}

}  // namespace

void Follow::step(float /*delta*/) {
    Node* target = getTarget();
    if (!target || !followed_) return;
    const Size half = Director::getInstance().getWinSize() * 0.5f;
    Vec2 centre = followed_.get()->getPosition();
    if (boundarySet_) {
        centre = {keepInside(centre.x, half.width, boundary_.getMinX(), boundary_.getMaxX()),
                  keepInside(centre.y, half.height, boundary_.getMinY(), boundary_.getMaxY())};
    }
    target->setPosition(Vec2{half.width, half.height} - centre);
}

bool Follow::isDone() const {
    return !followed_ || !followed_.get()->isRunning();
}

}  // namespace vantor2d
