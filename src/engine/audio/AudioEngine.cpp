/*
 * Keeps the records of playbacks, preloads and cached sounds, and leaves the mixing to the mixer
 * and background loading to a worker. Those two report back by posting to the frame thread, so the
 * maps are used there alone and need no lock. A report counts only while its record is still in
 * the map: stopping a sound or ending the engine removes the record, and a report that arrives
 * later does nothing.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <limits>

#include "engine/audio/Mixer.h"
#include "engine/base/Log.h"
#include "engine/base/Shutdown.h"
#include "engine/platform/FileUtils.h"

namespace vantor2d {
namespace {

// Empty for a missing file, which is reported once, by the caller.
std::string resolve(const std::string& path) {
    const FileUtils& files = FileUtils::getInstance();
    return files.isFileExist(path) ? files.fullPathForFilename(path) : "";
}

std::shared_ptr<Sound> load(const std::string& fullPath) {
    auto bytes = FileUtils::getInstance().readFile(fullPath);
    return bytes ? Sound::open(std::move(*bytes)) : nullptr;
}

void logUnusable(const std::string& path) {
    log("The sound file \"%s\" is missing or cannot be decoded", path.c_str());
}

}  // namespace

void setAudioOutput(AudioOutput output) {
    AudioEngine::getInstance().output_ = output;
}

void pullAudio(std::span<float> samples) {
    // The buffer is silent even if no sound has been played yet or the mixer leaves it alone.
    std::ranges::fill(samples, 0.0f);
    if (const auto& mixer = AudioEngine::getInstance().mixer_) mixer->pull(samples);
}

AudioEngine& AudioEngine::getInstance() {
    return immortal<AudioEngine>();
}

AudioEngine::AudioEngine() {
    atShutdown([this] { end(); });
}

AudioEngine::~AudioEngine() = default;

int AudioEngine::play2d(const std::string& path, bool loop, float volume) {
    if (playbacks_.size() >= kMostVoices) {
        log("The sound file \"%s\" is not played: %zu sounds are playing already", path.c_str(), kMostVoices);
        return kInvalidId;
    }
    const std::string fullPath = resolve(path);
    std::shared_ptr<Sound> sound = findCached(fullPath);
    if (!sound) sound = load(fullPath);
    if (!sound) {
        logUnusable(path);
        return kInvalidId;
    }
    // The key is the full path, so different spellings that resolve to one file share a sound.
    cache_[fullPath] = sound;

    if (!mixer_) {
        // The mixer may report from its own thread, so the report is posted and not handled on the
        // spot.
        mixer_ =
            std::make_unique<Mixer>(output_, [this](int id) { postToFrameThread([=, this] { finishPlayback(id); }); });
    }
    // After the largest int the count goes back to 1, without overflowing or meeting kInvalidId.
    lastId_ = lastId_ % std::numeric_limits<int>::max() + 1;
    playbacks_[lastId_] = {path};
    // The comparison is false for NaN too, which therefore plays at 0.
    mixer_->play(lastId_, std::move(sound), loop, volume > 0 ? std::min(volume, 1.0f) : 0);
    return lastId_;
}

void AudioEngine::setLoop(int id, bool loop) {
    // A record exists only while there is a mixer, so finding the id also shows that mixer_ is not
    // null.
    if (playbacks_.contains(id)) mixer_->setLoop(id, loop);
}

void AudioEngine::setFinishCallback(int id, FinishCallback callback) {
    if (const auto found = playbacks_.find(id); found != playbacks_.end())
        found->second.onFinished = std::move(callback);
}

void AudioEngine::pause(int id) {
    if (playbacks_.contains(id)) mixer_->setPaused(id, true);
}

void AudioEngine::resume(int id) {
    if (playbacks_.contains(id)) mixer_->setPaused(id, false);
}

void AudioEngine::stop(int id) {
    if (playbacks_.erase(id) > 0) mixer_->stop(id);
}

void AudioEngine::pauseAll() {
    for (const auto& [id, playback] : playbacks_) pause(id);
}

void AudioEngine::resumeAll() {
    for (const auto& [id, playback] : playbacks_) resume(id);
}

// Each stop erases a record, so the loop takes the first one afresh instead of holding an
// iterator.
void AudioEngine::stopAll() {
    while (!playbacks_.empty()) stop(playbacks_.begin()->first);
}

void AudioEngine::preload(const std::string& path, PreloadCallback callback) {
    const std::string fullPath = resolve(path);
    const uint64_t ticket = ++lastTicket_;
    preloads_[ticket] = {path, fullPath, std::move(callback)};
    // The cache is searched here, on the frame thread, before the job goes to the worker.
    loader_.submit([=, this, cached = findCached(fullPath)] {
        const std::shared_ptr<Sound> sound = cached ? cached : load(fullPath);
        if (sound) sound->getFrames();
        postToFrameThread([=, this] { finishPreload(ticket, sound); });
    });
}

void AudioEngine::uncache(const std::string& path) {
    // An absolute path is not checked for existence, so a file deleted since can still be
    // uncached.
    const std::string fullPath = FileUtils::isAbsolutePath(path) ? path : resolve(path);
    cache_.erase(fullPath);
    for (auto& [ticket, preload] : preloads_) {
        // Otherwise a load under way would put the file back into the cache when it finishes.
        if (preload.cacheKey == fullPath) preload.cacheKey.clear();
    }
}

void AudioEngine::uncacheAll() {
    cache_.clear();
    for (auto& [ticket, preload] : preloads_) preload.cacheKey.clear();
}

void AudioEngine::end() {
    // The worker and the mixer go first, as their jobs use this object. The id and ticket counters
    // run on, so a report still queued does not match the next sound.
    loader_.stop();
    mixer_.reset();
    playbacks_.clear();
    preloads_.clear();
    cache_.clear();
}

std::shared_ptr<Sound> AudioEngine::findCached(const std::string& fullPath) const {
    const auto found = cache_.find(fullPath);
    return found == cache_.end() ? nullptr : found->second;
}

void AudioEngine::finishPlayback(int id) {
    // The record is out of the map before the callback runs, so the callback may play or stop
    // sounds freely.
    const auto entry = playbacks_.extract(id);
    if (entry && entry.mapped().onFinished) entry.mapped().onFinished(id, entry.mapped().path);
}

void AudioEngine::finishPreload(uint64_t ticket, const std::shared_ptr<Sound>& sound) {
    const auto entry = preloads_.extract(ticket);
    if (!entry) return;
    const Preload& preload = entry.mapped();
    if (!sound) {
        logUnusable(preload.path);
    } else if (!preload.cacheKey.empty()) {
        cache_[preload.cacheKey] = sound;
    }
    // A file uncached during its load is not stored, but still counts as a success.
    if (preload.callback) preload.callback(sound != nullptr);
}

}  // namespace vantor2d
