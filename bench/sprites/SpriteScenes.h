#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "support/BareLoop.h"

// The scenes that the sprite benchmark draws, and what it reads back from them.
namespace kestar::bench {

enum class Turning { Directly, ByActions };

// A scene made at once lies in the heap in the tree's order. One made in waves, with removals and other short-lived
// objects between them, lies as that of a game that has run for a while.
enum class Heap { InOrder, Waves };

// A sprite for each placement, in the placements' order, each turned by its own endless action when it is so turned.
// The scene holds what it is made of.
vantor2d::RefPtr<vantor2d::Scene> makeSpriteScene(vantor2d::Texture2D* texture,
                                                  const std::vector<BareLoop::Placement>& placements, Turning turning,
                                                  Heap heap);

// Turns each sprite by a degree, as the bare loop does.
void turnDirectly(const vantor2d::Scene& scene);

// Of every sprite's rotation, bit for bit, in drawing order.
uint64_t hashRotations(const vantor2d::Scene& scene);

// Bytes that the heap has handed out and not had back, with its own bookkeeping.
size_t getHeapInUse();

}  // namespace kestar::bench
