/*
 * Decodes sound files held in memory to 16-bit stereo frames through libsndfile. A decoder reads
 * the bytes of its Sound in place, by way of Cursor's callbacks, so those bytes must neither move
 * nor change while it lives. Sound::open decodes one frame to find out whether the bytes can be
 * played, and getFrames runs a second decoder over a short sound to keep all of it.
 */
#include "engine/audio/Sound.h"

#include <sndfile.h>

#include <array>
#include <cstdio>
#include <string_view>

#include "engine/base/Geometry.h"

namespace vantor2d {
namespace {

// About six seconds, or 1 MiB.
constexpr int64_t kMostFramesKept = 1 << 18;
constexpr int kMostChannels = 8;
constexpr int kLowestSampleRate = 1000;
constexpr int kHighestSampleRate = 192000;

int16_t toSample(float value) {
    // Full scale does not fit: 1.0 gives 32768 and is held at 32767, while -1.0 gives exactly
    // -32768.
    return saturate<int16_t>(value * 32768);
}

}  // namespace

// libsndfile's view of bytes in memory.
struct SoundDecoder::Cursor {
    std::string_view bytes;
    sf_count_t position = 0;
    SNDFILE* file = nullptr;

    static sf_count_t getLength(void* self) { return std::ssize(static_cast<Cursor*>(self)->bytes); }
    static sf_count_t tell(void* self) { return static_cast<Cursor*>(self)->position; }

    static sf_count_t seek(sf_count_t offset, int whence, void* self) {
        const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? tell(self) : getLength(self);
        if (offset < -base) return -1;
        // A target past the end stops at the end: with 100 bytes and the position at 40, moving on
        // by 80 gives 40 + min(80, 60) = 100.
        return static_cast<Cursor*>(self)->position = base + std::min(offset, getLength(self) - base);
    }

    static sf_count_t read(void* room, sf_count_t count, void* self) {
        auto* cursor = static_cast<Cursor*>(self);
        // copy throws for a position beyond the size, which seek never sets; at the size itself it
        // copies nothing, and that 0 tells libsndfile of the end.
        const size_t copied = cursor->bytes.copy(static_cast<char*>(room), std::max<sf_count_t>(count, 0), tell(self));
        cursor->position += static_cast<sf_count_t>(copied);
        return static_cast<sf_count_t>(copied);
    }
};

SoundDecoder::SoundDecoder(const Sound& sound) : cursor_(new Cursor{sound.bytes_}) {
    SF_VIRTUAL_IO access{Cursor::getLength, Cursor::seek, Cursor::read, nullptr, Cursor::tell};
    SF_INFO info{};
    cursor_->file = sf_open_virtual(&access, SFM_READ, &info, cursor_.get());
    // A refused file leaves channels_ at 0, which makes read and rewind do nothing. The limit on
    // channels also keeps the block in read large enough.
    if (!cursor_->file || info.channels < 1 || info.channels > kMostChannels) return;
    if (info.samplerate < kLowestSampleRate || info.samplerate > kHighestSampleRate) return;
    channels_ = info.channels;
    sampleRate_ = info.samplerate;
    frameCount_ = info.frames;
}

SoundDecoder::~SoundDecoder() {
    // Has to come before the cursor is freed, because libsndfile still points to it.
    if (cursor_->file) sf_close(cursor_->file);
}

// Samples are read as floats because libsndfile's own conversion wraps round where a lossy file overshoots.
std::span<AudioFrame> SoundDecoder::read(std::span<AudioFrame> room) {
    constexpr size_t kBlockFrames = 1024;
    std::array<float, kBlockFrames * kMostChannels> block;
    size_t filled = 0;
    while (channels_ > 0 && filled < room.size()) {
        const auto wanted = static_cast<sf_count_t>(std::min(kBlockFrames, room.size() - filled));
        const sf_count_t count = sf_readf_float(cursor_->file, block.data(), wanted);
        if (count <= 0) break;
        for (sf_count_t i = 0; i < count; ++i) {
            const float* samples = &block[i * channels_];
            room[filled++] = {toSample(samples[0]), toSample(samples[channels_ > 1 ? 1 : 0])};
        }
    }
    return room.first(filled);
}

void SoundDecoder::rewind() {
    if (channels_ > 0) sf_seek(cursor_->file, 0, SEEK_SET);
}

std::shared_ptr<Sound> Sound::open(std::string bytes) {
    auto sound = std::make_shared<Sound>();
    sound->bytes_ = std::move(bytes);
    SoundDecoder decoder(*sound);
    sound->sampleRate_ = decoder.getSampleRate();
    AudioFrame first;
    return decoder.read({&first, 1}).empty() ? nullptr : sound;
}

std::span<const AudioFrame> Sound::getFrames() {
    std::call_once(decoded_, [this] {
        SoundDecoder decoder(*this);
        if (decoder.getFrameCount() < 1 || decoder.getFrameCount() > kMostFramesKept) return;
        // The extra frame shows whether the header told the truth; an MP3's count can be an estimate.
        std::vector<AudioFrame> room(decoder.getFrameCount() + 1);
        const size_t count = decoder.read(room).size();
        // A header that claims 1000 frames gets room for 1001. If all fill, the sound is longer
        // than claimed and frames_ stays empty; if 990 fill, those are kept.
        if (count == room.size()) return;
        room.resize(count);
        frames_ = std::move(room);
    });
    return frames_;
}

}  // namespace vantor2d
