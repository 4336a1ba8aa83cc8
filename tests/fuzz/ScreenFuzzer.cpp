// Fuzzes: engine/screens

#include <algorithm>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/screens/ScreenReader.h"
#include "fuzz/Stage.h"

using namespace vantor2d;
using nlohmann::json;

// Provided by libFuzzer: changes the bytes in place and returns their new count, at most room.
extern "C" size_t LLVMFuzzerMutate(char* bytes, size_t size, size_t room);

// Changed bytes seldom leave a valid document. So every other time one value changes, and the encoding may too.
extern "C" size_t LLVMFuzzerCustomMutator(char* bytes, size_t size, size_t room, unsigned seed) {
    // The kinds are mixed, so a change can alter a value's type as well as its size.
    static const json kValues = {0, -1, 0.001, 3, 255, 70000, 2147483648, -1e29, 1e29, true, false, "", "a", "#a"};
    std::mt19937 random(seed);
    if (random() % 2 == 0) return LLVMFuzzerMutate(bytes, size, room);
    try {
        ScreenField::parse({bytes, size}, ScreenEncoding::Json);  // Bounds the depth for what follows.
        json document = json::parse(bytes, bytes + size);
        // Flattening maps a JSON pointer to each leaf: {"a":[1,2]} gives "/a/0" and "/a/1". A lone
        // value has the empty pointer, which replaces the whole document.
        const json leaves = document.flatten();
        const json::json_pointer place(std::next(leaves.begin(), random() % std::ssize(leaves)).key());
        document[place] = kValues[random() % kValues.size()];
        std::string text;
        if (random() % 4 == 0) {
            json::to_cbor(document, text);
        } else {
            text = document.dump();
        }
        // Copies at most room bytes and returns how many, so a document that has grown too long is
        // cut off.
        return text.copy(bytes, room);
    } catch (const std::exception&) {
        // Input that is not JSON, such as CBOR from an earlier round, can still be changed byte by
        // byte.
        return LLVMFuzzerMutate(bytes, size, room);
    }
}

extern "C" int LLVMFuzzerTestOneInput(const char* bytes, size_t size) {
    const Stage& stage = Stage::get();
    stage.write("input.screen", {bytes, size});
    const RefPtr<Node> root = loadScreen("input.screen");
    const RefPtr<ActionTimeline> timeline = loadTimeline("input.screen");
    // One may load without the other. Playing needs both, while show() accepts a null root.
    if (root && timeline) {
        root->runAction(timeline.get());
        timeline->play("a", true);
    }
    stage.show(root.get());
    return 0;
}
