#pragma once

#include <vector>

#include "engine/actions/Moves.h"

namespace vantor2d {

// The control points of a spline, shared by the actions that follow it. An index out of range throws.
class PointArray : public Ref {
public:
    explicit PointArray(std::vector<Vec2> points = {}) : points_(std::move(points)) {}

    // Empties the array. A negative or absurd capacity reserves nothing.
    void initWithCapacity(long capacity);

    void addControlPoint(Vec2 point) { points_.push_back(point); }
    void insertControlPoint(Vec2 point, int index);
    void replaceControlPoint(Vec2 point, int index) { points_[checked(index)] = point; }
    void removeControlPointAtIndex(int index);
    Vec2 getControlPointAtIndex(int index) const { return points_[checked(index)]; }
    size_t count() const { return points_.size(); }

    const std::vector<Vec2>& getControlPoints() const { return points_; }
    void setControlPoints(std::vector<Vec2> points) { points_ = std::move(points); }

    RefPtr<PointArray> clone() const { return makeRef<PointArray>(points_); }
    RefPtr<PointArray> reverse() const { return makeRef<PointArray>(std::vector(points_.rbegin(), points_.rend())); }

private:
    size_t checked(int index) const;

    std::vector<Vec2> points_;
};

// Passes through each point in turn, with equal time between neighbours. The tangent at a point is (1 - tension) times
// half the way between its neighbours: tension 0 is the Catmull-Rom spline and 1 gives straight lines.
class CardinalSplineTo : public PathAction {
public:
    static constexpr float kCatmullRomTension = 0;

    CardinalSplineTo(float duration, PointArray& points, float tension)
        : PathAction(duration), points_(&points), tension_(tension) {}
    RefPtr<FiniteTimeAction> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;

    PointArray* getPoints() const { return points_.get(); }
    void setPoints(PointArray* points) {
        if (points) points_ = points;
    }

protected:
    Vec2 pointAt(float fraction, Vec2 start) const override;

    RefPtr<PointArray> points_;
    float tension_;
};

// The points are relative to where the node starts.
class CardinalSplineBy : public CardinalSplineTo {
public:
    using CardinalSplineTo::CardinalSplineTo;
    RefPtr<FiniteTimeAction> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;

private:
    Vec2 pointAt(float fraction, Vec2 start) const override { return start + CardinalSplineTo::pointAt(fraction, {}); }
};

}  // namespace vantor2d
