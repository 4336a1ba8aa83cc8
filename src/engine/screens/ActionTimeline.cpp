/*
 * Keeps a current frame and writes the key values found there to nodes. Starting on a target binds
 * track names to nodes; play and step then move the frame, and show blends each track's
 * neighbouring keys. Until nodes are bound, showing changes nothing.
 */
#include "engine/screens/ActionTimeline.h"

#include "engine/base/Log.h"
#include "engine/screens/ScreenPictures.h"

namespace vantor2d {
namespace {

// Searches depth first, a node before its children, so the first of several nodes with one name is
// the one animated.
Node* findNode(Node& root, std::string_view name) {
    if (name.empty() || root.getName() == name) return &root;
    for (const RefPtr<Node>& child : root.getChildren()) {
        if (Node* found = findNode(*child, name)) return found;
    }
    return nullptr;
}

uint8_t toByte(float value) {
    return saturate<uint8_t>(std::round(value));
}

}  // namespace

void ActionTimeline::play(const std::string& name, bool loop) {
    const auto found = animations_.find(name);
    if (found == animations_.end()) return log("The timeline has no animation named %s", name.c_str());
    animation_ = name;
    range_ = found->second;
    frame_ = range_.first;
    loops_ = loop;
    playing_ = true;
    show();
}

void ActionTimeline::setAnimationEndCallFunc(const std::string& name, std::function<void()> callback) {
    endCallbacks_[name] = std::move(callback);
}

void ActionTimeline::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    for (BoundTrack& track : tracks_) {
        track.node = target ? findNode(*target, track.nodeName) : nullptr;
        // Forgotten so that the newly bound node is given its picture even under an unchanged key.
        track.shownKey = nullptr;
    }
    show();
}

void ActionTimeline::step(float delta) {
    const double frames = static_cast<double>(delta) * speed_ * frameRate_;
    if (!playing_ || !getTarget() || !std::isfinite(frames)) return;

    // Frame times are floats, so their sum can fall just short of the last frame.
    constexpr double kSlack = 1e-3;
    const double first = range_.first;
    const double last = std::max<double>(std::min(range_.last, duration_), first);
    frame_ = std::max(frame_ + frames, first);
    const bool ended = frame_ + kSlack >= last;
    if (ended) {
        playing_ = loops_;
        // A loop carries the overshoot over: from 10 to 40, frame 43 becomes 10 + 3 = 13. The max
        // covers a frame that ended just short of the last by the slack, and a range of one frame
        // must not reach fmod with a zero divisor.
        frame_ = loops_ && last > first ? first + std::fmod(std::max(frame_ - last, 0.0), last - first) : last;
    }
    show();

    const auto found = endCallbacks_.find(animation_);
    if (!ended || found == endCallbacks_.end()) return;
    // The callback may release the timeline or replace its own entry, so both are held until it
    // returns. It runs last, so that a play inside it is not overwritten.
    const RefPtr<Action> self(this);
    const std::function<void()> callback = found->second;
    callback();
}

void ActionTimeline::show() {
    for (BoundTrack& track : tracks_) {
        if (const RefPtr<Node> node = track.node.lock()) show(track, *node);
    }
}

void ActionTimeline::show(BoundTrack& track, Node& node) const {
    const auto next =
        std::ranges::upper_bound(track.keys, frame_, {}, [](const auto& key) -> double { return key->index; });
    // The last key at or before the frame; ahead of the first key, that key's value holds.
    Frame& key = next == track.keys.begin() ? **next : **(next - 1);
    std::array<float, 3> value = key.value;
    if (key.easing && next != track.keys.begin() && next != track.keys.end()) {
        // Between keys at 10 and 20, frame 15 gives the curve 0.5. Two keys must not share an
        // index, or this divides by zero.
        const float share = (*key.easing)(static_cast<float>((frame_ - key.index) / ((*next)->index - key.index)));
        for (size_t i = 0; i < value.size(); ++i) value[i] += ((*next)->value[i] - value[i]) * share;
    }

    switch (track.property) {
        case Property::Position: return node.setPosition({value[0], value[1]});
        case Property::Scale: node.setScaleX(value[0]); return node.setScaleY(value[1]);
        case Property::Rotation: return node.setRotation(value[0]);
        case Property::Color: return node.setColor({toByte(value[0]), toByte(value[1]), toByte(value[2])});
        case Property::Opacity: return node.setOpacity(toByte(value[0]));
        // Read from the key and not from the blend, so it changes only at a key.
        case Property::Visible: return node.setVisible(key.value[0] != 0);
        case Property::Texture: break;
    }
    const auto* picture = refCast<TextureFrame>(&key);
    // Remembering the key loads a picture once when its key is reached, not on each step.
    if (picture && std::exchange(track.shownKey, &key).get() != &key) showPicture(node, picture->textureName);
}

}  // namespace vantor2d
