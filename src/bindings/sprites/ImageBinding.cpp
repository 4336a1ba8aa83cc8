/*
 * Lets scripts load an image from a file, read its size, alpha flags and pixels, and save it
 * again. Both file methods take the record instead of the engine image, so that they can answer
 * for an empty path before unwrapping and still tell a missing image from a failed load or save.
 */
#include "engine/platform/Image.h"
#include "host/binding/Bind.h"
#include "host/binding/Wrapper.h"
#include "host/values/PointerValue.h"

namespace vantor2dpython {

using __ImageWrapper = Wrapper<Image, CPyImage>;

struct CPyImage : WrappedRecord<__ImageWrapper, Construction::Deferred> {
    static constexpr auto kCastError = "Failed to cast internal object to type Image *";

    static PyRef getter__Data(Image& image) { return makePointer(image.getBitmap()->pixels, image.getBitmap()); }
    static constexpr auto getter__hasAlpha = &Image::hasAlpha;
    static constexpr auto getter__hasPremultipliedAlpha = &Image::hasPremultipliedAlpha;
    static constexpr auto getter__Width = &Image::getWidth;
    static constexpr auto getter__Height = &Image::getHeight;

    // An empty path answers False even when there is no image.
    static std::optional<bool> initWithImageFile_Callable(ObjectRecord& self, const std::string& path) {
        if (path.empty()) return false;
        const auto image = unwrap<Image>(&self);
        // The optional keeps two outcomes apart: a bool is the engine's result, and an empty one
        // means that there was no image to load into.
        return image ? std::optional(image->initWithImageFile(path)) : std::nullopt;
    }

    static std::optional<bool> saveToFile_Callable(ObjectRecord& self, const std::string& path,
                                                   std::optional<NotFalse> isRGB) {
        // The checks run in the same order as in `initWithImageFile`, and an omitted `isRGB` is
        // passed on as false.
        if (path.empty()) return false;
        const auto image = unwrap<Image>(&self);
        return image ? std::optional(image->saveToFile(path, isRGB && isRGB->on)) : std::nullopt;
    }
};

KESTAR_BIND(CPyImage) {
    KESTAR_PROPERTIES(_Data, _hasAlpha, _hasPremultipliedAlpha, _Width, _Height);
    KESTAR_METHOD(initWithImageFile, .keywords = {"path"});
    KESTAR_METHOD(saveToFile, .keywords = {"path", "isRGB"});
}

}  // namespace vantor2dpython
