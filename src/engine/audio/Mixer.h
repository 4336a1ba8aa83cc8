#pragma once

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/Voice.h"

namespace vantor2d {

// The output device and its voices, owned by the audio engine. The frame thread only queues orders; opening the device
// and decoding happen on the mixer's thread (with Pulled output, in pull).
class Mixer {
public:
    // onFinished is called on the mixer's thread, with the id of each voice that has played to its end.
    Mixer(AudioOutput output, std::function<void(int id)> onFinished);
    ~Mixer();

    void play(int id, std::shared_ptr<Sound> sound, bool loop, float volume);
    void setLoop(int id, bool loop);
    void setPaused(int id, bool paused);
    void stop(int id);

    void pull(std::span<float> samples);

private:
    class Device;
    using Order = std::function<void()>;

    void submit(Order order);
    void run(const std::stop_token& stop);
    void serve();

    const AudioOutput output_;
    const std::function<void(int id)> onFinished_;
    std::unique_ptr<Device> device_;
    std::map<int, Voice> voices_;

    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::vector<Order> orders_;
    std::jthread thread_;
};

}  // namespace vantor2d
