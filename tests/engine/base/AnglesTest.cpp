/*
 * Checks sineCosine(), which takes degrees and returns both values together. Right angles must be
 * exact, every other finite angle must lie within one float step of the true value, and infinities
 * and NaN must give NaN for both.
 */
#include "engine/base/Angles.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>

namespace vantor2d {
namespace {

// Within 2^-23 and a little: one step of a float at 1.
constexpr double kTolerance = 1.25e-7;

TEST(Angles, RightAnglesAreExact) {
    struct Case {
        float degrees;
        float sine;
        float cosine;
    };
    // The large cases are exact as floats: 90 * 100001 is 9000090, or 25000 turns and one right
    // angle, so its sine is 1. EXPECT_EQ takes -0 and 0 as equal.
    for (const auto& [degrees, sine, cosine] :
         {Case{0, 0, 1}, Case{90, 1, 0}, Case{180, 0, -1}, Case{270, -1, 0}, Case{360, 0, 1}, Case{-90, -1, 0},
          Case{-180, 0, -1}, Case{450, 1, 0}, Case{-720, 0, 1}, Case{90 * 100'001.0f, 1, 0},
          Case{360 * 0x1p20f, 0, 1}}) {
        const auto [s, c] = sineCosine(degrees);
        EXPECT_EQ(s, sine) << degrees;
        EXPECT_EQ(c, cosine) << degrees;
    }
}

// The true values come from an exact reduction to one turn and the long double sine.
TEST(Angles, EveryAngleIsWithinAFloatsStep) {
    // The fixed seed makes each run check the same angles.
    std::minstd_rand random(5);
    const auto check = [](float degrees) {
        // fmod is exact and a float converts to double without loss, so the reduction adds no
        // error of its own.
        const long double radians =
            std::fmod(static_cast<double>(degrees), 360.0) * (3.141592653589793238462643383279502884L / 180);
        const auto [sine, cosine] = sineCosine(degrees);
        ASSERT_NEAR(sine, static_cast<double>(std::sin(radians)), kTolerance) << degrees;
        ASSERT_NEAR(cosine, static_cast<double>(std::cos(radians)), kTolerance) << degrees;
    };
    for (int i = 0; i < 200'000; ++i) {
        check(std::uniform_real_distribution<float>(-720, 720)(random));
        check(std::uniform_real_distribution<float>(-1e7f, 1e7f)(random));
        // The generator yields 31 bits, so a second value is shifted in to reach the top ones.
        // Random bits cover all exponents, from tiny to huge, where an even spread would hardly
        // give a small angle.
        const auto anyFloat = std::bit_cast<float>(static_cast<uint32_t>(random() ^ (random() << 16)));
        if (std::isfinite(anyFloat)) check(anyFloat);
    }
    // Steps of 1/1024 add up without rounding, so the loop meets 0 and 1 exactly.
    for (float degrees = -1; degrees <= 1; degrees += 1.0f / 1024) check(degrees);
    // 45 and 135 lie midway between right angles, and from 2^24 on a float cannot hold every whole
    // number. The nearest float on either side is checked as well.
    for (const float near : {45.0f, 90.0f, 135.0f, 0x1p24f}) {
        for (const float degrees : {std::nextafter(near, 0.0f), near, std::nextafter(near, 1e30f)}) check(degrees);
    }
}

TEST(Angles, WhatIsNoAngleGivesNoNumber) {
    for (const float degrees : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                                std::numeric_limits<float>::quiet_NaN()}) {
        const auto [sine, cosine] = sineCosine(degrees);
        EXPECT_TRUE(std::isnan(sine) && std::isnan(cosine)) << degrees;
    }
}

}  // namespace
}  // namespace vantor2d
