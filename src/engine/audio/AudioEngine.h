#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioOutput.h"
#include "engine/base/Worker.h"

namespace vantor2d {

class Mixer;
class Sound;

// Plays sound files, each playback under an audio id of its own. Process-wide, for the frame thread, where its
// callbacks arrive too. An id that is not playing or paused is ignored everywhere.
class AudioEngine {
public:
    static constexpr int kInvalidId = -1;
    static constexpr size_t kMostVoices = 64;

    using FinishCallback = std::function<void(int id, const std::string& path)>;
    using PreloadCallback = std::function<void(bool succeeded)>;

    static AudioEngine& getInstance();
    AudioEngine();
    ~AudioEngine();

    // Ids count up from 1. The volume runs from 0 to 1.
    int play2d(const std::string& path, bool loop = false, float volume = 1);
    void setLoop(int id, bool loop);
    // For a sound that plays to its end; one that is stopped reports nothing.
    void setFinishCallback(int id, FinishCallback callback);

    void pause(int id);
    void resume(int id);
    void stop(int id);
    void pauseAll();
    void resumeAll();
    void stopAll();

    // Reads and decodes a file in the background. The callback comes in a later frame, also for a cached file.
    void preload(const std::string& path, PreloadCallback callback = {});
    // Sounds that are playing play on.
    void uncache(const std::string& path);
    void uncacheAll();

    // Stops everything and gives up the cache, the threads and the device. The next sound starts them again.
    void end();

private:
    friend void setAudioOutput(AudioOutput output);
    friend void pullAudio(std::span<float> samples);

    struct Playback {
        std::string path;
        FinishCallback onFinished;
    };

    struct Preload {
        std::string path;
        // Emptied when the file is uncached while it loads.
        std::string cacheKey;
        PreloadCallback callback;
    };

    std::shared_ptr<Sound> findCached(const std::string& fullPath) const;
    void finishPlayback(int id);
    void finishPreload(uint64_t ticket, const std::shared_ptr<Sound>& sound);

    AudioOutput output_ = AudioOutput::Device;
    std::unique_ptr<Mixer> mixer_;
    std::map<int, Playback> playbacks_;
    int lastId_ = 0;

    std::map<std::string, std::shared_ptr<Sound>> cache_;
    std::map<uint64_t, Preload> preloads_;
    uint64_t lastTicket_ = 0;
    Worker loader_;
};

}  // namespace vantor2d
