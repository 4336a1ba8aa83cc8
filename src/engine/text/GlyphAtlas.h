#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"
#include "engine/text/Typeface.h"

namespace vantor2d {

// The glyphs of all labels, in every size and style, packed into a few alpha textures so that text batches.
// It starts afresh when it is full. Users point at its pages weakly and ask again when one has gone.
class GlyphAtlas {
public:
    static constexpr int kPageSide = 1024;
    static constexpr size_t kMaxPages = 8;

    struct Entry {
        Texture2D* page = nullptr;  // Null for a blank glyph. Otherwise alive until the frame ends.
        Rect box;                   // From the pen, y upwards.
        Vec2 topLeftInPage;
    };

    GlyphAtlas();

    static GlyphAtlas& getInstance();

    Entry find(const Glyph& glyph, const GlyphStyle& style);
    void purge();
    size_t getPageCount() const { return pages_.size(); }

private:
    // A strip of the newest page, filled from the left with glyphs of about its height.
    struct Shelf {
        int top = 0, height = 0, used = 0;
    };

    Entry add(const GlyphBitmap& bitmap);
    Shelf* findShelf(int width, int height);
    bool addPage();

    struct Key {
        uint64_t typeface;
        uint32_t index;
        float size;
        int outline, blur;
        bool operator==(const Key&) const = default;
    };
    struct HashKey {
        size_t operator()(const Key& key) const;
    };

    struct Recent {
        Key key{};
        Entry entry;
    };

    // Looked up for every glyph of every label that is laid out anew. A label that changes every frame asks for the
    // same few glyphs each time, so the latest answers are kept where one step finds them.
    std::unordered_map<Key, Entry, HashKey> entries_;
    static constexpr int kRecentBits = 8;
    std::array<Recent, size_t{1} << kRecentBits> recent_{};
    std::vector<RefPtr<Texture2D>> pages_;
    std::vector<Shelf> shelves_;
};

}  // namespace vantor2d
