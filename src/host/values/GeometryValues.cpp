#include <cfloat>

#include "host/binding/Bind.h"

namespace vantor2dpython {

using OptionalFloat = std::optional<float>;

struct CPyVec2 : ValueRecord<Vec2> {
    static constexpr MemberOptions kInitOptions{.keywords = {"x", "y"}};
    static void __init__(Vec2& point, OptionalFloat x, OptionalFloat y) { point = {x.value_or(0), y.value_or(0)}; }

    static constexpr auto getter_x = &Vec2::x, setter_x = &Vec2::x;
    static constexpr auto getter_y = &Vec2::y, setter_y = &Vec2::y;
    static bool getter_isZero(Vec2& point) { return point == Vec2{}; }

    static Vec2 add_Callable(Vec2& point, Vec2 other) { return point + other; }
    static Vec2 sub_Callable(Vec2& point, Vec2 other) { return point - other; }
    static constexpr auto distance_Callable = &Vec2::distance;

    static bool equals_Callable(Vec2& point, Vec2 other, OptionalFloat tolerance) {
        const float limit = tolerance.value_or(0);
        const auto near = [limit](float a, float b) {
            return limit == 0 ? std::abs(a - b) < FLT_EPSILON : a - limit <= b && b <= a + limit;
        };
        return near(point.x, other.x) && near(point.y, other.y);
    }

    static Size toSize_Callable(Vec2& point, OptionalFloat scale) { return Size{point.x, point.y} * scale.value_or(1); }

    // Degrees from one point to another, anticlockwise from the right.
    static float angle_Callable(std::optional<Vec2> from, std::optional<Vec2> to) {
        if (!from || !to) return 0;
        const Vec2 step = *to - *from;
        const double dx = step.x;
        const double dy = step.y;
        const double radians = std::acos(dx / std::sqrt(dx * dx + dy * dy));
        const auto degrees = static_cast<float>(180 / (3.14159265359 / radians));
        return dy < 0 ? 360 - degrees : degrees;
    }
};

KESTAR_BIND(CPyVec2) {
    KESTAR_PROPERTIES(x, y, isZero);
    KESTAR_METHOD(add, .otherwise = Answer::False);
    KESTAR_METHOD(sub, .otherwise = Answer::False);
    KESTAR_METHOD(distance, .otherwise = Answer::False);
    KESTAR_METHOD(equals, .otherwise = Answer::False);
    KESTAR_METHOD(toSize);
    KESTAR_STATIC_METHOD(angle);
}

struct CPySize : ValueRecord<Size> {
    static constexpr MemberOptions kInitOptions{.keywords = {"width", "height"}};
    static void __init__(Size& size, OptionalFloat width, OptionalFloat height) {
        size = {width.value_or(0), height.value_or(0)};
    }

    static constexpr auto getter_width = &Size::width, setter_width = &Size::width;
    static constexpr auto getter_height = &Size::height, setter_height = &Size::height;

    static Vec2 toVec2_Callable(Size& size, OptionalFloat scale) {
        return Vec2{size.width, size.height} * scale.value_or(1);
    }
};

KESTAR_BIND(CPySize) {
    KESTAR_PROPERTIES(width, height);
    KESTAR_METHODS(toVec2);
}

struct CPyRect : ValueRecord<Rect> {
    static constexpr MemberOptions kInitOptions{.keywords = {"x", "y", "width", "height"}};
    static void __init__(Rect& rect, OptionalFloat x, OptionalFloat y, OptionalFloat width, OptionalFloat height) {
        rect = {{x.value_or(0), y.value_or(0)}, {width.value_or(0), height.value_or(0)}};
    }

    static constexpr auto getter_origin = &Rect::origin, setter_origin = &Rect::origin;
    static PyRef getter_size(CPyRect& self) {
        return self.m_bCopy ? makeCopy(self.value().size) : makeView(self.value().size, &self);
    }
    static constexpr auto setter_size = &Rect::size;
    static constexpr auto getter_MinX = &Rect::getMinX;
    static constexpr auto getter_MidX = &Rect::getMidX;
    static constexpr auto getter_MaxX = &Rect::getMaxX;
    static constexpr auto getter_MinY = &Rect::getMinY;
    static constexpr auto getter_MidY = &Rect::getMidY;
    static constexpr auto getter_MaxY = &Rect::getMaxY;

    static constexpr auto containsPoint_Callable = &Rect::containsPoint;
    static constexpr auto intersectsRect_Callable = &Rect::intersectsRect;
};

KESTAR_BIND(CPyRect) {
    KESTAR_PROPERTIES(origin, size, MinX, MidX, MaxX, MinY, MidY, MaxY);
    KESTAR_METHOD(containsPoint, .otherwise = Answer::False);
    KESTAR_METHOD(intersectsRect, .otherwise = Answer::False);
}

struct CPyVec3 : ValueRecord<Vec3> {
    static constexpr MemberOptions kInitOptions{.keywords = {"x", "y", "z"}};
    static void __init__(Vec3& vector, OptionalFloat x, OptionalFloat y, OptionalFloat z) {
        vector = {x.value_or(0), y.value_or(0), z.value_or(0)};
    }

    static constexpr auto getter_x = &Vec3::x, setter_x = &Vec3::x;
    static constexpr auto getter_y = &Vec3::y, setter_y = &Vec3::y;
    static constexpr auto getter_z = &Vec3::z, setter_z = &Vec3::z;
    static constexpr auto getter_Normalized = &Vec3::normalized;

    static Vec3 add_Callable(Vec3& vector, Vec3 other) { return vector + other; }
    static Vec3 sub_Callable(Vec3& vector, Vec3 other) { return vector - other; }
};

KESTAR_BIND(CPyVec3) {
    KESTAR_PROPERTIES(x, y, z, Normalized);
    KESTAR_METHOD(add, .otherwise = Answer::False);
    KESTAR_METHOD(sub, .otherwise = Answer::False);
}

}  // namespace vantor2dpython
