/*
 * Feeds one OpenAL source, from a single buffer or from a stream, as the answer of
 * Sound::getFrames decides in the constructor. Nothing sounds until the first advance, and the
 * owner has to keep calling it: it starts and resumes the source, refills the queue of a stream
 * and reports the end.
 */
#include "engine/audio/Voice.h"

#include <AL/al.h>
#include <AL/alext.h>

namespace vantor2d {
namespace {

constexpr size_t kChunkFrames = 4096;

ALint readSource(ALuint source, ALenum property) {
    ALint value = 0;
    alGetSourcei(source, property, &value);
    return value;
}

}  // namespace

Voice::Voice(std::shared_ptr<Sound> sound, bool loop, float volume) : sound_(std::move(sound)) {
    alGenSources(1, &source_);
    alGenBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
    alSourcei(source_, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    alSourcef(source_, AL_GAIN, volume);
    if (const auto frames = sound_->getFrames(); frames.empty()) {
        stream_.emplace(*sound_);
    } else {
        upload(buffers_[0], frames);
        alSourceQueueBuffers(source_, 1, buffers_.data());
    }
    setLoop(loop);
}

Voice::~Voice() {
    // The source goes first, since OpenAL refuses to delete a buffer that a source still holds.
    alDeleteSources(1, &source_);
    alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
}

void Voice::setLoop(bool loop) {
    loop_ = loop;
    // On a stream AL_LOOPING would repeat the queued buffers instead of the sound, so there
    // queueChunk does the repeating, guided by loop_.
    if (!stream_) alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void Voice::setPaused(bool paused) {
    paused_ = paused;
    // Resuming is left to the next advance, which finds the source not playing and starts it.
    if (paused) alSourcePause(source_);
}

bool Voice::advance() {
    if (paused_) return true;
    if (stream_) return advanceStream();
    const ALint state = readSource(source_, AL_SOURCE_STATE);
    if (state == AL_INITIAL || state == AL_PAUSED) alSourcePlay(source_);
    return state != AL_STOPPED && alIsSource(source_);
}

bool Voice::advanceStream() {
    // The state is read first: a source that runs dry during this call must not be started on its old buffers.
    const bool wasPlaying = readSource(source_, AL_SOURCE_STATE) == AL_PLAYING;
    for (ALint done = readSource(source_, AL_BUFFERS_PROCESSED); done > 0 && !queued_.empty(); --done) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source_, 1, &buffer);
        queued_.pop_front();
        // Looping may have been switched off after the next repeat was queued.
        if (!loop_ && !queued_.empty() && queued_.front() == Chunk::StartsRepeat) return false;
    }
    while (queued_.size() < buffers_.size() && queueChunk()) {
    }
    if (queued_.empty()) return false;
    if (!wasPlaying) alSourcePlay(source_);
    return alIsSource(source_);
}

bool Voice::queueChunk() {
    std::array<AudioFrame, kChunkFrames> room;
    auto frames = stream_->read(room);
    // A sound of 10000 frames goes out as 4096, 4096 and 1808; only the empty read after them
    // rewinds.
    const bool repeats = frames.empty() && loop_;
    if (repeats) {
        stream_->rewind();
        frames = stream_->read(room);
    }
    if (frames.empty()) return false;

    // Chunk 10, counted from 0, takes buffer 2, which chunk 2 had. At most seven chunks are queued
    // at this point, so that one has already been unqueued.
    const ALuint buffer = buffers_[chunkCount_++ % buffers_.size()];
    upload(buffer, frames);
    alSourceQueueBuffers(source_, 1, &buffer);
    queued_.push_back(repeats ? Chunk::StartsRepeat : Chunk::Continues);
    return true;
}

void Voice::upload(unsigned buffer, std::span<const AudioFrame> frames) const {
    alBufferData(buffer, AL_FORMAT_STEREO16, frames.data(), static_cast<ALsizei>(frames.size_bytes()),
                 sound_->getSampleRate());
}

}  // namespace vantor2d
