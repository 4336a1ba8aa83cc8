// Fuzzes: engine/particles engine/sprites

#include "engine/particles/ParticleSystem.h"
#include "engine/sprites/AnimationCache.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "fuzz/Stage.h"

using namespace vantor2d;

// The list is read as each thing that one can be: a sprite sheet, animations and a particle effect.
extern "C" int LLVMFuzzerTestOneInput(const char* bytes, size_t size) {
    const Stage& stage = Stage::get();
    const std::string name = "picture.plist";
    stage.write(name, {bytes, size});

    SpriteFrameCache::getInstance().addSpriteFramesWithFile(name);
    if (SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName("a")) {
        const auto sprite = makeRef<Sprite>();
        sprite->setSpriteFrame(frame);
        stage.show(sprite.get());
    }
    AnimationCache::getInstance().addAnimationsWithFile(name);
    if (const auto effect = ParticleEffect::load(name)) stage.show(ParticleSystem::create(*effect).get());

    AnimationCache::destroyInstance();
    SpriteFrameCache::destroyInstance();
    return 0;
}
