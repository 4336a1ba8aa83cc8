#include "bindings/ui/WidgetWrapper.h"
#include "engine/scene/Director.h"
#include "engine/ui/Layout.h"
#include "host/binding/Bind.h"

namespace vantor2dpython {
namespace {

using ui::Layout;

constexpr auto kLayoutCastError = "Failed to cast internal object to type Layout*";

Color4B toBackgroundColor(PyObject* value) {
    if (const auto color = valueOf<Color3B>(value)) return {color->r, color->g, color->b, 255};
    return valueOf<Color4B>(value).value_or(Color4B{0, 0, 0, 255});
}

}  // namespace

using __LayoutWrapper = WidgetWrapper<Layout, CPyLayout>;

struct CPyLayout : WrappedRecord<__LayoutWrapper> {
    static constexpr auto kCastError = kLayoutCastError;

    static constexpr auto getter_description = &Layout::getDescription;
    static constexpr auto getter_BackGroundImageTextureSize = &Layout::getBackGroundImageTextureSize;
    static constexpr auto setter_BackGroundImageScale9Enabled = &Layout::setBackGroundImageScale9Enabled;
    static constexpr auto setter_BackGroundImageCapInsets = &Layout::setBackGroundImageCapInsets;
    static constexpr auto setter_BackGroundColorType = &Layout::setBackGroundColorType;
    static constexpr auto setter_BackGroundColorVector = &Layout::setBackGroundColorVector;
    static constexpr auto getter_ClippingEnabled = &Layout::isClippingEnabled;
    static constexpr auto setter_ClippingEnabled = &Layout::setClippingEnabled;
    static constexpr auto getter_LayoutType = &Layout::getLayoutType;
    static constexpr auto setter_LayoutType = &Layout::setLayoutType;

    // One colour, or the two ends of a gradient.
    static void setter_BackGroundColor(Layout& layout, PyObject* value) {
        if (const std::vector<PyRef> items = itemsOf(value); items.size() >= 2) {
            const auto start = valueOf<Color3B>(items[0].get());
            const auto end = valueOf<Color3B>(items[1].get());
            if (start && end) layout.setBackGroundGradient(*start, *end);
        } else if (const auto color = valueOf<Color3B>(value)) {
            layout.setBackGroundColor(*color);
        }
    }
    // A number, or a sequence that starts with one.
    static void setter_BackGroundColorOpacity(Layout& layout, PyObject* value) {
        const std::vector<PyRef> items = itemsOf(value);
        layout.setBackGroundColorOpacity(static_cast<uint8_t>(toLong(items.empty() ? value : items[0].get())));
    }

    static void setBackGroundImage_Callable(Layout& layout, const std::optional<std::string>& file,
                                            std::optional<ui::TextureResType> type) {
        if (file) layout.setBackGroundImage(*file, type.value_or(ui::TextureResType::Local));
    }
    static constexpr auto removeBackGroundImage_Callable = &Layout::removeBackGroundImage;
};

KESTAR_BIND(CPyLayout) {
    KESTAR_PROPERTIES(description, BackGroundImageTextureSize, BackGroundImageScale9Enabled, BackGroundImageCapInsets,
                      BackGroundColorType, BackGroundColor, BackGroundColorOpacity, BackGroundColorVector,
                      ClippingEnabled, LayoutType);
    KESTAR_METHOD(setBackGroundImage, .keywords = {"fileName", "texType"});
    KESTAR_METHODS(removeBackGroundImage);
}

class LayoutColor : public Layout {};

using __LayoutColorWrapper = WidgetWrapper<LayoutColor, CPyLayoutColor>;

struct CPyLayoutColor : WrappedRecord<__LayoutColorWrapper> {
    static constexpr auto kCastError = kLayoutCastError;

    // With a colour it becomes a filled panel that takes touches, as large as the window unless a size is given.
    static constexpr MemberOptions kInitOptions{.keywords = {"color", "size"}};
    static void __init__(Layout& layout, std::optional<PyObject*> color, std::optional<Size> size) {
        if (!color || *color == Py_None) return;
        const auto [red, green, blue, opacity] = toBackgroundColor(*color);
        layout.setBackGroundColorType(Layout::BackGroundColorType::Solid);
        layout.setBackGroundColor({red, green, blue});
        layout.setBackGroundColorOpacity(opacity);
        layout.setContentSize(size.value_or(Director::getInstance().getWinSize()));
        layout.setTouchEnabled(true);
    }
};

KESTAR_BIND(CPyLayoutColor) {}

}  // namespace vantor2dpython
