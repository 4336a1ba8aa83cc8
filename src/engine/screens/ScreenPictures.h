#pragma once

#include "engine/ui/Widget.h"

namespace vantor2d {

// A screen file's name for a picture: a file or, after "#", a frame of a sprite sheet.
struct PictureName {
    explicit PictureName(const std::string& text)
        : type(text.starts_with('#') ? ui::TextureResType::Plist : ui::TextureResType::Local),
          name(text.substr(text.starts_with('#') ? 1 : 0)) {}

    ui::TextureResType type;
    std::string name;
};

// Gives a node its main picture. False when it is of a kind that has none.
bool showPicture(Node& node, const std::string& picture);

}  // namespace vantor2d
