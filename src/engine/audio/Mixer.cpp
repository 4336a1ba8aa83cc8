/*
 * Carries out the frame thread's orders and keeps the voices fed. Each call queues a closure under
 * the mutex; serve takes the whole queue, runs it, then advances every voice and drops those that
 * have ended. With Pulled output this happens inside pull, otherwise on the mixer's own thread,
 * which sleeps until an order comes or a tick is due. While that thread runs, it alone uses the
 * voices and the device, so the mutex guards just the queue.
 */
#include "engine/audio/Mixer.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

#include "engine/base/Log.h"

namespace vantor2d {
namespace {

using Clock = std::chrono::steady_clock;

// Voices are served once a tick.
constexpr auto kTick = std::chrono::milliseconds(10);
// Two channels for a hundredth of a second: 2 * 44100 / 100 = 882 samples.
constexpr size_t kTickSamples = 2 * kPulledSampleRate / 100;

}  // namespace

// The current OpenAL context: on the system's device, or on a loopback device that mixes only when asked.
class Mixer::Device {
public:
    explicit Device(AudioOutput output) {
        if (output == AudioOutput::Device) {
            if (open(alcOpenDevice(nullptr), {})) return;
            log("There is no sound device: the game runs on in silence");
        }
        loopback_ =
            open(alcLoopbackOpenDeviceSOFT(nullptr), {ALC_FREQUENCY, kPulledSampleRate, ALC_FORMAT_CHANNELS_SOFT,
                                                      ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT});
    }

    ~Device() {
        if (!context_) return;
        ALCdevice* device = alcGetContextsDevice(context_);
        // OpenAL wants a context released before it is destroyed, and a device's contexts
        // destroyed before it is closed.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device);
    }

    void mix(std::span<float> samples) {
        if (!loopback_) return;
        // OpenAL counts a left and right pair as one, so 882 samples are 441 here.
        alcRenderSamplesSOFT(alcGetContextsDevice(context_), samples.data(), static_cast<ALCsizei>(samples.size() / 2));
    }

private:
    bool open(ALCdevice* device, std::vector<ALCint> attributes) {
        if (!device) return false;
        // No effects are used, and the room for them would take megabytes.
        attributes.insert(attributes.end(), {ALC_MAX_AUXILIARY_SENDS, 0, 0});
        context_ = alcCreateContext(device, attributes.data());
        if (context_) {
            alcMakeContextCurrent(context_);
        } else {
            alcCloseDevice(device);
        }
        return context_ != nullptr;
    }

    ALCcontext* context_ = nullptr;
    bool loopback_ = false;
};

Mixer::Mixer(AudioOutput output, std::function<void(int id)> onFinished)
    : output_(output), onFinished_(std::move(onFinished)) {
    if (output == AudioOutput::Pulled) {
        device_ = std::make_unique<Device>(output);
    } else {
        thread_ = std::jthread([this](const std::stop_token& stop) { run(stop); });
    }
}

// Members go in reverse order of declaration: thread_ is stopped and joined first, then the voices
// go, and the device last.
Mixer::~Mixer() = default;

void Mixer::play(int id, std::shared_ptr<Sound> sound, bool loop, float volume) {
    submit([=, this, sound = std::move(sound)] { voices_.try_emplace(id, sound, loop, volume); });
}

void Mixer::setLoop(int id, bool loop) {
    submit([=, this] {
        // The voice may have played to its end before the order is served.
        if (const auto voice = voices_.find(id); voice != voices_.end()) voice->second.setLoop(loop);
    });
}

void Mixer::setPaused(int id, bool paused) {
    submit([=, this] {
        if (const auto voice = voices_.find(id); voice != voices_.end()) voice->second.setPaused(paused);
    });
}

void Mixer::stop(int id) {
    submit([=, this] { voices_.erase(id); });
}

void Mixer::pull(std::span<float> samples) {
    if (output_ != AudioOutput::Pulled) return;
    // Orders given since the last pull take effect before anything is mixed.
    serve();
    for (size_t start = 0; start < samples.size(); start += kTickSamples) {
        // A request for 2048 samples is mixed as 882, 882 and 284, with the voices served after
        // each piece.
        device_->mix(samples.subspan(start, std::min(kTickSamples, samples.size() - start)));
        serve();
    }
}

void Mixer::submit(Order order) {
    const std::lock_guard lock(mutex_);
    orders_.push_back(std::move(order));
    wake_.notify_one();
}

void Mixer::run(const std::stop_token& stop) {
    device_ = std::make_unique<Device>(output_);
    const auto hasOrders = [this] { return !orders_.empty(); };
    std::array<float, kTickSamples> unheard;
    auto nextTick = Clock::now() + kTick;
    while (!stop.stop_requested()) {
        serve();
        std::unique_lock lock(mutex_);
        if (voices_.empty()) {
            wake_.wait(lock, stop, hasOrders);
            // The schedule starts afresh after the sleep, or the loop would race through all the
            // ticks missed meanwhile.
            nextTick = Clock::now() + kTick;
        } else if (!wake_.wait_until(lock, stop, nextTick, hasOrders)) {
            lock.unlock();
            device_->mix(unheard);
            // Adding to the planned time, not to the present one, keeps small delays from building
            // up.
            nextTick += kTick;
        }
    }
}

void Mixer::serve() {
    std::unique_lock lock(mutex_);
    // The orders are taken under the lock but run without it, so submit never waits for them.
    const std::vector<Order> orders = std::exchange(orders_, {});
    lock.unlock();
    for (const Order& order : orders) order();

    for (auto voice = voices_.begin(); voice != voices_.end();) {
        if (voice->second.advance()) {
            ++voice;
        } else {
            // The report needs the id, so it comes before the erase.
            onFinished_(voice->first);
            voice = voices_.erase(voice);
        }
    }
}

}  // namespace vantor2d
