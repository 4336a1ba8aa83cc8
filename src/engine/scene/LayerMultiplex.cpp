#include "engine/scene/LayerMultiplex.h"

#include <stdexcept>

namespace vantor2d {

bool LayerMultiplex::initWithArray(const std::vector<RefPtr<Layer>>& layers) {
    if (!Layer::init()) return false;
    for (const RefPtr<Layer>& layer : layers) addLayer(layer.get());
    if (!layers.empty()) switchTo(static_cast<int>(layers_.size() - layers.size()));
    return true;
}

void LayerMultiplex::addLayer(Layer* layer) {
    if (!layer || layer == this) throw std::invalid_argument("a multiplex takes other layers only");
    layers_.emplace_back(layer);
}

void LayerMultiplex::show(int index, bool releaseShown) {
    const auto place = static_cast<size_t>(index);
    if (place >= layers_.size() || !layers_[place]) throw std::out_of_range("the multiplex has no such layer");
    const RefPtr<Node> self(this);
    const RefPtr<Layer> next = layers_[place];
    if (next->getParent() != this) checkCanHold(*next);

    if (const auto previous = std::exchange(shownIndex_, place)) {
        const RefPtr<Layer> shown = layers_[*previous];
        if (releaseShown && *previous != place) layers_[*previous].reset();
        removeChild(shown.get());
    }
    // The layer that left may have switched again from its handlers.
    if (shownIndex_ == place && next->getParent() != this) addChild(next);
}

}  // namespace vantor2d
