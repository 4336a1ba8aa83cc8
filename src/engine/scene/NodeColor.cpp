/*
 * Works out the opacity and colour that a node is shown with, from its own values and those of the
 * node above. A setter stores the node's own value, the inherit step picks what the parent passes
 * on, and the update step stores the product and carries on below. Nodes below read the parent's
 * displayed value, so it must be stored before the walk reaches them.
 */
#include "engine/scene/Node.h"

namespace vantor2d {
namespace {

constexpr uint8_t kFull = 255;

uint8_t modulate(uint8_t own, uint8_t inherited) {
    // Rounds down: 128 under 128 gives 16384 / 255 = 64, while 255 leaves the other value
    // unchanged. The product is computed as an int, so it does not overflow a byte.
    return static_cast<uint8_t>(own * inherited / kFull);
}

}  // namespace

void Node::setOpacity(uint8_t opacity) {
    opacity_ = opacity;
    inheritOpacity();
}

void Node::inheritOpacity() {
    const Node* parent = getParent();
    // A part follows its parent even when the parent does not cascade. Without a parent, a node
    // keeps its own opacity.
    updateDisplayedOpacity(parent && (parent->cascadeOpacity_ || link_ == Link::Part) ? parent->displayedOpacity_
                                                                                      : kFull);
}

// Some nodes draw nothing while they are transparent.
void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    const uint8_t opacity = modulate(opacity_, parentOpacity);
    if (std::exchange(displayedOpacity_, opacity) != opacity) reportChange();
    updateColor();
    for (const RefPtr<Node>& part : parts_) part->inheritOpacity();
    if (!cascadeOpacity_) return;
    for (const RefPtr<Node>& child : children_) child->inheritOpacity();
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    // The new flag is stored before the nodes below read it, so switching it off returns plain
    // children to their own opacity.
    if (std::exchange(cascadeOpacity_, enabled) != enabled) forEachBelow([](Node& node) { node.inheritOpacity(); });
}

void Node::setColor(Color3B color) {
    color_ = color;
    inheritColor();
}

void Node::inheritColor() {
    const Node* parent = getParent();
    updateDisplayedColor(parent && (parent->cascadeColor_ || link_ == Link::Part) ? parent->displayedColor_
                                                                                  : Color3B{kFull, kFull, kFull});
}

void Node::updateDisplayedColor(Color3B parentColor) {
    displayedColor_ = {modulate(color_.r, parentColor.r), modulate(color_.g, parentColor.g),
                       modulate(color_.b, parentColor.b)};
    updateColor();
    for (const RefPtr<Node>& part : parts_) part->inheritColor();
    if (!cascadeColor_) return;
    for (const RefPtr<Node>& child : children_) child->inheritColor();
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (std::exchange(cascadeColor_, enabled) != enabled) forEachBelow([](Node& node) { node.inheritColor(); });
}

}  // namespace vantor2d
