/*
 * Exposes the engine's button to Python with its images, insets and title. An image or an inset
 * can belong to one look, normal, pressed or disabled, and two small templates fix that look at
 * compile time, so that one body serves three script names. An image type that a script leaves out
 * counts as Local. The title settings go to the button itself, except for the outline, which is
 * set on the title label.
 */
#include "bindings/ui/WidgetWrapper.h"
#include "engine/ui/Button.h"
#include "host/binding/Bind.h"

namespace vantor2dpython {
namespace {

using ui::Button;
using Look = Button::Look;
using OptionalName = const std::optional<std::string>&;
using OptionalType = std::optional<ui::TextureResType>;

// An omitted name leaves the look as it is, but an empty string is still a name and reaches the
// engine.
template <Look kLook>
void loadImage(Button& button, OptionalName name, OptionalType type) {
    if (name) button.loadTexture(kLook, *name, type.value_or(ui::TextureResType::Local));
}

template <Look kLook>
void setInsets(Button& button, const Rect& insets) {
    button.setCapInsetsFor(kLook, insets);
}

}  // namespace

using __ButtonWrapper = WidgetWrapper<Button, CPyUIButton>;

struct CPyUIButton : WrappedRecord<__ButtonWrapper> {
    static constexpr auto kCastError = "Failed to cast internal object to type Button*";

    static constexpr MemberOptions kInitOptions{.keywords = {"fileName", "texType"}};
    static void __init__(Button& button, OptionalName name, OptionalType type) {
        // An empty optional differs from an empty string, so an omitted name passes this test and
        // is stopped inside loadImage. An empty string is stopped here, although the same string
        // given to loadTextureNormal would go on to the engine.
        if (name != "") loadImage<Look::Normal>(button, name, type);
    }

    // From here to the disabled insets the properties have setters only, so scripts can assign
    // them but not read them back.
    static constexpr auto setter_Scale9Enabled = &Button::setScale9Enabled;
    static constexpr auto setter_PressedActionEnabled = &Button::setPressedActionEnabled;
    static constexpr auto setter_CapInsets = &Button::setCapInsets;
    static constexpr auto setter_CapInsetsNormalRenderer = &setInsets<Look::Normal>;
    static constexpr auto setter_CapInsetsPressedRenderer = &setInsets<Look::Pressed>;
    // The script name of this property begins with set, unlike its two neighbours, and scripts
    // must assign it under that name.
    static constexpr auto setter_setCapInsetsDisabledRenderer = &setInsets<Look::Disabled>;
    static constexpr auto getter_TitleText = &Button::getTitleText;
    static void setter_TitleText(Button& button, const AnyText& text) { button.setTitleText(text); }
    static constexpr auto getter_TitleFontName = &Button::getTitleFontName;
    static void setter_TitleFontName(Button& button, const AnyText& name) { button.setTitleFontName(name); }
    static constexpr auto getter_TitleColor = &Button::getTitleColor;
    static constexpr auto setter_TitleColor = &Button::setTitleColor;
    static constexpr auto getter_TitleFontSize = &Button::getTitleFontSize;
    static constexpr auto setter_TitleFontSize = &Button::setTitleFontSize;
    static constexpr auto getter_ZoomScale = &Button::getZoomScale;
    static constexpr auto setter_ZoomScale = &Button::setZoomScale;

    static void loadTextures_Callable(Button& button, OptionalName normal, OptionalName pressed, OptionalName disabled,
                                      OptionalType type) {
        // The normal image is required: without it nothing happens, even if the other two are
        // given. An omitted pressed or disabled image is passed as an empty name, so the single
        // argument a.png leads to loadTextures with a.png, two empty names and Local. This differs
        // from the methods for one look, where omission makes no call.
        if (!normal) return;
        button.loadTextures(*normal, pressed.value_or(""), disabled.value_or(""),
                            type.value_or(ui::TextureResType::Local));
    }
    static constexpr auto loadTextureNormal_Callable = &loadImage<Look::Normal>;
    static constexpr auto loadTexturePressed_Callable = &loadImage<Look::Pressed>;
    static constexpr auto loadTextureDisabled_Callable = &loadImage<Look::Disabled>;

    static void enableOutline_Callable(Button& button, std::optional<Color4B> color, std::optional<int> width) {
        // A button without a title label ignores the request. The defaults are opaque black and a
        // width of 2.
        if (Label* title = button.getTitleLabel())
            title->enableOutline(color.value_or(Color4B{0, 0, 0, 255}), width.value_or(2));
    }
};

KESTAR_BIND(CPyUIButton) {
    KESTAR_PROPERTIES(Scale9Enabled, PressedActionEnabled, CapInsets, CapInsetsNormalRenderer, CapInsetsPressedRenderer,
                      setCapInsetsDisabledRenderer, TitleText, TitleFontName, TitleColor, TitleFontSize, ZoomScale);
    // Keywords follow the order of the C++ parameters, not their names, so selected fills the
    // parameter called pressed.
    KESTAR_METHOD(loadTextures, .keywords = {"normal", "selected", "disabled", "texType"});
    KESTAR_METHOD(loadTextureNormal, .keywords = {"normal", "texType"});
    KESTAR_METHOD(loadTexturePressed, .keywords = {"selected", "texType"});
    KESTAR_METHOD(loadTextureDisabled, .keywords = {"disabled", "texType"});
    // Likewise, size fills the parameter called width.
    KESTAR_METHOD(enableOutline, .keywords = {"color", "size"},
                  .error = "Failed to cast internal object to type Button");
}

}  // namespace vantor2dpython
