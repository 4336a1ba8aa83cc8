#include "engine/actions/Easing.h"

#include "engine/base/Geometry.h"

namespace vantor2d {
namespace {

// A fall and three bounces, each a quarter as high as the one before.
float bounceOut(float time) {
    const float x = 2.75f * time;
    const auto arc = [x](float middle, float height) { return (x - middle) * (x - middle) + 1 - height; };
    if (x < 1) return arc(0, 1);
    if (x < 2) return arc(1.5f, 1.0f / 4);
    if (x < 2.5f) return arc(2.25f, 1.0f / 16);
    return arc(2.625f, 1.0f / 64);
}

float easeIn(const Easing& easing, float time) {
    switch (easing.shape) {
        case Easing::Shape::Power: return std::pow(time, easing.parameter);
        case Easing::Shape::Exponential: return std::exp2(10 * (time - 1));
        case Easing::Shape::Sine: return 1 - std::cos(time * kPi / 2);
        case Easing::Shape::Circular: return 1 - std::sqrt(1 - time * time);
        case Easing::Shape::Elastic:
            return std::exp2(10 * (time - 1)) * std::cos(2 * kPi * (time - 1) / easing.parameter);
        case Easing::Shape::Bounce: return 1 - bounceOut(1 - time);
        case Easing::Shape::Back: {
            // Either constant makes the finished curve overshoot by a tenth.
            const float pull = easing.mode == Easing::Mode::InOut ? 1.70158f * 1.525f : 1.70158f;
            return time * time * ((pull + 1) * time - pull);
        }
    }
    return time;
}

}  // namespace

float Easing::operator()(float time) const {
    if (!(time > 0 && time < 1)) return time;
    float eased = 0;
    if (mode == Mode::In) {
        eased = easeIn(*this, time);
    } else if (mode == Mode::Out) {
        eased = 1 - easeIn(*this, 1 - time);
    } else {
        eased = time < 0.5f ? easeIn(*this, 2 * time) / 2 : 1 - easeIn(*this, 2 - 2 * time) / 2;
    }
    return std::isfinite(eased) ? eased : time;
}

Easing Easing::reversed() const {
    if (mode == Mode::InOut) return *this;
    return {shape, mode == Mode::In ? Mode::Out : Mode::In, parameter};
}

}  // namespace vantor2d
