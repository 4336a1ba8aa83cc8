#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace vantor2d {

// One sample for each ear. All sound is decoded to this: mono is doubled, channels past the second are dropped.
struct AudioFrame {
    int16_t left = 0;
    int16_t right = 0;
};

// The contents of an MP3, Ogg or WAV file, shared by the cache and the voices that play it, on any thread.
class Sound {
public:
    // Null when the bytes are not a sound of at least one frame.
    static std::shared_ptr<Sound> open(std::string bytes);

    int getSampleRate() const { return sampleRate_; }

    // The whole of a short sound, decoded by the first call. Empty for a long one, which has to be streamed.
    std::span<const AudioFrame> getFrames();

private:
    friend class SoundDecoder;

    std::string bytes_;
    int sampleRate_ = 0;
    std::once_flag decoded_;
    std::vector<AudioFrame> frames_;
};

// Reads a sound from start to end. The sound must outlive it.
class SoundDecoder {
public:
    explicit SoundDecoder(const Sound& sound);
    ~SoundDecoder();
    SoundDecoder(const SoundDecoder&) = delete;
    SoundDecoder& operator=(const SoundDecoder&) = delete;

    // 0 when the sound cannot be decoded.
    int getSampleRate() const { return sampleRate_; }
    // What the file's header claims.
    int64_t getFrameCount() const { return frameCount_; }

    // Answers the part of the room that was filled: less than all of it only at the end of the sound.
    std::span<AudioFrame> read(std::span<AudioFrame> room);
    void rewind();

private:
    struct Cursor;

    std::unique_ptr<Cursor> cursor_;
    int channels_ = 0;
    int sampleRate_ = 0;
    int64_t frameCount_ = 0;
};

}  // namespace vantor2d
