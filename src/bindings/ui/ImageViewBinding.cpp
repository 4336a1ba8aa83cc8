#include "bindings/ui/WidgetWrapper.h"
#include "engine/ui/ImageView.h"
#include "host/binding/Bind.h"

namespace vantor2dpython {

using __ImageViewWrapper = WidgetWrapper<ui::ImageView, CPyUIImageView>;

struct CPyUIImageView : WrappedRecord<__ImageViewWrapper> {
    static constexpr auto kCastError = "Failed to cast internal object to type ImageView*";

    static constexpr MemberOptions kInitOptions{.keywords = {"fileName", "texType"}};
    static void __init__(ui::ImageView& view, const std::optional<std::string>& file,
                         std::optional<ui::TextureResType> type) {
        if (!file || file->empty()) return;
        try {
            loadTexture_Callable(view, file, type);
        } catch (const std::exception&) {
            throwPythonError(PyExc_ValueError, ("False create ImageView, FileName:" + *file).c_str());
        }
    }

    static constexpr auto getter_Scale9Enabled = &ui::ImageView::isScale9Enabled;
    static constexpr auto setter_Scale9Enabled = &ui::ImageView::setScale9Enabled;
    static constexpr auto setter_TextureRect = &ui::ImageView::setTextureRect;

    static void loadTexture_Callable(ui::ImageView& view, const std::optional<std::string>& file,
                                     std::optional<ui::TextureResType> type) {
        if (file) view.loadTexture(*file, type.value_or(ui::TextureResType::Local));
    }
};

KESTAR_BIND(CPyUIImageView) {
    KESTAR_PROPERTIES(Scale9Enabled, TextureRect);
    KESTAR_METHOD(loadTexture, .keywords = Self::kInitOptions.keywords);
}

}  // namespace vantor2dpython
