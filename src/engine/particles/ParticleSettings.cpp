/*
 * Reads a particle effect from a property list. Three tables pair each key with the field it
 * fills, and one template walks a table with a converter for its type, so a key the file lacks
 * leaves the field's default in place. The values that need more than a plain copy are handled in
 * load, before and after the tables.
 */
#include "engine/particles/ParticleSettings.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/platform/PropertyList.h"

namespace vantor2d {
namespace {

using S = ParticleSettings;

// A pointer to member names a field without an object, so the tables can be constants and serve
// whatever settings are being filled.
template <class T>
using Key = std::pair<const char*, T S::*>;

constexpr Key<float> kNumbers[] = {{"Duration", &S::duration},
                                   {"EmissionRate", &S::emissionRate},
                                   {"Life", &S::life},
                                   {"LifeVar", &S::lifeVar},
                                   {"Angle", &S::angle},
                                   {"AngleVar", &S::angleVar},
                                   {"StartSize", &S::startSize},
                                   {"StartSizeVar", &S::startSizeVar},
                                   {"EndSize", &S::endSize},
                                   {"EndSizeVar", &S::endSizeVar},
                                   {"StartSpin", &S::startSpin},
                                   {"StartSpinVar", &S::startSpinVar},
                                   {"EndSpin", &S::endSpin},
                                   {"EndSpinVar", &S::endSpinVar},
                                   {"Speed", &S::speed},
                                   {"SpeedVar", &S::speedVar},
                                   {"RadialAccel", &S::radialAccel},
                                   {"RadialAccelVar", &S::radialAccelVar},
                                   {"TangentialAccel", &S::tangentialAccel},
                                   {"TangentialAccelVar", &S::tangentialAccelVar},
                                   {"StartRadius", &S::startRadius},
                                   {"StartRadiusVar", &S::startRadiusVar},
                                   {"EndRadius", &S::endRadius},
                                   {"EndRadiusVar", &S::endRadiusVar},
                                   {"RotatePerSecond", &S::rotatePerSecond},
                                   {"RotatePerSecondVar", &S::rotatePerSecondVar}};
constexpr Key<Color4F> kColors[] = {{"StartColor", &S::startColor},
                                    {"StartColorVar", &S::startColorVar},
                                    {"EndColor", &S::endColor},
                                    {"EndColorVar", &S::endColorVar}};
constexpr Key<Vec2> kVectors[] = {{"Gravity", &S::gravity}, {"PositionVar", &S::positionVar}};

// An array that is too short yields 0 for the rest: a colour given as the two numbers 0.5 and 1
// becomes {0.5, 1, 0, 0}, with no alpha.
float item(const Value& array, size_t index) {
    return index < array.asVector().size() ? array.asVector()[index].asFloat() : 0;
}

template <class T, size_t kCount, class Convert>
void readKeys(const Value& file, const Key<T> (&keys)[kCount], S& settings, Convert convert) {
    for (const auto& [key, field] : keys) {
        // Tests for presence, not for zero. An EndSize of 0 is stored and shrinks particles to
        // nothing, while a missing one keeps kAsAtStart.
        if (!file[key].isNull()) settings.*field = convert(file[key]);
    }
}

}  // namespace

std::optional<ParticleEffect> ParticleEffect::load(const std::string& name) {
    const Value file = loadPropertyList(name);
    if (file.isNull()) return std::nullopt;
    const int total = file["TotalParticles"].asInt();
    // Checked before the cast to unsigned, which would turn -1 into a count of over four billion.
    if (total <= 0) {
        log("The particle file %s has no TotalParticles", name.c_str());
        return std::nullopt;
    }

    ParticleEffect effect{.totalParticles = static_cast<unsigned>(total), .additive = file["BlendAdditive"].asBool()};
    if (const std::string& texture = file["Texture"].asString(); !texture.empty()) {
        // The texture is named relative to the effect file: fx/fire.plist with dot.png gives
        // fx/dot.png. Without a slash, npos + 1 wraps to 0 and the prefix is empty.
        effect.texture = name.substr(0, name.rfind('/') + 1) + texture;
    }
    S& settings = effect.settings;
    readKeys(file, kNumbers, settings, [](const Value& v) { return v.asFloat(); });
    readKeys(file, kVectors, settings, [](const Value& v) { return Vec2{item(v, 0), item(v, 1)}; });
    readKeys(file, kColors, settings, [](const Value& v) {
        return Color4F{item(v, 0), item(v, 1), item(v, 2), item(v, 3)};
    });
    // Must follow the number table, which sets life. By default the particles are spread over one
    // lifetime: 500 of them with a life of 2.5 seconds make 200 a second, enough to keep the
    // system about full.
    if (file["EmissionRate"].isNull()) settings.emissionRate = static_cast<float>(total) / settings.life;
    settings.rotationIsDir = file["RotationIsDir"].asBool();
    settings.autoRemoveOnFinish = file["AutoRemoveOnFinish"].asBool();
    settings.emitterMode = static_cast<EmitterMode>(file["EmitterMode"].asInt());
    settings.positionType = static_cast<PositionType>(file["PositionType"].asInt());
    return effect;
}

}  // namespace vantor2d
