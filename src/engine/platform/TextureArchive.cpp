/*
 * Decodes a texture archive into a Bitmap: a 24-byte header, then a zlib stream, encrypted or not,
 * that holds a PVR version 3 texture. decodeTextureArchive checks the header, decrypts a copy of
 * the rest if the flag asks for it, and gives readPvr an Inflater to pull from. The stream can
 * only be read forwards, so header, metadata and pixels must be taken in that order. The key lives
 * in process-wide words, which have to be set before an encrypted archive is decoded.
 */
#include "engine/platform/TextureArchive.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <array>
#include <atomic>
#include <bit>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

namespace vantor2d {
namespace {

static_assert(std::endian::native == std::endian::little, "the headers are read as they lie in the file");

constexpr std::string_view kMagic = "KTA1";
constexpr uint32_t kEncrypted = 1;

struct ArchiveHeader {
    char magic[4];
    uint32_t flags;
    unsigned char counter[16];
};

struct PvrHeader {
    char magic[4];
    uint32_t flags;
    char pixelFormat[8];
    uint32_t colorSpace, channelType, height, width, depth, surfaces, faces, mipLevels, metadataSize;
};
// Both structs are filled byte for byte, so they must have no padding. The pixel format is a char
// array for that reason: a uint64_t with 8-byte alignment would round the 52 bytes up to 56.
static_assert(sizeof(ArchiveHeader) == 24 && sizeof(PvrHeader) == 52);

constexpr uint32_t kPvrPremultiplied = 2;
constexpr uint32_t kMaxMetadataSize = 1 << 16;
constexpr std::string_view kPvrRgba8888("rgba\x08\x08\x08\x08", 8);
// The name contains zero bytes, so the length is given; a view made from the literal alone would
// end after "rgb".
constexpr std::string_view kPvrRgb888("rgb\0\x08\x08\x08\0", 8);

// Atomic word by word, so setting and reading on different threads is no data race. The key is
// complete only once all its parts are set.
std::array<std::atomic<uint32_t>, 4> keyWords;

void require(bool condition, const char* fault) {
    if (!condition) throw std::runtime_error(fault);
}

std::string decrypt(std::string_view bytes, const unsigned char* counter) {
    unsigned char key[16];
    // The highest byte of each word comes first: 0x01020304 as word 0 gives the key bytes 1, 2, 3,
    // 4. Byte 5 is word 1 shifted right by 16.
    for (size_t i = 0; i < sizeof key; ++i) key[i] = static_cast<unsigned char>(keyWords[i / 4] >> (24 - 8 * (i % 4)));
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> cipher(EVP_CIPHER_CTX_new(),
                                                                                 EVP_CIPHER_CTX_free);
    std::string plain(bytes);
    auto* data = reinterpret_cast<unsigned char*>(plain.data());
    int size = static_cast<int>(plain.size());
    // Counter mode keeps the length and needs no padding, so it can run in place and without a
    // final call. It also cannot notice a wrong key: that shows only when the Inflater meets bytes
    // that are no zlib stream.
    require(cipher && EVP_DecryptInit_ex(cipher.get(), EVP_aes_128_ctr(), nullptr, key, counter) == 1 &&
                EVP_DecryptUpdate(cipher.get(), data, &size, data, size) == 1,
            "the cipher failed");
    return plain;
}

// Inflates piece by piece, so that sizes are checked before memory is spent on them.
class Inflater {
public:
    // Keeps a pointer into the bytes, which must outlive this object.
    Inflater(std::string_view bytes, const char* fault) : fault_(fault) {
        stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
        stream_.avail_in = static_cast<uInt>(bytes.size());
        if (inflateInit(&stream_) != Z_OK) throw std::bad_alloc();
    }
    // A copy would share zlib's internal state and release it twice.
    Inflater(const Inflater&) = delete;
    ~Inflater() { inflateEnd(&stream_); }

    void read(void* out, size_t size) {
        // With no room for output zlib reports an error, yet empty metadata is valid.
        if (size == 0) return;
        const int status = inflateInto(out, size);
        // The end of the stream is fine here if it comes just as the output is full. Output left
        // unfilled means that the data ran out early.
        require((status == Z_OK || status == Z_STREAM_END) && stream_.avail_out == 0, fault_);
    }

    // Reaching the end makes zlib verify its checksum.
    void finish() {
        // Offers one spare byte that must stay unused: the stream has to end exactly after the
        // pixels, and surplus data fills the byte and fails.
        char extra = 0;
        require(inflateInto(&extra, 1) == Z_STREAM_END && stream_.avail_out == 1, fault_);
    }

private:
    int inflateInto(void* out, size_t size) {
        stream_.next_out = static_cast<Bytef*>(out);
        stream_.avail_out = static_cast<uInt>(size);
        return inflate(&stream_, Z_NO_FLUSH);
    }

    z_stream stream_{};
    const char* fault_;
};

Bitmap readPvr(Inflater&& input) {
    PvrHeader header{};
    input.read(&header, sizeof header);
    require(std::memcmp(header.magic, "PVR\x03", 4) == 0, "the archive holds no PVR version 3 texture");
    const std::string_view format(header.pixelFormat, sizeof header.pixelFormat);
    require((format == kPvrRgba8888 || format == kPvrRgb888) && header.channelType == 0,
            "the texture is neither RGBA8888 nor RGB888");
    require(header.depth == 1 && header.surfaces == 1 && header.faces == 1 && header.mipLevels == 1 &&
                header.metadataSize <= kMaxMetadataSize,
            "the texture is not one flat picture");

    // The metadata is not used, but it must be read to bring the stream to the pixels.
    std::string metadata(header.metadataSize, '\0');
    input.read(metadata.data(), metadata.size());
    Bitmap bitmap = Bitmap::allocate(header.width, header.height, format == kPvrRgba8888);
    bitmap.premultiplied = bitmap.hasAlpha && (header.flags & kPvrPremultiplied) != 0;
    input.read(bitmap.pixels.data(), bitmap.pixels.size());
    input.finish();
    return bitmap;
}

}  // namespace

void ZipUtils::setPvrEncryptionKeyPart(int index, uint32_t value) {
    if (index < 0 || index >= std::ssize(keyWords)) throw std::out_of_range("the key has the parts 0 to 3");
    keyWords[index] = value;
}

void ZipUtils::setPvrEncryptionKey(uint32_t part0, uint32_t part1, uint32_t part2, uint32_t part3) {
    int index = 0;
    for (const uint32_t part : {part0, part1, part2, part3}) setPvrEncryptionKeyPart(index++, part);
}

bool isTextureArchive(std::string_view bytes) {
    return bytes.starts_with(kMagic);
}

Bitmap decodeTextureArchive(std::string_view bytes) {
    ArchiveHeader header{};
    // A file of exactly 24 bytes fails as well, since nothing would follow its header.
    require(isTextureArchive(bytes) && bytes.size() > sizeof header, "the archive is cut short");
    std::memcpy(&header, bytes.data(), sizeof header);
    bytes.remove_prefix(sizeof header);
    require(header.flags <= kEncrypted, "the archive has unknown flags");
    if (header.flags != kEncrypted) return readPvr(Inflater(bytes, "the archive is damaged"));
    // The decrypted text is a temporary that lives until the end of this full expression, thus
    // until readPvr has returned. Storing the Inflater in a variable first would leave it pointing
    // at freed memory.
    return readPvr(Inflater(decrypt(bytes, header.counter), "the key is wrong or the archive is damaged"));
}

}  // namespace vantor2d
