#pragma once

#include "engine/text/Label.h"
#include "engine/ui/Picture.h"

namespace vantor2d::ui {

// A touchable widget with an image for each look, and a title. Without a normal image it is as large as its title.
class Button : public PictureWidget {
public:
    Button() { setTouchEnabled(true); }
    std::string getDescription() const override { return "Button"; }
    void copyFrom(const Button& other);

    void loadTexture(Look look, const std::string& name, TextureResType type = TextureResType::Local);
    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type = TextureResType::Local);
    void setCapInsets(const Rect& capInsets);
    void setCapInsetsFor(Look look, const Rect& capInsets);

    // A pressed button grows by its zoom scale when this is on, or when it has no pressed image to show.
    void setPressedActionEnabled(bool enabled) { pressedAction_ = enabled; }
    float getZoomScale() const { return zoomScale_; }
    void setZoomScale(float scale) { zoomScale_ = scale; }

    // Null until one of the title's setters has been called.
    Label* getTitleLabel() const { return title_.get(); }
    std::string getTitleText() const { return title_ ? title_->getString() : ""; }
    void setTitleText(const std::string& text);
    std::string getTitleFontName() const { return title_ ? title_->getFontName() : ""; }
    void setTitleFontName(const std::string& name);
    float getTitleFontSize() const { return title_ ? title_->getFontSize() : kDefaultFontSize; }
    void setTitleFontSize(float size);
    Color3B getTitleColor() const;
    void setTitleColor(Color3B color);

    void onEnter() override;

protected:
    Size getNaturalSize() const override;
    void onSizeChanged() override;
    void onLookChanged() override;
    RefPtr<Widget> cloneAlone() const override { return copyOf(*this); }

private:
    static constexpr float kDefaultFontSize = 16;

    Label& needTitle();
    void zoom(bool animated);

    SkinSet skins_;
    RefPtr<Label> title_;
    float zoomScale_ = 0.1f;
    bool pressedAction_ = false;
};

}  // namespace vantor2d::ui
