/*
 * Edits a list of control points and finds where a node stands on the cardinal spline through
 * them. The fraction of the time passed picks a segment between two neighbouring points, which is
 * then followed as a cubic Bézier curve. Clones and reversals get a point array of their own, so
 * later edits to one action's points do not move the other.
 */
#include "engine/actions/Splines.h"

#include <stdexcept>

namespace vantor2d {

void PointArray::initWithCapacity(long capacity) {
    constexpr long kMostReserved = 1 << 16;
    points_.clear();
    if (capacity > 0 && capacity <= kMostReserved) points_.reserve(capacity);
}

void PointArray::insertControlPoint(Vec2 point, int index) {
    if (index < 0 || index > std::ssize(points_)) throw std::out_of_range("no such place in the point array");
    points_.insert(points_.begin() + index, point);
}

void PointArray::removeControlPointAtIndex(int index) {
    points_.erase(points_.begin() + static_cast<std::ptrdiff_t>(checked(index)));
}

size_t PointArray::checked(int index) const {
    if (index < 0 || index >= std::ssize(points_)) throw std::out_of_range("no such point in the point array");
    return static_cast<size_t>(index);
}

RefPtr<FiniteTimeAction> CardinalSplineTo::clone() const {
    return makeRef<CardinalSplineTo>(getDuration(), *points_->clone(), tension_);
}

RefPtr<FiniteTimeAction> CardinalSplineTo::reverse() const {
    return makeRef<CardinalSplineTo>(getDuration(), *points_->reverse(), tension_);
}

Vec2 CardinalSplineTo::pointAt(float fraction, Vec2 start) const {
    const std::vector<Vec2>& points = points_->getControlPoints();
    if (points.empty()) return start;
    const long last = std::ssize(points) - 1;
    // A single point has no segment, and std::clamp below would get an upper bound under its lower
    // one.
    if (last == 0 || fraction == 1) return points.back();

    const double progress = static_cast<double>(fraction) * static_cast<double>(last);
    // Five points make four segments: a fraction of 0.6 gives a progress of 2.4, which is 0.4 of
    // the way along segment 2.
    const long segment = std::clamp(saturate<long>(progress), 0L, last - 1);
    // Past either end, the end point stands in for the neighbour that is not there.
    const auto near = [&](long offset) { return points[std::clamp(segment + offset, 0L, last)]; };
    // As a Bézier curve, a segment has its control points a third of the way along the tangents.
    const float reach = (1 - tension_) / 6;
    const BezierConfig curve{near(1), near(0) + (near(1) - near(-1)) * reach, near(1) - (near(2) - near(0)) * reach};
    return curve.pointAt(static_cast<float>(progress - static_cast<double>(segment)), near(0));
}

RefPtr<FiniteTimeAction> CardinalSplineBy::clone() const {
    return makeRef<CardinalSplineBy>(getDuration(), *points_->clone(), tension_);
}

RefPtr<FiniteTimeAction> CardinalSplineBy::reverse() const {
    std::vector<Vec2> points = points_->reverse()->getControlPoints();
    const Vec2 end = points.empty() ? Vec2{} : points.front();
    // Offsets (0, 0), (5, 0), (5, 3) become (0, 0), (0, -3), (-5, -3), counted from the old end.
    for (Vec2& point : points) point -= end;
    return makeRef<CardinalSplineBy>(getDuration(), *makeRef<PointArray>(std::move(points)), tension_);
}

}  // namespace vantor2d
