#pragma once

#include <string>

#include "engine/text/CharMapLabel.h"
#include "engine/ui/Widget.h"

namespace vantor2d::ui {

// A widget that shows text in the cells of a picture, such as painted digits. Given a size, it stretches to that.
class TextAtlas : public Widget {
public:
    TextAtlas() { addPart(label_, -1); }

    std::string getDescription() const override { return "TextAtlas"; }
    Node* getVirtualRenderer() override { return label_.get(); }
    void copyFrom(const TextAtlas& other);

    // The first character of `startCharMap` is the picture's first cell. Without a picture nothing shows.
    void setProperty(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                     std::string_view startCharMap);
    const std::string& getString() const { return label_->getString(); }
    void setString(const std::string& text);

protected:
    Size getNaturalSize() const override { return label_->getContentSize(); }
    void onSizeChanged() override;
    RefPtr<Widget> cloneAlone() const override { return copyOf(*this); }

private:
    RefPtr<CharMapLabel> label_ = makeRef<CharMapLabel>();
};

}  // namespace vantor2d::ui
