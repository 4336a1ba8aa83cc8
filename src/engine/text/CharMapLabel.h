#pragma once

#include <string>

#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/Protocols.h"

namespace vantor2d {

// One line of text whose characters are the equal cells of a picture, in code order from its top left. A character
// without a cell leaves a gap. It is anchored at its centre.
class CharMapLabel : public Node, public LabelProtocol {
public:
    struct CharMap {
        RefPtr<Texture2D> texture;
        int itemWidth = 0;
        int itemHeight = 0;
        char32_t firstCharacter = 0;
    };

    CharMapLabel();

    const CharMap& getCharMap() const { return map_; }
    void setCharMap(CharMap map);
    const std::string& getString() const override { return text_; }
    void setString(const std::string& text) override;

    void draw(Renderer& renderer, const Mat4& transform) override;

private:
    bool isUsable() const { return map_.texture && map_.itemWidth > 0 && map_.itemHeight > 0; }
    Size getItemSize() const { return {static_cast<float>(map_.itemWidth), static_cast<float>(map_.itemHeight)}; }
    void measure();

    CharMap map_;
    std::string text_;
};

}  // namespace vantor2d
