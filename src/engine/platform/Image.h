#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Ref.h"
#include "engine/platform/Bitmap.h"

namespace vantor2d {

// A decoded picture in memory: RGBA8888 when it has alpha, else RGB888, rows from the top. It starts empty, and an
// init that fails leaves it as it was.
class Image : public Ref {
public:
    Image() = default;
    explicit Image(Bitmap bitmap) { setBitmap(std::move(bitmap)); }

    // PNG, JPEG or a texture archive, with alpha premultiplied. A failure is logged with the file's name.
    bool initWithImageFile(const std::string& name);

    // The extension, ".png", ".jpg" or ".jpeg", picks the format. JPEG never has alpha. A relative path starts at the
    // writable folder.
    bool saveToFile(const std::string& name, bool dropAlpha = false) const;

    int getWidth() const { return bitmap_->width; }
    int getHeight() const { return bitmap_->height; }
    bool hasAlpha() const { return bitmap_->hasAlpha; }
    bool hasPremultipliedAlpha() const { return bitmap_->premultiplied; }
    // Null while the image is empty.
    const uint8_t* getData() const { return bitmap_->pixels.data(); }
    size_t getDataLen() const { return bitmap_->pixels.size(); }

    // Never null. Whoever holds it keeps those pixels, whatever becomes of the image.
    const std::shared_ptr<const Bitmap>& getBitmap() const { return bitmap_; }
    void setBitmap(Bitmap bitmap) { bitmap_ = std::make_shared<const Bitmap>(std::move(bitmap)); }

private:
    std::shared_ptr<const Bitmap> bitmap_ = std::make_shared<const Bitmap>();
};

// Reads and decodes an image file on any thread. A failure gives an empty bitmap and one log line.
Bitmap loadBitmap(const std::string& name);

}  // namespace vantor2d
