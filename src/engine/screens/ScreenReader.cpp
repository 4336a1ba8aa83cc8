/*
 * Loads screens and timelines by file name. The public loaders pass a reader to load, which reads
 * the file, parses it and turns any standard exception into a log line and a null result. The
 * readers themselves throw through ScreenField and so need no error paths of their own. Both kinds
 * of reader first run prepare, so one document can hold a node tree and its timeline and be read
 * for either.
 */
#include "engine/screens/ScreenReader.h"

#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/screens/ScreenNodes.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace vantor2d {
namespace {

using Property = ActionTimeline::Property;

// The result type is spelled out because the two returns, the reader's pointer and nullptr, would
// not deduce to one type. A reader must therefore return something that nullptr converts to.
template <class Reader>
auto load(const std::string& name, ScreenEncoding encoding, Reader read)
    -> decltype(read(std::declval<ScreenField>())) {
    try {
        const std::optional<std::string> bytes = FileUtils::getInstance().readFile(name);
        if (!bytes) throw std::runtime_error("the file cannot be read");
        return read(ScreenField::parse(*bytes, encoding));
    } catch (const std::exception& error) {
        log("The screen %s does not load: %s", name.c_str(), error.what());
        return nullptr;
    }
}

void prepare(const ScreenField& document) {
    // The version is checked before the keys, so that a document of another version is reported as
    // such and not for a key unknown here.
    if (document["screen"].as<int>() != 1) document["screen"].reject("is an unknown version");
    document.allowOnly({"screen", "sheets", "root", "timeline"});
    if (const auto sheets = document.find("sheets")) {
        for (const ScreenField& sheet : sheets->getItems()) {
            // The sheets are loaded before any node is built, because pictures named with "#" are
            // frames of them.
            SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet.as<std::string>());
        }
    }
}

std::optional<Easing> readEasing(const ScreenField& key) {
    using enum Easing::Shape;
    // A name is a shape followed by a mode: "quadOut" is Power with the parameter 2 and the mode
    // Out. The mode in the table is only a placeholder that the match replaces.
    constexpr std::pair<std::string_view, Easing> kShapes[] = {
        {"quad", {Power, {}, 2}}, {"cubic", {Power, {}, 3}},        {"sine", {Sine}},     {"expo", {Exponential}},
        {"circ", {Circular}},     {"elastic", {Elastic, {}, 0.3f}}, {"bounce", {Bounce}}, {"back", {Back}}};
    constexpr std::pair<std::string_view, Easing::Mode> kModes[] = {
        {"In", Easing::Mode::In}, {"Out", Easing::Mode::Out}, {"InOut", Easing::Mode::InOut}};

    const auto field = key.find("easing");
    const std::string name = field ? field->as<std::string>() : "linear";
    if (name == "linear") return Easing{};
    // No easing makes the timeline keep this key's value until the next key.
    if (name == "hold") return std::nullopt;
    for (const auto& [shape, easing] : kShapes) {
        for (const auto& [suffix, mode] : kModes) {
            if (name == std::string(shape).append(suffix)) return Easing{easing.shape, mode, easing.parameter};
        }
    }
    key["easing"].reject("is unknown");
}

RefPtr<Frame> readKey(const ScreenField& key, Property property) {
    key.allowOnly({"frame", "value", "easing"});
    RefPtr<Frame> frame;
    if (property == Property::Texture) {
        const auto picture = makeRef<TextureFrame>();
        picture->setTextureName(key["value"].as<std::string>());
        frame = picture;
    } else {
        frame = makeRef<Frame>();
        // Colours have three numbers, position and scale two, the rest one. The comparison relies
        // on Position and Scale being the first two values of the enum.
        frame->value = key["value"].asNumbers(property == Property::Color ? 3 : property <= Property::Scale ? 2 : 1);
    }
    frame->index = key["frame"].as<int>();
    frame->easing = readEasing(key);
    return frame;
}

ActionTimeline::Track readTrack(const ScreenField& field) {
    field.allowOnly({"node", "property", "keys"});
    const auto node = field.find("node");
    ActionTimeline::Track track{node ? node->as<std::string>() : "",
                                static_cast<Property>(field["property"].choose(
                                    {"position", "scale", "rotation", "color", "opacity", "visible", "texture"}))};
    for (const ScreenField& key : field["keys"].getItems()) {
        // Starting from -1 refuses negative frames for the first key. Later keys must lie strictly
        // beyond the one before, so a second key at 5 is rejected; the timeline's search and its
        // division by the distance between keys depend on that.
        const int previous = track.keys.empty() ? -1 : track.keys.back()->index;
        track.keys.push_back(readKey(key, track.property));
        if (track.keys.back()->index <= previous) key["frame"].reject("is out of order");
    }
    // The timeline reads a first key without checking that there is one.
    if (track.keys.empty()) field["keys"].reject("is empty");
    return track;
}

}  // namespace

RefPtr<Node> readScreen(const ScreenField& document) {
    prepare(document);
    return buildScreenNode(document["root"]);
}

RefPtr<ActionTimeline> readTimeline(const ScreenField& document) {
    prepare(document);
    const ScreenField field = document["timeline"];
    field.allowOnly({"duration", "frameRate", "animations", "tracks"});
    auto timeline = makeRef<ActionTimeline>();
    timeline->setDuration(field["duration"].as<int>());
    if (const auto rate = field.find("frameRate")) timeline->setFrameRate(rate->as<float>());
    for (const ScreenField& track : field["tracks"].getItems()) timeline->addTrack(readTrack(track));
    if (const auto animations = field.find("animations")) {
        for (const std::string& name : animations->getKeys()) {
            // The pair is read as a vector: [10, 40] plays from frame 10 to 40. A last frame
            // beyond the duration is accepted here, and the timeline cuts it when it steps.
            const auto [first, last] = (*animations)[name].as<Vec2>();
            if (first < 0 || last < first) (*animations)[name].reject("is not a first and a last frame");
            timeline->addAnimation(name, {saturate<int>(first), saturate<int>(last)});
        }
    }
    return timeline;
}

RefPtr<Node> loadScreen(const std::string& name, ScreenEncoding encoding) {
    return load(name, encoding, readScreen);
}

RefPtr<ui::Widget> loadWidgetScreen(const std::string& name, ScreenEncoding encoding) {
    return load(name, encoding, [](const ScreenField& document) {
        // The screen's own reference lasts until the end of this statement, by which time the new
        // one holds the node. If the cast fails, the whole tree is released here.
        RefPtr<ui::Widget> root = refCast<ui::Widget>(readScreen(document).get());
        // Rejected inside the reader, so that it is logged with the screen's name like any other
        // error.
        if (!root) document["root"].reject("is not a widget");
        return root;
    });
}

RefPtr<ActionTimeline> loadTimeline(const std::string& name) {
    return load(name, ScreenEncoding::Either, readTimeline);
}

}  // namespace vantor2d
