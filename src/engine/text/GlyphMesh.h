#pragma once

#include <vector>

#include "engine/base/Matrix.h"
#include "engine/base/Ref.h"
#include "engine/base/Vertex.h"
#include "engine/render/Texture2D.h"
#include "engine/text/Typeface.h"

namespace vantor2d {

class Renderer;

struct PlacedGlyph {
    const Glyph* glyph = nullptr;
    Vec2 pen;
};

// The quads of one coat of a label's text, in one colour: its shadow, its glow, its outline or its letters.
class GlyphMesh {
public:
    // Replaces the quads, keeping the memory of the old ones for the new.
    void build(const std::vector<PlacedGlyph>& glyphs, GlyphStyle style, Vec2 offset);

    // The atlas has dropped a page that this uses.
    bool isStale() const;
    void draw(Renderer& renderer, const Mat4& modelView, Color4B color);

private:
    struct Run {
        WeakPtr<Texture2D> page;
        std::vector<V3F_C4B_T2F_Quad> quads;
    };

    Run* findRun(Texture2D* page);

    std::vector<Run> runs_;
    Color4B color_;
};

}  // namespace vantor2d
