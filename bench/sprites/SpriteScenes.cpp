/*
 * Builds the sprite benchmark's scenes, turns their sprites and measures what they leave. Both
 * heap layouts make their sprites through addSprite(), so they differ only in the order and
 * company in which memory is taken. The functions that turn and hash go over the scene's direct
 * children and expect them all to be sprites.
 */
#include "sprites/SpriteScenes.h"

#include <malloc.h>

#include <bit>
#include <random>

#include "engine/actions/Composites.h"
#include "engine/actions/Moves.h"
#include "engine/actions/Tweens.h"
#include "engine/base/ObjectHeap.h"
#include "engine/sprites/Sprite.h"

using namespace vantor2d;

namespace kestar::bench {
namespace {

void addSprite(Scene& scene, Texture2D* texture, const BareLoop::Placement& placement, Turning turning) {
    const auto sprite = Sprite::createWithTexture(texture);
    sprite->setPosition({placement.x, placement.y});
    sprite->setRotation(placement.degrees);
    scene.addChild(sprite);
    if (turning == Turning::ByActions) {
        // A full turn in six seconds is 360 / (6 * 60) = 1 degree for a frame of 1/60 s, the pace
        // of turnDirectly().
        sprite->runAction(makeRef<RepeatForever>(makeRef<RotateBy>(6.0f, Vec2{360, 360})));
    }
}

// Each wave adds a third of the sprites, with a node, an action or a buffer beside most of them that go when the wave
// ends. Then a quarter of the sprites go, and the next wave fills their places in the heap. Five waves make the scene.
void addInWaves(Scene& scene, Texture2D* texture, const std::vector<BareLoop::Placement>& placements, Turning turning) {
    // Left at its default seed, so each run removes the same sprites and makes the same passing
    // objects.
    std::minstd_rand random;
    const size_t count = placements.size();
    // The added one keeps a wave from being empty. For 10,000 sprites a wave is 3,334, and the
    // waves end with about 3,334, 5,834, 7,710, 9,116 and 10,000 children.
    const size_t wave = count / 3 + 1;
    size_t made = 0;
    for (;;) {
        std::vector<RefPtr<Ref>> passing;
        std::vector<std::vector<char>> buffers;
        for (size_t added = 0; added < wave && scene.getChildrenCount() < count; ++added) {
            // Replacing removed sprites takes about 16,500 of them for 10,000 placements, so the
            // index has to wrap.
            addSprite(scene, texture, placements[made++ % count], turning);
            switch (random() % 4) {
                case 0: passing.push_back(makeRef<Node>()); break;
                case 1: passing.push_back(makeRef<MoveBy>(1.0f, Vec2{1, 1})); break;
                case 2: buffers.emplace_back(16 + random() % 512); break;
                default: break;
            }
        }
        if (scene.getChildrenCount() == count) return;
        // A copy, because removeChild() changes the list that is being walked. It also keeps the
        // removed sprites alive until the wave ends.
        const Node::List children = scene.getChildren();
        for (const RefPtr<Node>& child : children) {
            if (random() % 4 == 0) scene.removeChild(child.get());
        }
    }
}

}  // namespace

RefPtr<Scene> makeSpriteScene(Texture2D* texture, const std::vector<BareLoop::Placement>& placements, Turning turning,
                              Heap heap) {
    const auto scene = makeInitialized<Scene>();
    if (heap == Heap::Waves) {
        addInWaves(*scene, texture, placements, turning);
    } else {
        for (const BareLoop::Placement& placement : placements) addSprite(*scene, texture, placement, turning);
    }
    return scene;
}

void turnDirectly(const Scene& scene) {
    for (const RefPtr<Node>& sprite : scene.getChildren()) {
        // 358 goes to 359 and 359 to 0, the same rule as in BareLoop::drawFrame(), so the two stay
        // in step.
        sprite->setRotation(sprite->getRotation() < 359 ? sprite->getRotation() + 1 : 0);
    }
}

uint64_t hashRotations(const Scene& scene) {
    uint64_t hash = 14695981039346656037u;
    for (const RefPtr<Node>& sprite : scene.getChildren()) {
        for (const float degrees : {sprite->getRotationSkewX(), sprite->getRotationSkewY()}) {
            // Multiplying after each value makes the order count. Taking the bits rather than the
            // number tells even 0 from -0.
            hash = (hash ^ std::bit_cast<uint32_t>(degrees)) * 1099511628211u;
        }
    }
    return hash;
}

size_t getHeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    // malloc counts its large, separately mapped blocks in hblkhd and not in uordblks, so both are
    // needed. The engine's object heap adds its own figure.
    return info.uordblks + info.hblkhd + objectHeap::getFigures().bytesInUse;
}

}  // namespace kestar::bench
