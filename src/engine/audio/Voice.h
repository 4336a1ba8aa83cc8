#pragma once

#include <array>
#include <deque>
#include <memory>
#include <optional>

#include "engine/audio/Sound.h"

namespace vantor2d {

// One playing sound: an OpenAL source with its buffers. The mixer owns it and uses it on its own thread.
// A short sound lies whole in one buffer; a long one is decoded a little ahead into a ring of them.
class Voice {
public:
    Voice(std::shared_ptr<Sound> sound, bool loop, float volume);
    ~Voice();
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;

    void setLoop(bool loop);
    void setPaused(bool paused);

    // Keeps the source fed and playing. False once the sound is over.
    bool advance();

private:
    enum class Chunk : uint8_t { Continues, StartsRepeat };

    bool advanceStream();
    bool queueChunk();
    void upload(unsigned buffer, std::span<const AudioFrame> frames) const;

    std::shared_ptr<Sound> sound_;
    std::optional<SoundDecoder> stream_;
    unsigned source_ = 0;
    std::array<unsigned, 8> buffers_{};
    std::deque<Chunk> queued_;
    size_t chunkCount_ = 0;
    bool loop_ = false;
    bool paused_ = false;
};

}  // namespace vantor2d
