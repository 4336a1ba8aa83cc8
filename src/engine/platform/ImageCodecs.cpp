/*
 * Decodes PNG and JPEG bytes into bitmaps and encodes bitmaps back, and passes texture archives on
 * to their own decoder. libpng reports errors by return value and libjpeg by callback; two
 * wrappers turn both into exceptions and release the library's state when they go out of scope. A
 * libjpeg error leaves by longjmp, so bitmaps and buffers are created between the guarded steps
 * and not inside them.
 */
#include "engine/platform/ImageCodecs.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <vector>

// These need <cstdio> before them.
#include <jerror.h>
#include <jpeglib.h>

#include "engine/platform/TextureArchive.h"

namespace vantor2d {
namespace {

constexpr int kJpegQuality = 90;
// A progressive file of endless tiny scans would take minutes to decode.
constexpr int kMaxJpegScans = 500;

// libpng rejects a png_image without its version, so that is set before any call. The struct owns
// a read in progress, which the destructor ends when something throws halfway; a copy would free
// it twice.
struct Png : png_image {
    Png() : png_image{.version = PNG_IMAGE_VERSION} {}
    Png(const Png&) = delete;
    ~Png() { png_image_free(this); }

    void check(int succeeded) const {
        if (!succeeded) throw std::runtime_error(message);
    }
};

Bitmap decodePng(std::string_view bytes) {
    Png png;
    png.check(png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()));
    Bitmap bitmap = Bitmap::allocate(png.width, png.height, (png.format & PNG_FORMAT_FLAG_ALPHA) != 0);
    // Asks libpng to convert palette, grey and 16-bit files to the 8-bit layout that was just
    // allocated.
    png.format = bitmap.hasAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    // Without this flag, 16-bit files that carry no gamma information would be taken as linear and
    // come out too bright.
    png.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    // A row stride of 0 means tightly packed rows. No background colour is needed, because alpha
    // is kept whenever the file has it.
    png.check(png_image_finish_read(&png, nullptr, bitmap.pixels.data(), 0, nullptr));
    return bitmap;
}

// A libjpeg compressor or decompressor whose errors become exceptions.
template <class Codec>
class Jpeg {
public:
    Jpeg() {
        // The defaults go in first, since they would overwrite the two handlers set below.
        // libjpeg's create calls clear the codec but keep err and client_data.
        codec.err = jpeg_std_error(&errors_);
        codec.client_data = &escape_;
        errors_.error_exit = fail;
        // libjpeg would only warn of missing pixels, and paint them grey.
        errors_.emit_message = [](j_common_ptr common, int level) {
            const int code = common->err->msg_code;
            // Warnings about damaged data have a negative level, trace messages 0 or more. The
            // other warnings are dropped and decoding goes on.
            if (level < 0 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER || code == JWRN_HUFF_BAD_CODE)) {
                fail(common);
            }
        };
    }
    Jpeg(const Jpeg&) = delete;
    ~Jpeg() { jpeg_destroy(common()); }

    // An error leaves the steps by longjmp, so they must hold nothing that has a destructor.
    template <class Steps>
    void run(const Steps& steps) {
        // Each run sets the jump target anew, and it is valid only until that run returns. The
        // exception is thrown from here, after the jump, so it never has to unwind through
        // libjpeg's C frames.
        if (setjmp(escape_) != 0) {
            char message[JMSG_LENGTH_MAX];
            errors_.format_message(common(), message);
            throw std::runtime_error(message);
        }
        steps();
    }

    [[noreturn]] static void fail(j_common_ptr common) {
        std::longjmp(*static_cast<std::jmp_buf*>(common->client_data), 1);
    }

    // Zeroed, because jpeg_destroy skips a codec whose memory manager is null. The destructor may
    // thus run even if the create call never did.
    Codec codec{};

private:
    j_common_ptr common() { return reinterpret_cast<j_common_ptr>(&codec); }

    jpeg_error_mgr errors_{};
    std::jmp_buf escape_{};
};

// Adobe's programs store each ink inverted, 255 for none, and say so with their marker; other writers store the ink.
void inksToRgb(const JSAMPLE* inks, JSAMPLE* rgb, JDIMENSION width, bool inverted) {
    for (JDIMENSION x = 0; x < width; ++x, inks += 4, rgb += 3) {
        // Gives how much light an ink lets through, 255 for no ink. Plain cyan ink 55 gives 200
        // and black ink 155 gives 100, so red becomes (200 * 100 + 127) / 255 = 78; the 127 rounds
        // to the nearest value.
        const auto clear = [&](int channel) { return inverted ? inks[channel] : 255 - inks[channel]; };
        const int black = clear(3);
        for (int channel = 0; channel < 3; ++channel) {
            rgb[channel] = static_cast<JSAMPLE>((clear(channel) * black + 127) / 255);
        }
    }
}

