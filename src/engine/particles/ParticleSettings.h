#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/Vertex.h"

namespace vantor2d {

enum class EmitterMode : int { Gravity, Radius };

// What a particle stays in place against when its emitter moves.
enum class PositionType : int { World, Parent, Emitter };

// How an emitter makes its particles. Each particle draws a value from `x - xVar` to `x + xVar`.
// Times are in seconds. Directions are in degrees, anticlockwise from the right; spins are clockwise.
struct ParticleSettings {
    static constexpr float kForever = -1;
    // As an end size or an end radius.
    static constexpr float kAsAtStart = -1;

    float duration = kForever;
    float emissionRate = 0;
    float life = 1, lifeVar = 0;
    Vec2 positionVar;
    float angle = 90, angleVar = 0;

    float startSize = 16, startSizeVar = 0;
    float endSize = kAsAtStart, endSizeVar = 0;
    float startSpin = 0, startSpinVar = 0;
    float endSpin = 0, endSpinVar = 0;
    Color4F startColor{1, 1, 1, 1}, startColorVar;
    Color4F endColor{1, 1, 1, 0}, endColorVar;

    // Gravity mode: particles fly.
    Vec2 gravity;
    float speed = 0, speedVar = 0;
    float radialAccel = 0, radialAccelVar = 0;
    float tangentialAccel = 0, tangentialAccelVar = 0;
    bool rotationIsDir = false;

    // Radius mode: particles circle the emitter.
    float startRadius = 0, startRadiusVar = 0;
    float endRadius = kAsAtStart, endRadiusVar = 0;
    float rotatePerSecond = 0, rotatePerSecondVar = 0;

    EmitterMode emitterMode = EmitterMode::Gravity;
    PositionType positionType = PositionType::World;
    bool autoRemoveOnFinish = false;
};

// A whole effect, as a file or a preset describes it.
struct ParticleEffect {
    // From a property list; docs/formats.md has its keys. A failure is logged.
    static std::optional<ParticleEffect> load(const std::string& name);

    ParticleSettings settings;
    unsigned totalParticles = 0;
    bool additive = false;
    std::string texture;  // Empty for the built-in soft dot.
};

}  // namespace vantor2d
