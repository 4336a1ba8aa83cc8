#include "engine/text/GlyphMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/render/GLProgram.h"
#include "engine/render/Renderer.h"
#include "engine/text/GlyphAtlas.h"

namespace vantor2d {
namespace {

// Larger text is drawn by enlarging glyphs of this size.
constexpr float kMaxRasterSize = 256;

}  // namespace

void GlyphMesh::build(const std::vector<PlacedGlyph>& glyphs, GlyphStyle style, Vec2 offset) {
    // Only the memory of the old runs is kept: their pages, of which some may have gone, would count against the
    // limit, and would keep an order that a new mesh does not have.
    for (Run& run : runs_) run.page = nullptr;
    const float scale = std::max(style.size / kMaxRasterSize, 1.0f);
    const auto shrink = [scale](int pixels) { return static_cast<int>(std::ceil(static_cast<float>(pixels) / scale)); };
    style = {style.size / scale, shrink(style.outline), shrink(style.blur)};

    for (const auto& [glyph, pen] : glyphs) {
        const GlyphAtlas::Entry entry = GlyphAtlas::getInstance().find(*glyph, style);
        if (!entry.page) continue;
        Run* run = findRun(entry.page);
        if (!run) break;

        constexpr float kTexel = 1.0f / GlyphAtlas::kPageSide;
        const Rect box{pen + offset + entry.box.origin * scale, entry.box.size * scale};
        run->pieces.push_back({box, {entry.topLeftInPage * kTexel, entry.box.size * kTexel}});
    }
    std::erase_if(runs_, [](const Run& run) { return !run.page; });
}

bool GlyphMesh::isStale() const {
    return std::ranges::any_of(runs_, [](const Run& run) { return !run.page; });
}

void GlyphMesh::draw(Renderer& renderer, const Mat4& modelView, Color4B color) const {
    if (color.a == 0) return;
    for (const Run& run : runs_) {
        renderer.drawRects({run.page.get(), kBlendStraightAlpha, GLProgram::getAlphaMask()}, run.pieces, color,
                           modelView);
    }
}

// The runs with pages come first, in the order of their first glyphs. Null once the text has filled the whole atlas by
// itself.
GlyphMesh::Run* GlyphMesh::findRun(Texture2D* page) {
    for (Run& run : runs_) {
        if (run.page.get() == page) return &run;
        if (!run.page) {
            run.page = page;
            run.pieces.clear();
            return &run;
        }
    }
    return runs_.size() <= GlyphAtlas::kMaxPages ? &runs_.emplace_back(Run{page}) : nullptr;
}

}  // namespace vantor2d
