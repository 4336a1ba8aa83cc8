#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/platform/NativeViews.h"

namespace kestar {

// Decodes a file or a URL with FFmpeg, from some moment on, a little ahead and on a thread of its own.
class VideoDecoder {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;

    // Times are in seconds from the start of the video.
    struct Picture {
        double time;
        vantor2d::NativeVideo::Picture content;
    };

    struct Sound {
        double time;
        std::vector<int16_t> samples;
    };

    // What has been decoded and not yet taken, in order.
    struct Output {
        std::deque<Picture> pictures;
        std::deque<Sound> sounds;
        double reached = 0;  // The end of the last of them.
        bool finished = false;
        std::string error;
    };

    VideoDecoder(std::string location, double start, bool wantsSound);

    // Lets the caller take from the output.
    template <class Taker>
    void take(Taker taker) {
        const std::lock_guard lock(mutex_);
        taker(output_);
        taken_.notify_one();
    }

private:
    void run(std::stop_token& stop, const std::string& location, double start, bool wantsSound);

    std::mutex mutex_;
    std::condition_variable_any taken_;
    Output output_;
    std::jthread thread_;
};

}  // namespace kestar
