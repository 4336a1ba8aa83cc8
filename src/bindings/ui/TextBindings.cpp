#include "bindings/ui/Listener.h"
#include "bindings/ui/WidgetWrapper.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextField.h"
#include "host/binding/Bind.h"

namespace vantor2dpython {
namespace {

using OptionalText = std::optional<std::string>;

constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Size kDefaultShadowOffset{2, -2};

bool hasText(const OptionalText& text) {
    return text && !text->empty();
}

}  // namespace

using __TextWrapper = WidgetWrapper<ui::Text, CPyUIText>;

struct CPyUIText : WrappedRecord<__TextWrapper> {
    static constexpr auto kCastError = "Failed to cast internal object to type Text*";

    static constexpr MemberOptions kInitOptions{.keywords = {"content", "font", "fontsize"},
                                                .parseFailure = "Failed to create UIText"};
    static void __init__(ui::Text& text, const OptionalText& content, const OptionalText& font,
                         std::optional<int> size) {
        if (hasText(font)) text.setFontName(*font);
        text.setFontSize(static_cast<float>(size.value_or(ui::Text::kDefaultFontSize)));
        if (hasText(content)) text.setString(*content);
    }

    static constexpr auto getter_Text = &ui::Text::getString;
    static constexpr auto setter_Text = &ui::Text::setString;
    static constexpr auto getter_TextAreaSize = &ui::Text::getTextAreaSize;
    static constexpr auto setter_TextAreaSize = &ui::Text::setTextAreaSize;
    static constexpr auto setter_FontSize = &ui::Text::setFontSize;
    static constexpr auto setter_FontName = &ui::Text::setFontName;
    static constexpr auto getter_TouchScaleChangeEnabled = &ui::Text::isTouchScaleChangeEnabled;
    static constexpr auto setter_TouchScaleChangeEnabled = &ui::Text::setTouchScaleChangeEnabled;
    static constexpr auto getter_StringLength = &ui::Text::getStringLength;
    static constexpr auto getter_TextColor = &ui::Text::getTextColor;
    static constexpr auto setter_TextColor = &ui::Text::setTextColor;
    static constexpr auto setter_TextHorizontalAlignment = &ui::Text::setTextHorizontalAlignment;
    static constexpr auto setter_TextVerticalAlignment = &ui::Text::setTextVerticalAlignment;

    static void enableShadow_Callable(ui::Text& text, std::optional<Color4B> color, std::optional<Size> offset,
                                      std::optional<int> blurRadius) {
        text.enableShadow(color.value_or(kBlack), offset.value_or(kDefaultShadowOffset), blurRadius.value_or(0));
    }
    static void enableOutline_Callable(ui::Text& text, std::optional<Color4B> color, std::optional<int> size) {
        text.enableOutline(color.value_or(kBlack), size.value_or(1));
    }
    static void enableGlow_Callable(ui::Text& text, std::optional<Color4B> color) {
        text.enableGlow(color.value_or(kBlack));
    }
    static constexpr auto disableEffect_Callable = &ui::Text::disableEffect;
};

KESTAR_BIND(CPyUIText) {
    KESTAR_PROPERTIES(Text, TextAreaSize, FontSize, FontName, TouchScaleChangeEnabled, StringLength, TextColor,
                      TextHorizontalAlignment, TextVerticalAlignment);
    KESTAR_METHODS(enableShadow, enableOutline, enableGlow, disableEffect);
}

using __TextFieldWrapper = WidgetWrapper<ui::TextField, CPyUITextField>;

struct CPyUITextField : WrappedRecord<__TextFieldWrapper> {
    static constexpr auto kCastError = "Failed to cast internal object to type TextField*";

    static constexpr auto getter_Text = &ui::TextField::getString;
    static constexpr auto setter_Text = &ui::TextField::setString;
    static constexpr auto setter_PlaceHolder = &ui::TextField::setPlaceHolder;
    static constexpr auto setter_FontName = &ui::TextField::setFontName;
    static constexpr auto setter_PasswordStyleText = &ui::TextField::setPasswordStyleText;
    static void setter_FontSize(ui::TextField& field, int size) { field.setFontSize(static_cast<float>(size)); }
    static constexpr auto getter_MaxLength = &ui::TextField::getMaxLength;
    static constexpr auto setter_MaxLength = &ui::TextField::setMaxLength;
    static constexpr auto getter_TouchSize = &ui::TextField::getTouchSize;
    static constexpr auto setter_TouchSize = &ui::TextField::setTouchSize;
    static constexpr auto setter_TextAreaSize = &ui::TextField::setTextAreaSize;
    static constexpr auto setter_TouchAreaEnabled = &ui::TextField::setTouchAreaEnabled;
    static constexpr auto getter_PasswordEnabled = &ui::TextField::isPasswordEnabled;
    static constexpr auto setter_PasswordEnabled = &ui::TextField::setPasswordEnabled;
    static constexpr auto getter_MaxLengthEnabled = &ui::TextField::isMaxLengthEnabled;
    static constexpr auto setter_MaxLengthEnabled = &ui::TextField::setMaxLengthEnabled;
    static constexpr auto getter_StringLength = &ui::TextField::getStringLength;

    static void addEventListener_Callable(This<ui::TextField> self, const PyRef& callback) {
        self->addEventListener(makeLongEventListener(self.record, callback));
    }
};

KESTAR_BIND(CPyUITextField) {
    KESTAR_PROPERTIES(Text, PlaceHolder, FontName, PasswordStyleText, FontSize, MaxLength, TouchSize, TextAreaSize,
                      TouchAreaEnabled, PasswordEnabled, MaxLengthEnabled, StringLength);
    KESTAR_METHODS(addEventListener);
}

using __TextAtlasWrapper = WidgetWrapper<ui::TextAtlas, CPyUITextAtlas>;

struct CPyUITextAtlas : WrappedRecord<__TextAtlasWrapper> {
    static constexpr auto kCastError = "Failed to cast internal object to type TextAtlas*";

    static constexpr MemberOptions kInitOptions{
        .keywords = {"string", "charMapFile", "itemWidth", "itemHeight", "startCharMap"},
        .parseFailure = "Failed to create UILabelAtlas"};
    static void __init__(ui::TextAtlas& atlas, const OptionalText& text, const OptionalText& file,
                         std::optional<int> width, std::optional<int> height, const OptionalText& start) {
        if (hasText(text) && hasText(file) && hasText(start)) {
            atlas.setProperty(*text, *file, width.value_or(0), height.value_or(0), *start);
        }
    }

    static constexpr auto getter_Text = &ui::TextAtlas::getString;
    static constexpr auto setter_Text = &ui::TextAtlas::setString;

    static void setProperty_Callable(ui::TextAtlas& atlas, Arguments arguments) {
        const char *text = "", *file = "", *start = "";
        int width = 0, height = 0;
        try {
            arguments.parse(&text, &file, &width, &height, &start);
        } catch (const PythonError&) {
            throwPythonError(PyExc_ValueError, "Invalid parameters provided");
        }
        atlas.setProperty(text, file, width, height, start);
    }
};

KESTAR_BIND(CPyUITextAtlas) {
    KESTAR_PROPERTIES(Text);
    KESTAR_METHOD(setProperty, .keywords = Self::kInitOptions.keywords, .form = "|ssiis");
}

}  // namespace vantor2dpython
