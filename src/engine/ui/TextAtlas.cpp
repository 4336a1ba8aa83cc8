/*
 * Shows a string through a character-map label that is centred in the widget and stretched to its
 * size. A new text goes through updateSize, which ends in onSizeChanged, where the label is
 * fitted.
 */
#include "engine/ui/TextAtlas.h"

#include "engine/base/Utf8.h"
#include "engine/sprites/TextureCache.h"

namespace vantor2d::ui {

void TextAtlas::copyFrom(const TextAtlas& other) {
    label_->setCharMap(other.label_->getCharMap());
    label_->setString(other.getString());
    // Comes last: it ends in updateSize, which measures the text copied above.
    Widget::copyFrom(other);
}

void TextAtlas::setProperty(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                            std::string_view startCharMap) {
    Texture2D* texture = charMapFile.empty() ? nullptr : TextureCache::getInstance().addImage(charMapFile);
    label_->setCharMap({texture, itemWidth, itemHeight, utf8::decode(utf8::takeFirst(startCharMap))});
    setString(text);
}

void TextAtlas::setString(const std::string& text) {
    label_->setString(text);
    updateSize();
}

void TextAtlas::onSizeChanged() {
    const Size size = getContentSize();
    const Size natural = getNaturalSize();
    label_->setPosition({size.width / 2, size.height / 2});
    // A label 40 wide in a widget 100 wide is scaled by 2.5. An empty one keeps 1, as there is
    // nothing to divide by.
    label_->setScaleX(natural.width > 0 ? size.width / natural.width : 1);
    label_->setScaleY(natural.height > 0 ? size.height / natural.height : 1);
}

}  // namespace vantor2d::ui
