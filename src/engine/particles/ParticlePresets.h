#pragma once

#include "engine/particles/ParticleSystem.h"

namespace vantor2d {

enum class ParticlePreset : uint8_t {
    Fire,
    Fireworks,
    Sun,
    Galaxy,
    Flower,
    Meteor,
    Spiral,
    Explosion,
    Smoke,
    Snow,
    Rain
};

// A ready-made effect at a fitting place in the window. A count of zero stands for the preset's own.
// Null, with a log line, for an absurd count.
RefPtr<ParticleSystem> createParticlePreset(ParticlePreset which, unsigned count);

}  // namespace vantor2d
