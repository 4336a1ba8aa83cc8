// The desktop's video player: FFmpeg decodes, SDL plays the sound, and the engine's frames keep the time.

#include <SDL.h>

#include "desktop/VideoDecoder.h"

namespace kestar {
namespace {

// How far ahead of the picture the sound is handed to the device.
constexpr double kSoundLead = 0.25;

// time_ changes only in advance, paced by the engine's frames, and in seekTo. The first advance
// after opening or seeking makes the decoder, so several seeks in a row open the video once.
class Video : public vantor2d::NativeVideo {
public:
    Video(std::string location, bool sound) : location_(std::move(location)) {
        if (sound && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            const SDL_AudioSpec format{.freq = VideoDecoder::kSampleRate,
                                       .format = AUDIO_S16SYS,
                                       .channels = VideoDecoder::kChannels,
                                       .samples = 1024};
            device_ = SDL_OpenAudioDevice(nullptr, 0, &format, nullptr, 0);
        }
        // SDL opens a device paused, so it has to be started here. Where none could be opened,
        // device_ stays 0 and the video plays without sound.
        Video::setPaused(false);
    }

    ~Video() override {
        if (device_) SDL_CloseAudioDevice(device_);
    }

    void setPaused(bool paused) override {
        if (device_) SDL_PauseAudioDevice(device_, paused);
    }

    void seekTo(double seconds) override {
        // Dropping the decoder stops and joins its thread and discards what it had ready. Sound
        // already queued at the device has to be cleared separately.
        decoder_.reset();
        if (device_) SDL_ClearQueuedAudio(device_);
        time_ = seconds;
    }

    Progress advance(float seconds) override {
        if (!decoder_) decoder_.emplace(location_, time_, device_ != 0);
        Progress progress;
        decoder_->take([&](VideoDecoder::Output& output) {
            // Time waits for a decoder that has fallen behind.
            time_ = std::max(time_, std::min(time_ + seconds, output.reached));
            // Of several pictures that are due, the last wins: at 1.00, with pictures at 0.92,
            // 0.96 and 1.04, the one at 0.96 is returned and the one at 1.04 stays queued.
            for (; !output.pictures.empty() && output.pictures.front().time <= time_; output.pictures.pop_front()) {
                progress.picture = std::move(output.pictures.front().content);
            }
            for (; !output.sounds.empty() && output.sounds.front().time <= time_ + kSoundLead;
                 output.sounds.pop_front()) {
                const std::vector<int16_t>& samples = output.sounds.front().samples;
                SDL_QueueAudio(device_, samples.data(), static_cast<Uint32>(samples.size() * sizeof(int16_t)));
            }
            // A decoder that fails before its first frame leaves reached at 0, so the video ends
            // at once, with the error.
            progress.ended = output.finished && time_ >= output.reached;
            if (progress.ended) progress.error = output.error;
        });
        return progress;
    }

private:
    std::string location_;
    SDL_AudioDeviceID device_ = 0;
    double time_ = 0;
    std::optional<VideoDecoder> decoder_;
};

}  // namespace
}  // namespace kestar

extern "C" KESTAR_API vantor2d::NativeVideo* kestarOpenVideo(const char* location, bool sound) {
    return new kestar::Video(location, sound);
}
