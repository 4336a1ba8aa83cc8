/*
 * Tries a node against the classes that can show a picture and hands the picture to the first one
 * that fits, so a class derived from another in the chain must be tested before it.
 */
#include "engine/screens/ScreenPictures.h"

#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Slider.h"

namespace vantor2d {

bool showPicture(Node& node, const std::string& picture) {
    const auto [type, name] = PictureName(picture);
    if (auto* sprite = refCast<Sprite>(&node)) {
        // "#coin.png" arrives here as the frame "coin.png" of a sheet, and "coin.png" as a file.
        // Sprites have a separate setter for each, while the widgets take the type as an argument.
        type == ui::TextureResType::Plist ? sprite->setSpriteFrame(name) : sprite->setTexture(name);
    } else if (auto* image = refCast<ui::ImageView>(&node)) {
        image->loadTexture(name, type);
    } else if (auto* button = refCast<ui::Button>(&node)) {
        button->loadTexture(ui::Widget::Look::Normal, name, type);
    } else if (auto* bar = refCast<ui::LoadingBar>(&node)) {
        bar->loadTexture(name, type);
    } else if (auto* slider = refCast<ui::Slider>(&node)) {
        slider->loadBarTexture(name, type);
    } else if (auto* layout = refCast<ui::Layout>(&node)) {
        layout->setBackGroundImage(name, type);
    } else {
        return false;
    }
    return true;
}

}  // namespace vantor2d
