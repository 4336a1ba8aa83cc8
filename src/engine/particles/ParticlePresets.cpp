#include "engine/particles/ParticlePresets.h"

#include "engine/scene/Director.h"

namespace vantor2d {
namespace {

struct Preset {
    unsigned count;
    bool additive;
    float height;  // Of the emitter, as a share of the window's. From the top it falls across the whole width.
    ParticleSettings settings;
};

// clang-format off
constexpr Preset kPresets[] = {
    // Fire
    {250, true, 0.15f, {.life = 1.4f, .lifeVar = 0.4f, .positionVar = {38, 8}, .angleVar = 8,
        .startSize = 70, .startSizeVar = 16, .endSize = 14, .startColor = {1, 0.42f, 0.1f, 0.55f},
        .endColor = {0.7f, 0.06f, 0, 0.1f}, .gravity = {0, 90}, .speed = 75, .speedVar = 30, .radialAccel = -22}},
    // Fireworks
    {1500, true, 0.2f, {.life = 2.6f, .lifeVar = 0.7f, .angleVar = 19, .startSize = 11, .startSizeVar = 4,
        .startColor = {0.75f, 0.7f, 0.65f, 1}, .startColorVar = {0.6f, 0.6f, 0.6f, 0}, .endColor = {0.6f, 0.3f, 0.3f, 0.2f},
        .endColorVar = {0.4f, 0.3f, 0.4f, 0}, .gravity = {0, -230}, .speed = 350, .speedVar = 60}},
    // Sun
    {350, true, 0.5f, {.life = 1.3f, .lifeVar = 0.4f, .angleVar = 180, .startSize = 96, .startSizeVar = 14, .endSize = 44,
        .startColor = {1, 0.55f, 0.12f, 0.4f}, .endColor = {0.9f, 0.25f, 0, 0}, .speed = 62, .speedVar = 14}},
    // Galaxy
    {200, true, 0.5f, {.life = 4, .lifeVar = 1, .angleVar = 180, .startSize = 48, .startSizeVar = 22, .endSize = 9,
        .startColor = {0.3f, 0.34f, 0.95f, 0.7f}, .startColorVar = {0.2f, 0.1f, 0, 0}, .endColor = {0.6f, 0.55f, 1, 0.5f},
        .startRadius = 4, .endRadius = 170, .endRadiusVar = 50, .rotatePerSecond = 75, .rotatePerSecondVar = 15,
        .emitterMode = EmitterMode::Radius}},
    // Flower
    {250, false, 0.5f, {.life = 2.8f, .lifeVar = 0.3f, .angleVar = 180, .startSize = 22, .endSize = 52, .endSizeVar = 8,
        .startColor = {1, 0.9f, 0.25f, 1}, .endColor = {1, 0.2f, 0.65f, 0.75f}, .endColorVar = {0, 0.15f, 0.25f, 0},
        .speed = 115, .speedVar = 8, .radialAccel = -52, .tangentialAccel = 12}},
    // Meteor
    {150, true, 0.4f, {.life = 1.2f, .lifeVar = 0.3f, .angle = 140, .angleVar = 9, .startSize = 72, .startSizeVar = 8,
        .endSize = 12, .startColor = {0.4f, 0.62f, 1, 0.7f}, .endColor = {0.1f, 0.15f, 0.8f, 0.1f},
        .gravity = {-210, 175}, .speed = 105, .speedVar = 30}},
    // Spiral
    {500, false, 0.5f, {.life = 6, .startSize = 10, .endSize = 26, .startColor = {0.3f, 1, 0.8f, 1},
        .endColor = {0.75f, 0.3f, 1, 0.6f}, .endRadius = 220, .rotatePerSecond = 200, .emitterMode = EmitterMode::Radius}},
    // Explosion
    {700, true, 0.5f, {.duration = 0.08f, .life = 1.1f, .lifeVar = 0.5f, .angleVar = 180, .startSize = 34,
        .startSizeVar = 18, .endSize = 6, .startColor = {1, 0.65f, 0.2f, 1}, .startColorVar = {0, 0.25f, 0.1f, 0},
        .endColor = {0.8f, 0.1f, 0, 0.1f}, .gravity = {0, -40}, .speed = 170, .speedVar = 150}},
    // Smoke
    {200, false, 0.1f, {.life = 4.5f, .lifeVar = 1, .positionVar = {14, 0}, .angleVar = 9, .startSize = 38,
        .startSizeVar = 10, .endSize = 150, .endSizeVar = 30, .startColor = {0.6f, 0.6f, 0.62f, 0.3f},
        .endColor = {0.42f, 0.42f, 0.45f, 0}, .gravity = {9, 0}, .speed = 78, .speedVar = 18}},
    // Snow
    {700, false, 1, {.life = 14, .lifeVar = 2, .angle = -90, .angleVar = 18, .startSize = 11, .startSizeVar = 6,
        .endColor = {1, 1, 1, 0.6f}, .gravity = {0, -1.5f}, .speed = 52, .speedVar = 16}},
    // Rain
    {1000, false, 1, {.life = 1.5f, .angle = -96, .angleVar = 1, .startSize = 6, .startSizeVar = 2,
        .startColor = {0.6f, 0.75f, 1, 0.9f}, .endColor = {0.6f, 0.75f, 1, 0.6f}, .gravity = {0, -140}, .speed = 420,
        .speedVar = 70}},
};
// clang-format on

}  // namespace

RefPtr<ParticleSystem> createParticlePreset(ParticlePreset which, unsigned count) {
    const Preset& preset = kPresets[static_cast<size_t>(which)];
    ParticleEffect effect{preset.settings, count ? count : preset.count, preset.additive};
    ParticleSettings& settings = effect.settings;
    const float emitting = settings.duration > 0 ? settings.duration : settings.life;
    settings.emissionRate = static_cast<float>(effect.totalParticles) / emitting;
    const Size window = Director::getInstance().getWinSize();
    if (preset.height == 1) settings.positionVar.x = window.width * 0.6f;

    RefPtr<ParticleSystem> system = ParticleSystem::create(effect);
    if (system) system->setPosition({window.width / 2, window.height * preset.height});
    return system;
}

}  // namespace vantor2d
