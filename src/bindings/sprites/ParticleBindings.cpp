/*
 * Binds particle systems to script classes in three layers over one engine type, ParticleSystem.
 * CPyParticleSystem carries the shared properties and methods, CPyParticleSystemQuad builds a
 * system from an effect file or a particle count, and a template stamped out by a macro gives each
 * preset a class of its own. The constructors of the last two receive the bare record, create the
 * engine object themselves and store it with `setNewObject`. A batch node record closes the file.
 */
#include "engine/particles/ParticlePresets.h"
#include "host/binding/Bind.h"
#include "host/binding/Wrapper.h"

namespace vantor2dpython {

// Particle systems have no wrapper, so no lifecycle event or update reaches a script's subclass.
struct CPyParticleSystem : EngineRecord<ParticleSystem> {
    // The texts name what a script sees when its object does not hold the expected engine type.
    static constexpr auto kCastError = "Failed to cast internal object to type ParticleSystem *";
    static constexpr auto kOnDelete = OnDelete::Raise;

    using S = ParticleSettings;
    // Getter and setter are the same pointer to a ParticleSettings field, so these properties read
    // and write the setting itself, with no range check or clamping written here. The pattern
    // holds down to AutoRemoveOnFinish; a new plain setting needs only such a pair and its name in
    // the bind block.
    static constexpr auto getter_Gravity = &S::gravity, setter_Gravity = &S::gravity;
    static constexpr auto getter_Speed = &S::speed, setter_Speed = &S::speed;
    static constexpr auto getter_SpeedVar = &S::speedVar, setter_SpeedVar = &S::speedVar;
    static constexpr auto getter_TangentialAccel = &S::tangentialAccel, setter_TangentialAccel = &S::tangentialAccel;
    static constexpr auto getter_TangentialAccelVar = &S::tangentialAccelVar,
                          setter_TangentialAccelVar = &S::tangentialAccelVar;
    static constexpr auto getter_RadialAccel = &S::radialAccel, setter_RadialAccel = &S::radialAccel;
    static constexpr auto getter_RadialAccelVar = &S::radialAccelVar, setter_RadialAccelVar = &S::radialAccelVar;
    static constexpr auto getter_RotationIsDir = &S::rotationIsDir, setter_RotationIsDir = &S::rotationIsDir;
    static constexpr auto getter_StartRadius = &S::startRadius, setter_StartRadius = &S::startRadius;
    static constexpr auto getter_StartRadiusVar = &S::startRadiusVar, setter_StartRadiusVar = &S::startRadiusVar;
    static constexpr auto getter_EndRadius = &S::endRadius, setter_EndRadius = &S::endRadius;
    static constexpr auto getter_EndRadiusVar = &S::endRadiusVar, setter_EndRadiusVar = &S::endRadiusVar;
    static constexpr auto getter_RotatePerSecond = &S::rotatePerSecond, setter_RotatePerSecond = &S::rotatePerSecond;
    static constexpr auto getter_RotatePerSecondVar = &S::rotatePerSecondVar,
                          setter_RotatePerSecondVar = &S::rotatePerSecondVar;
    static constexpr auto getter_StartSize = &S::startSize, setter_StartSize = &S::startSize;
    static constexpr auto getter_StartSizeVar = &S::startSizeVar, setter_StartSizeVar = &S::startSizeVar;
    static constexpr auto getter_EndSize = &S::endSize, setter_EndSize = &S::endSize;
    static constexpr auto getter_EndSizeVar = &S::endSizeVar, setter_EndSizeVar = &S::endSizeVar;
    static constexpr auto getter_StartColor = &S::startColor, setter_StartColor = &S::startColor;
    static constexpr auto getter_StartColorVar = &S::startColorVar, setter_StartColorVar = &S::startColorVar;
    static constexpr auto getter_EndColor = &S::endColor, setter_EndColor = &S::endColor;
    static constexpr auto getter_EndColorVar = &S::endColorVar, setter_EndColorVar = &S::endColorVar;
    static constexpr auto getter_StartSpin = &S::startSpin, setter_StartSpin = &S::startSpin;
    static constexpr auto getter_StartSpinVar = &S::startSpinVar, setter_StartSpinVar = &S::startSpinVar;
    static constexpr auto getter_EndSpin = &S::endSpin, setter_EndSpin = &S::endSpin;
    static constexpr auto getter_EndSpinVar = &S::endSpinVar, setter_EndSpinVar = &S::endSpinVar;
    static constexpr auto getter_EmissionRate = &S::emissionRate, setter_EmissionRate = &S::emissionRate;
    static constexpr auto getter_PositionType = &S::positionType, setter_PositionType = &S::positionType;
    static constexpr auto getter_EmitterMode = &S::emitterMode, setter_EmitterMode = &S::emitterMode;
    static constexpr auto getter_AutoRemoveOnFinish = &S::autoRemoveOnFinish,
                          setter_AutoRemoveOnFinish = &S::autoRemoveOnFinish;

    // From here on the properties go through ParticleSystem's methods instead of a settings field,
    // so the engine can act on a change.
    static constexpr auto getter_BlendAdditive = &ParticleSystem::isBlendAdditive;
    static constexpr auto setter_BlendAdditive = &ParticleSystem::setBlendAdditive;
    static constexpr auto getter_TotalParticles = &ParticleSystem::getTotalParticles;
    static constexpr auto setter_TotalParticles = &ParticleSystem::setTotalParticles;
    // `isFull` and `isActive` report state and have no setter. A script changes that state through
    // methods such as `addParticles` and `stopSystem`.
    static constexpr auto getter_isFull = &ParticleSystem::isFull;
    static constexpr auto getter_isActive = &ParticleSystem::isActive;

