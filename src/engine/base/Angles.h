#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

namespace vantor2d {

struct SineCosine {
    float sine = 0;
    float cosine = 1;
};

// The sine and cosine of an angle in degrees, for the transform that every node that turns pays for each frame.
//
// Whole quarter turns come off exactly, so right angles give exact values, and what is left, at most 45 degrees either
// way, goes into two short series that run side by side in one vector register. Each value is within 1.25e-7 of the
// true one: closer than the C library's sine of the angle in radians as a float, whose argument is already further
// out. Nothing branches on the angle. The library's sine chooses its way by the size of its argument, and among nodes
// turned every which way the processor guesses that choice wrong for a good share of them.
inline SineCosine sineCosine(float degrees) {
    using Pair = float __attribute__((vector_size(8)));
    using Bits = uint32_t __attribute__((vector_size(8)));
    // From 2^24 on a float holds only whole degrees, which a whole number of turns takes off exactly.
    if (!(std::abs(degrees) < 0x1p24f)) [[unlikely]]
        degrees = std::fmod(degrees, 360.0f);
    // Adding and taking off 1.5 * 2^23 rounds to a whole number, on any processor and without a call.
    constexpr float kRound = 0x1.8p23f;
    const float shifted = degrees * (1.0f / 90) + kRound;
    const float quarters = shifted - kRound;
    // Exact: both are whole multiples of the angle's last bit, and the difference is small.
    const float x = (degrees - quarters * 90) * (3.14159265358979f / 180);

    // The terms to x^9 and x^10: at 45 degrees the first left out is below 2e-9.
    const float x2 = x * x;
    const float x4 = x2 * x2;
    const float x8 = x4 * x4;
    const auto terms = [](double sine, double cosine) {
        return Pair{static_cast<float>(sine), static_cast<float>(cosine)};
    };
    const Pair series = (terms(1, 1) + x2 * terms(-1.0 / 6, -1.0 / 2)) +
                        x4 * (terms(1.0 / 120, 1.0 / 24) + x2 * terms(-1.0 / 5040, -1.0 / 720)) +
                        x8 * (terms(1.0 / 362880, 1.0 / 40320) + x2 * terms(0, -1.0 / 3628800));
    const auto values = std::bit_cast<Bits>(series * Pair{x, 1});

    // A quarter turn takes (sine, cosine) to (cosine, -sine). Masks make the choice, which keeps it off the branches.
    // The shifted sum's last bits are the whole number's.
    const auto quarter = std::bit_cast<uint32_t>(shifted);
    const Bits swap = Bits{0, 0} - (quarter & 1);
    const Bits signs = Bits{quarter & 2, (quarter + 1) & 2} << 30;
    const Bits crossed = __builtin_shufflevector(values, values, 1, 0);
    const auto chosen = std::bit_cast<Pair>(((values & ~swap) | (crossed & swap)) ^ signs);
    return {chosen[0], chosen[1]};
}

}  // namespace vantor2d