Bitmap decodeJpeg(std::string_view bytes) {
    using Decoder = Jpeg<jpeg_decompress_struct>;
    // libjpeg calls this while it works. ERREXIT ends in fail, so scan 501 stops the decoding with
    // an exception. It is declared before the decoder, which keeps a pointer to it.
    jpeg_progress_mgr scanLimit{.progress_monitor = [](j_common_ptr common) {
        if (reinterpret_cast<j_decompress_ptr>(common)->input_scan_number > kMaxJpegScans) {
            ERREXIT(common, JERR_NOTIMPL);
        }
    }};
    Decoder jpeg;
    jpeg_decompress_struct* codec = &jpeg.codec;
    jpeg.run([&] {
        jpeg_create_decompress(codec);
        jpeg_mem_src(codec, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        jpeg_read_header(codec, TRUE);
    });
    // The first steps end once the header has given the size, so that the bitmap is built outside
    // them.
    Bitmap bitmap = Bitmap::allocate(codec->image_width, codec->image_height, false);
    // libjpeg turns YCCK into CMYK but neither into RGB. Its row lives outside the steps, which may longjmp.
    const bool inks = codec->jpeg_color_space == JCS_CMYK || codec->jpeg_color_space == JCS_YCCK;
    std::vector<JSAMPLE> inkRow(inks ? size_t{codec->image_width} * 4 : 0);
    jpeg.run([&] {
        // Set after the create call, which would clear it, and before jpeg_start_decompress, which
        // already reads all the scans of a progressive file.
        codec->progress = &scanLimit;
        codec->out_color_space = inks ? JCS_CMYK : JCS_RGB;
        jpeg_start_decompress(codec);
        while (codec->output_scanline < codec->output_height) {
            JSAMPROW row = &bitmap.pixels[codec->output_scanline * bitmap.getRowBytes()];
            if (!inks) {
                jpeg_read_scanlines(codec, &row, 1);
                continue;
            }
            JSAMPROW source = inkRow.data();
            jpeg_read_scanlines(codec, &source, 1);
            inksToRgb(source, row, codec->output_width, codec->saw_Adobe_marker != 0);
        }
    });
    return bitmap;
}

// This only picks a decoder: the first bytes promise nothing about the rest, which the decoder has
// to check.
Bitmap decodeAnyFormat(std::string_view bytes) {
    if (bytes.starts_with("\x89PNG")) return decodePng(bytes);
    if (bytes.starts_with("\xff\xd8")) return decodeJpeg(bytes);
    if (isTextureArchive(bytes)) return decodeTextureArchive(bytes);
    throw std::runtime_error("it is no PNG, JPEG or texture archive");
}

}  // namespace

Bitmap decodeImage(std::string_view bytes) {
    Bitmap bitmap = decodeAnyFormat(bytes);
    bitmap.premultiply();
    return bitmap;
}

std::string encodePng(const Bitmap& straight) {
    Png png;
    png.width = straight.width;
    png.height = straight.height;
    png.format = straight.hasAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    // An upper bound for the encoded size, so one write is enough. The call takes size as the
    // capacity and changes it to the bytes written, to which the string is then cut.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
    std::string bytes(size, '\0');
    png.check(png_image_write_to_memory(&png, bytes.data(), &size, 0, straight.pixels.data(), 0, nullptr));
    bytes.resize(size);
    return bytes;
}

// The bitmap must have no alpha, since three bytes per pixel are assumed below.
std::string encodeJpeg(const Bitmap& rgb) {
    // A memory stream owns its buffer at all times, which jpeg_mem_dest does not after an error.
    struct Output {
        ~Output() {
            // Closing comes before freeing, because fclose may still flush into the buffer and
            // move it.
            if (stream) std::fclose(stream);
            std::free(data);
        }
        char* data = nullptr;
        size_t size = 0;
        // Must stay below data and size: their initialisers would otherwise wipe what
        // open_memstream stored.
        FILE* stream = open_memstream(&data, &size);
    } output;
    if (!output.stream) throw std::bad_alloc();

    Jpeg<jpeg_compress_struct> jpeg;
    jpeg_compress_struct* codec = &jpeg.codec;
    jpeg.run([&] {
        jpeg_create_compress(codec);
        jpeg_stdio_dest(codec, output.stream);
        codec->image_width = rgb.width;
        codec->image_height = rgb.height;
        codec->input_components = 3;
        codec->in_color_space = JCS_RGB;
        // The defaults depend on in_color_space and reset the quality, so this call stands between
        // the two.
        jpeg_set_defaults(codec);
        jpeg_set_quality(codec, kJpegQuality, TRUE);
        jpeg_start_compress(codec, TRUE);
        while (codec->next_scanline < codec->image_height) {
            auto* row = const_cast<JSAMPLE*>(&rgb.pixels[codec->next_scanline * rgb.getRowBytes()]);
            jpeg_write_scanlines(codec, &row, 1);
        }
        // Finishing also flushes the stream, which brings output.data and output.size up to date
        // for the return.
        jpeg_finish_compress(codec);
    });
    return {output.data, output.size};
}

}  // namespace vantor2d
