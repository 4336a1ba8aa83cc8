/*
 * Keeps layers in a list and attaches only the shown one as a child; the first showing and each
 * later switch go through show.
 */
#include "engine/scene/LayerMultiplex.h"

#include <stdexcept>

#include "engine/scene/WalkLevel.h"

namespace vantor2d {

bool LayerMultiplex::initWithArray(const std::vector<RefPtr<Layer>>& layers) {
    if (!Layer::init()) return false;
    for (const RefPtr<Layer>& layer : layers) addLayer(layer.get());
    // Layers listed earlier keep their places: with two there and three given, 5 - 3 shows index
    // 2.
    if (!layers.empty()) show(layers_.size() - layers.size(), false);
    return true;
}

void LayerMultiplex::addLayer(Layer* layer) {
    if (!layer || layer == this) throw std::invalid_argument("a multiplex takes other layers only");
    layers_.emplace_back(layer);
}

void LayerMultiplex::show(size_t index, bool releaseShown) {
    if (index >= layers_.size() || !layers_[index]) throw std::out_of_range("the multiplex has no such layer");
    const RefPtr<Node> self(this);
    const RefPtr<Layer> next = layers_[index];
    // checkCanHold would refuse the layer already shown, as it has a parent. Both checks precede
    // any change, so their throwing leaves the old layer showing.
    if (next->getParent() != this) checkCanHold(*next);
    WalkLevel::checkRoomToStart();

    // Set before removeChild, whose handlers may call show again and must find the new index.
    if (const auto previous = std::exchange(shownIndex_, index)) {
        const RefPtr<Layer> shown = layers_[*previous];
        // Emptying the place leaves `shown` holding the layer while it exits. Switching to the
        // same index keeps the place, and the layer is removed and added again.
        if (releaseShown && *previous != index) layers_[*previous].reset();
        removeChild(shown.get());
    }
    // The layer that left may have switched again from its handlers.
    if (shownIndex_ == index && next->getParent() != this) addChild(next);
}

}  // namespace vantor2d
