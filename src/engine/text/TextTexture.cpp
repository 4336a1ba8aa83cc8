/*
 * Draws a passing label into an off-screen target and copies the pixels into a texture, with the
 * coverage of the text as its alpha.
 */
#include "engine/text/TextTexture.h"

#include "engine/platform/Bitmap.h"
#include "engine/render/RenderScopes.h"

namespace vantor2d {
namespace {

std::vector<uint8_t> drawOffScreen(Label& label, int width, int height) {
    Renderer& renderer = Renderer::getInstance();
    const auto target = makeRef<RenderTarget>(width, height);
    const TargetScope scope(renderer, *target);
    label.draw(renderer, kIdentity);
    // Read before the scope ends, while the target is still the current one.
    return renderer.readPixels({0, 0, width, height});
}

}  // namespace

bool renderText(Texture2D& texture, const std::string& text, const LabelStyle& style) {
    const auto label = makeRef<Label>();
    label->setStyle(style);
    label->setString(text);
    const int width = saturate<int>(std::ceil(label->getContentSize().width));
    const int height = saturate<int>(std::ceil(label->getContentSize().height));
    // The cast comes before the product, which could overflow an int.
    if (std::min(width, height) <= 0 || std::max(width, height) > Texture2D::getMaxSize() ||
        static_cast<size_t>(width) * height > Bitmap::kMaxPixels) {
        return false;
    }

    // White on nothing leaves the coverage in each colour channel.
    std::vector<uint8_t> pixels = drawOffScreen(*label, width, height);
    // A pixel with red 128 gets alpha 128, so the colours are already multiplied by alpha.
    for (size_t i = 0; i < pixels.size(); i += 4) pixels[i + 3] = pixels[i];
    return texture.initWithData(pixels, PixelFormat::RGBA8888, width, height,
                                {static_cast<float>(width), static_cast<float>(height)}, true);
}

}  // namespace vantor2d
