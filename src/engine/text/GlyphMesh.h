#pragma once

#include <vector>

#include "engine/base/Matrix.h"
#include "engine/base/Ref.h"
#include "engine/base/Vertex.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/text/Typeface.h"

namespace vantor2d {

struct PlacedGlyph {
    const Glyph* glyph = nullptr;
    Vec2 pen;
};

// The quads of one coat of a label's text: its shadow, its glow, its outline or its letters. A glyph keeps only where
// it goes and where it is in the atlas, a third of a quad, since a frame reads the glyphs of every label in view.
class GlyphMesh {
public:
    // Makes what a new mesh would make of the glyphs, as the atlas has them now, in the memory of the old ones.
    void build(const std::vector<PlacedGlyph>& glyphs, GlyphStyle style, Vec2 offset);

    // The atlas has dropped a page that this uses.
    bool isStale() const;
    void draw(Renderer& renderer, const Mat4& modelView, Color4B color) const;

private:
    struct Run {
        WeakPtr<Texture2D> page;
        std::vector<TexturedRect> pieces;
    };

    Run* findRun(Texture2D* page);

    std::vector<Run> runs_;
};

}  // namespace vantor2d
