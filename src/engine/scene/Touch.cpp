/*
 * Keeps a touch's current, previous and first points as they were reported, and converts them
 * through the director only when they are read.
 */
#include "engine/scene/Touch.h"

#include "engine/scene/Director.h"

namespace vantor2d {

void Touch::setTouchInfo(int id, float x, float y) {
    id_ = id;
    previousPoint_ = std::exchange(point_, {x, y});
    // The first report sets all three points alike, so it shows no movement. After (10, 10) and
    // then (15, 10), the previous and start points are both (10, 10).
    if (!std::exchange(started_, true)) startPoint_ = previousPoint_ = point_;
}

Vec2 Touch::getLocation() const {
    return Director::getInstance().convertToGL(point_);
}

Vec2 Touch::getPreviousLocation() const {
    return Director::getInstance().convertToGL(previousPoint_);
}

Vec2 Touch::getStartLocation() const {
    return Director::getInstance().convertToGL(startPoint_);
}

}  // namespace vantor2d