    // These hide Node's properties, and cannot be read.
    static constexpr auto setter_Scale = &Node::setScale;
    static constexpr auto setter_Rotation = &Node::setRotation;
    static constexpr auto setter_ScaleX = &Node::setScaleX;
    static constexpr auto setter_ScaleY = &Node::setScaleY;

    // The methods are bound without adapters, so their arguments and results are those of the
    // engine's signatures.
    static constexpr auto initWithTotalParticles_Callable = &ParticleSystem::initWithTotalParticles;
    static constexpr auto addParticles_Callable = &ParticleSystem::addParticles;
    static constexpr auto stopSystem_Callable = &ParticleSystem::stopSystem;
    static constexpr auto resetSystem_Callable = &ParticleSystem::resetSystem;
    static constexpr auto postStep_Callable = &ParticleSystem::postStep;
    static constexpr auto updateWithNoTime_Callable = &ParticleSystem::updateWithNoTime;
};

KESTAR_BIND(CPyParticleSystem) {
    // Each name stands for a `getter_` constant, a `setter_` constant or both. A name without
    // constants above, or constants without a name here, gives no property.
    KESTAR_PROPERTIES(Gravity, Speed, SpeedVar, TangentialAccel, TangentialAccelVar, RadialAccel, RadialAccelVar,
                      RotationIsDir, StartRadius, StartRadiusVar, EndRadius, EndRadiusVar, RotatePerSecond,
                      RotatePerSecondVar, BlendAdditive, StartSize, StartSizeVar, EndSize, EndSizeVar, StartColor,
                      StartColorVar, EndColor, EndColorVar, StartSpin, StartSpinVar, EndSpin, EndSpinVar, EmissionRate,
                      TotalParticles, PositionType, EmitterMode, AutoRemoveOnFinish, isFull, Scale, Rotation, ScaleX,
                      ScaleY, isActive);
    KESTAR_METHODS(initWithTotalParticles, addParticles, stopSystem, resetSystem, postStep, updateWithNoTime);
}

// Works on the same engine type as CPyParticleSystem and differs in how it is built and in the two
// methods it adds.
struct CPyParticleSystemQuad : EngineRecord<ParticleSystem> {
    static constexpr auto kCastError = "Failed to cast internal object to type ParticleSystemQuad *";

    static constexpr MemberOptions kInitOptions{.keywords = {"plistFile", "numberOfParticles"}};
    // The record is passed instead of an engine reference because the engine object does not exist
    // yet. A file takes precedence: when both arguments are given, the count is ignored.
    static void __init__(ObjectRecord& self, const std::optional<std::string>& file, std::optional<unsigned> count) {
        if (file) {
            const std::optional<ParticleEffect> effect = ParticleEffect::load(*file);
            // An effect that cannot be loaded stores null as the new object; the count is not
            // tried as a fallback.
            self.setNewObject(effect ? ParticleSystem::create(*effect) : nullptr);
        } else if (count > 0u) {
            // An empty optional compares less than any value, so an omitted count and a count of 0
            // both fail the test above, and `*count` is read only when it holds at least 1. A
            // count of 200 creates a system with `totalParticles` 200 and the other settings at
            // their defaults. With neither a file nor a positive count, no engine object is set at
            // all.
            self.setNewObject(ParticleSystem::create({.totalParticles = *count}));
        }
    }

    static constexpr auto setDisplayFrame_Callable = &ParticleSystem::setDisplayFrame;
    static constexpr auto setBatchNode_Callable = &ParticleSystem::setBatchNode;
};

KESTAR_BIND(CPyParticleSystemQuad) {
    KESTAR_METHODS(setDisplayFrame, setBatchNode);
}

// The preset is a template argument, so each one yields a distinct record type and thus its own
// script class, while the constructor is written once.
template <ParticlePreset kPreset>
struct PresetRecord : EngineRecord<ParticleSystem> {
    static constexpr MemberOptions kInitOptions{.keywords = {"numberOfParticles"}};
    static void __init__(ObjectRecord& self, std::optional<unsigned> count) {
        // An omitted count becomes 0, the same as passing 0, and `createParticlePreset` is called
        // either way. This differs from CPyParticleSystemQuad, where 0 creates nothing.
        self.setNewObject(createParticlePreset(kPreset, count.value_or(0)));
    }
};

// For Fire this declares CPyParticleFire, derived from PresetRecord<ParticlePreset::Fire>, and
// binds it with an empty block, as it has no members of its own. The name therefore has to match
// an enumerator of ParticlePreset exactly. The expansion ends in a braced block, which is why the
// uses below take no semicolon.
#define KESTAR_BIND_PRESET(Name)                                      \
    struct CPyParticle##Name : PresetRecord<ParticlePreset::Name> {}; \
    KESTAR_BIND(CPyParticle##Name) {}

KESTAR_BIND_PRESET(Fire)
KESTAR_BIND_PRESET(Fireworks)
KESTAR_BIND_PRESET(Sun)
KESTAR_BIND_PRESET(Galaxy)
KESTAR_BIND_PRESET(Flower)
KESTAR_BIND_PRESET(Meteor)
KESTAR_BIND_PRESET(Spiral)
KESTAR_BIND_PRESET(Explosion)
KESTAR_BIND_PRESET(Smoke)
KESTAR_BIND_PRESET(Snow)
KESTAR_BIND_PRESET(Rain)

// In no module: scripts cannot make one.
using __ParticleBatchNodeWrapper = NodeWrapper<ParticleBatchNode, CPyParticleBatchNode>;

// Adds nothing to its base, but the wrapper alias above names it as its record type, so the two
// belong together.
struct CPyParticleBatchNode : WrappedRecord<__ParticleBatchNodeWrapper> {};

KESTAR_BIND(CPyParticleBatchNode) {}

}  // namespace vantor2dpython
