#pragma once

#include <cstdint>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace vantor2d {

enum class TouchPhase : uint8_t { Began, Moved, Ended, Cancelled };

// One finger, from when it comes down until it lifts. View coordinates are in points from the top left; the others
// are world coordinates.
class Touch : public Ref {
public:
    void setTouchInfo(int id, float x, float y);

    int getID() const { return id_; }
    Vec2 getLocationInView() const { return point_; }
    Vec2 getPreviousLocationInView() const { return previousPoint_; }
    Vec2 getStartLocationInView() const { return startPoint_; }

    Vec2 getLocation() const;
    Vec2 getPreviousLocation() const;
    Vec2 getStartLocation() const;
    Vec2 getDelta() const { return getLocation() - getPreviousLocation(); }

private:
    int id_ = 0;
    bool started_ = false;
    Vec2 startPoint_;
    Vec2 point_;
    Vec2 previousPoint_;
};

}  // namespace vantor2d
