#pragma once

#include "engine/scene/Layer.h"

namespace vantor2d {

// Owns a list of layers and shows one of them at a time, as its child.
class LayerMultiplex : public Layer {
public:
    // Appends the layers and shows the first of them.
    bool initWithArray(const std::vector<RefPtr<Layer>>& layers);
    std::string getDescription() const override { return "LayerMultiplex Node"; }

    // Throws for the multiplex itself.
    void addLayer(Layer* layer);

    // Both throw, and change nothing, for an index that is out of range or emptied, or a layer that cannot be a child.
    void switchTo(unsigned index) { show(index, false); }
    // Empties the place of the layer shown so far.
    void switchToAndReleaseMe(unsigned index) { show(index, true); }

private:
    void show(size_t index, bool releaseShown);

    std::vector<RefPtr<Layer>> layers_;
    std::optional<size_t> shownIndex_;
};

}  // namespace vantor2d
