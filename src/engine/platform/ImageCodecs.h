#pragma once

#include <string>
#include <string_view>

#include "engine/platform/Bitmap.h"

// Image file formats. Each function throws a std::exception that says what is wrong, and any thread may call it.
namespace vantor2d {

// Tells PNG, JPEG and texture archives apart by their first bytes. Alpha comes out premultiplied.
Bitmap decodeImage(std::string_view bytes);

std::string encodePng(const Bitmap& straight);
std::string encodeJpeg(const Bitmap& rgb);

}  // namespace vantor2d
