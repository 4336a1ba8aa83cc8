/*
 * Checks that JPEGs stored as inks decode to RGB. writeInks encodes a strip of five swatches with
 * libjpeg, in CMYK or YCCK and with or without the Adobe marker; the test decodes it and compares
 * the middle of each swatch with the expected colour.
 */
#include "engine/platform/ImageCodecs.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <jpeglib.h>

namespace vantor2d {
namespace {

using Ink = std::array<uint8_t, 4>;  // cyan, magenta, yellow, black: 255 is full ink
using Rgb = std::array<int, 3>;

// Each ink fills an 8 by 8 block, so that the lossy code keeps blocks apart.
const std::array<std::pair<Ink, Rgb>, 5> kSwatches{{{{0, 0, 0, 0}, {255, 255, 255}},
                                                    {{255, 0, 0, 0}, {0, 255, 255}},
                                                    {{0, 255, 255, 0}, {255, 0, 0}},
                                                    {{0, 0, 0, 255}, {0, 0, 0}},
                                                    {{0, 128, 0, 128}, {127, 64, 127}}}};

// The swatches as libjpeg writes them, with the Adobe marker and its inverted inks or without either.
std::string writeInks(J_COLOR_SPACE stored, bool adobe) {
    jpeg_compress_struct codec{};
    jpeg_error_mgr errors{};
    codec.err = jpeg_std_error(&errors);
    jpeg_create_compress(&codec);
    unsigned char* data = nullptr;
    unsigned long size = 0;
    // With a null buffer and a size of 0 libjpeg allocates the memory itself and enlarges it as
    // needed. It stays the caller's to free, even after the codec is destroyed.
    jpeg_mem_dest(&codec, &data, &size);
    codec.image_width = 8 * kSwatches.size();
    codec.image_height = 8;
    codec.input_components = 4;
    codec.in_color_space = JCS_CMYK;
    // The defaults depend on the input colour space, so that is set first. The stored colour space
    // then overrides them, and the marker flag must follow last because jpeg_set_colorspace sets
    // it too.
    jpeg_set_defaults(&codec);
    jpeg_set_colorspace(&codec, stored);
    jpeg_set_quality(&codec, 95, TRUE);
    codec.write_Adobe_marker = adobe ? TRUE : FALSE;
    jpeg_start_compress(&codec, TRUE);
    std::array<JSAMPLE, 4 * 8 * kSwatches.size()> row{};
    for (size_t x = 0; x < row.size(); ++x) {
        // A swatch spans 8 pixels of 4 inks, or 32 samples. Sample 70 belongs to swatch 2 and, as
        // 70 % 4 is 2, to its yellow ink.
        const uint8_t ink = kSwatches[x / 32].first[x % 4];
        row[x] = adobe ? 255 - ink : ink;
    }
    while (codec.next_scanline < codec.image_height) {
        JSAMPROW rows = row.data();
        jpeg_write_scanlines(&codec, &rows, 1);
    }
    jpeg_finish_compress(&codec);
    jpeg_destroy_compress(&codec);
    std::string bytes(reinterpret_cast<const char*>(data), size);
    std::free(data);
    return bytes;
}

TEST(ImageCodecs, ReadsInkJpegsAsRgb) {
    for (const auto& [stored, adobe, name] :
         {std::tuple{JCS_CMYK, true, "Adobe CMYK"}, std::tuple{JCS_YCCK, true, "Adobe YCCK"},
          std::tuple{JCS_CMYK, false, "plain CMYK"}}) {
        const Bitmap bitmap = decodeImage(writeInks(stored, adobe));
        ASSERT_EQ(bitmap.width, 8 * std::ssize(kSwatches)) << name;
        ASSERT_FALSE(bitmap.hasAlpha) << name;
        for (size_t swatch = 0; swatch < kSwatches.size(); ++swatch) {
            // Row 4, and column 4 within the block, keep away from the edges, where compression
            // errors are greatest. For swatch 1 the offset is (4 * 40 + 12) * 3 = 516.
            const uint8_t* pixel = &bitmap.pixels[(4 * bitmap.width + 8 * swatch + 4) * 3];
            for (int channel = 0; channel < 3; ++channel) {
                // The margin covers both compression loss and rounding: half magenta under half
                // black gives 127 * 127 / 255, about 63, where the table says 64.
                EXPECT_NEAR(pixel[channel], kSwatches[swatch].second[channel], 6)
                    << name << ", swatch " << swatch << ", channel " << channel;
            }
        }
    }
}

}  // namespace
}  // namespace vantor2d
