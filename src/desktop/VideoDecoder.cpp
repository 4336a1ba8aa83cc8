/*
 * Reads a video on a worker thread and turns it into RGBA pictures and 16-bit stereo samples,
 * stamped in seconds. run opens the input and its tracks, seeks, and has decode hand each frame to
 * a lambda that converts it and queues it in output_. mutex_ guards output_, and the worker sleeps
 * on taken_ while a queue is full, until take has made room or a stop is requested. Failures
 * travel as exceptions to the thread's outer function, which stores their text and sets finished.
 */
#include "desktop/VideoDecoder.h"

#include <stdexcept>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace kestar {
namespace {

// Reaching either limit halts both tracks, since one thread decodes them in turn.
constexpr size_t kPicturesAhead = 12;
constexpr size_t kSoundsAhead = 256;
constexpr int64_t kMaxPixels = int64_t{4096} * 4096;

// FFmpeg's free functions take the address of a pointer and null it, so the deleter passes the
// address of its own parameter.
template <class T, auto kFree>
using Owned = std::unique_ptr<T, decltype([](T* object) { kFree(&object); })>;

int check(int status) {
    if (status >= 0) return status;
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(status, text, sizeof text);
    throw std::runtime_error(text);
}

template <class T>
T* check(T* object) {
    if (!object) throw std::runtime_error("it cannot be decoded");
    return object;
}

// The stream belongs to the format context. Null means that there is no such track to decode.
struct Track {
    const AVStream* stream = nullptr;
    Owned<AVCodecContext, avcodec_free_context> codec;
};

// Members are destroyed from the last to the first, so the codecs go before the format that owns
// their streams. The frame and the packet are reused for each read.
struct Handles {
    Owned<AVFormatContext, avformat_close_input> format;
    Track video;
    Track audio;
    Owned<AVFrame, av_frame_free> frame{check(av_frame_alloc())};
    Owned<AVPacket, av_packet_free> packet{check(av_packet_alloc())};
    Owned<SwrContext, swr_free> resampler{check(swr_alloc())};
    std::unique_ptr<SwsContext, decltype(&sws_freeContext)> scaler{nullptr, sws_freeContext};
};

Track openTrack(AVFormatContext& format, AVMediaType type) {
    const AVCodec* decoder = nullptr;
    const int index = av_find_best_stream(&format, type, -1, -1, &decoder, 0);
    if (index < 0) return {};
    Track track{format.streams[index]};
    track.codec.reset(check(avcodec_alloc_context3(decoder)));
    check(avcodec_parameters_to_context(track.codec.get(), track.stream->codecpar));
    track.codec->max_pixels = kMaxPixels;
    check(avcodec_open2(track.codec.get(), decoder, nullptr));
    return track;
}

// A playlist inside a file reaches only files, and one on the web only the web.
AVFormatContext* openInput(const std::string& location, std::stop_token& stop) {
    const bool local = location.starts_with('/') || location.starts_with("file:");
    AVFormatContext* format = check(avformat_alloc_context());
    // FFmpeg polls this while it waits for input, so a stop request also ends a stalled open or
    // read. It keeps the address of stop, which must therefore outlive the format context.
    format->interrupt_callback = {
        [](void* token) -> int { return static_cast<std::stop_token*>(token)->stop_requested(); }, &stop};
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", local ? "file" : "http,https,tcp,tls", 0);
    av_dict_set(&options, "tls_verify", "1", 0);
    // In microseconds, so 30 seconds.
    av_dict_set(&options, "rw_timeout", "30000000", 0);
    const int status = avformat_open_input(&format, location.c_str(), nullptr, &options);
    // Freed before the check, which may throw. A failed open has already freed the format context
    // itself.
    av_dict_free(&options);
    check(status);
    return format;
}

vantor2d::NativeVideo::Picture toPicture(Handles& handles) {
    const AVFrame& frame = *handles.frame;
    // The call either reuses or frees the context it is given, so ownership is released to it and
    // the result taken back. A null result is caught by the check below.
    handles.scaler.reset(sws_getCachedContext(handles.scaler.release(), frame.width, frame.height,
                                              static_cast<AVPixelFormat>(frame.format), frame.width, frame.height,
                                              AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
    // The scaler writes whole vectors, so it gets a padded frame of FFmpeg's own.
    const Owned<AVFrame, av_frame_free> scaled{check(av_frame_alloc())};
    check(sws_scale_frame(check(handles.scaler.get()), scaled.get(), &frame));
    vantor2d::NativeVideo::Picture picture{frame.width, frame.height};
    picture.pixels.reserve(size_t{4} * frame.width * frame.height);
    for (ptrdiff_t row = 0; row < frame.height; ++row) {
        // Rows may be padded: at a width of 10 a row holds 40 bytes of pixels, but linesize may be
        // 64. Only the pixels are copied.
        const uint8_t* first = scaled->data[0] + row * scaled->linesize[0];
        picture.pixels.insert(picture.pixels.end(), first, first + ptrdiff_t{4} * frame.width);
    }
    return picture;
}

std::vector<int16_t> toSamples(Handles& handles) {
    const Owned<AVFrame, av_frame_free> mixed{check(av_frame_alloc())};
    av_channel_layout_default(&mixed->ch_layout, VideoDecoder::kChannels);
    mixed->format = AV_SAMPLE_FMT_S16;
    mixed->sample_rate = VideoDecoder::kSampleRate;
    AVFrame& frame = *handles.frame;
    // The resampler works from a known layout, so a bare channel count gets the usual one: two
    // channels become stereo.
    if (frame.ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) {
        av_channel_layout_default(&frame.ch_layout, frame.ch_layout.nb_channels);
    }
    // This sets the resampler up on its first use, from the formats of the two frames, and
    // allocates the samples of mixed.
    check(swr_convert_frame(handles.resampler.get(), mixed.get(), &frame));
    const auto* first = reinterpret_cast<const int16_t*>(mixed->data[0]);
    return {first, first + ptrdiff_t{VideoDecoder::kChannels} * mixed->nb_samples};
}

// Calls the receiver for each frame of the video, with its track, its time and its length.
template <class Receiver>
void decode(Handles& handles, const std::stop_token& stop, Receiver receive) {
    AVFormatContext& format = *handles.format;
    const double origin =
        format.start_time == AV_NOPTS_VALUE ? 0 : static_cast<double>(format.start_time) / AV_TIME_BASE;
    for (bool more = true; more && !stop.stop_requested(); av_packet_unref(handles.packet.get())) {
        const int status = av_read_frame(&format, handles.packet.get());
        // At the end of the file the loop body runs once more without a packet, which drains the
        // codecs of both tracks.
        more = status != AVERROR_EOF;
        if (more) check(status);
        for (Track* track : {&handles.video, &handles.audio}) {
            if (!track->stream || (more && track->stream->index != handles.packet->stream_index)) continue;
            // A damaged packet is passed over. No packet at all asks for the frames held back.
            avcodec_send_packet(track->codec.get(), more ? handles.packet.get() : nullptr);
            while (avcodec_receive_frame(track->codec.get(), handles.frame.get()) == 0) {
                const double unit = av_q2d(track->stream->time_base);
                const int64_t stamp = handles.frame->best_effort_timestamp;
                const double time = stamp == AV_NOPTS_VALUE ? 0 : static_cast<double>(stamp) * unit - origin;
                receive(*track, time, static_cast<double>(handles.frame->pkt_duration) * unit);
            }
        }
    }
}

}  // namespace

// thread_ is declared last, so the mutex, the condition and the output exist before the thread
// starts and outlive its join.
VideoDecoder::VideoDecoder(std::string location, double start, bool wantsSound)
    : thread_([this, location = std::move(location), start, wantsSound](std::stop_token stop) {
          std::string error;
          try {
              run(stop, location, start, wantsSound);
          } catch (const std::exception& failure) {
              error = failure.what();
          }
          const std::lock_guard lock(mutex_);
          output_.error = error;
          output_.finished = true;
      }) {}

void VideoDecoder::run(std::stop_token& stop, const std::string& location, double start, bool wantsSound) {
    av_log_set_level(AV_LOG_QUIET);
    Handles handles;
    handles.format.reset(openInput(location, stop));
    check(avformat_find_stream_info(handles.format.get(), nullptr));
    handles.video = openTrack(*handles.format, AVMEDIA_TYPE_VIDEO);
    if (!handles.video.stream) throw std::runtime_error("it has no picture");
    if (wantsSound) handles.audio = openTrack(*handles.format, AVMEDIA_TYPE_AUDIO);
    // It lands on a key frame before the start or, where seeking fails, stays at the beginning.
    if (start > 0)
        av_seek_frame(handles.format.get(), -1, static_cast<int64_t>(start * AV_TIME_BASE), AVSEEK_FLAG_BACKWARD);

    bool anyPicture = false;
    decode(handles, stop, [&](const Track& track, double time, double length) {
        const bool isPicture = &track == &handles.video;
        anyPicture = anyPicture || isPicture;
        // After a seek, decoding resumes at an earlier key frame. With a start of 10, a frame at
        // 9.94 that lasts 0.04 is dropped, while one at 9.98 reaches 10.02 and is kept.
        if (time < start && time + length <= start) return;
        Picture picture{time};
        Sound sound{time};
        if (isPicture) {
            picture.content = toPicture(handles);
        } else {
            sound.samples = toSamples(handles);
        }

        // The conversion is done before locking, so take does not have to wait for it.
        std::unique_lock lock(mutex_);
        isPicture ? output_.pictures.push_back(std::move(picture)) : output_.sounds.push_back(std::move(sound));
        // Pictures and sounds arrive interleaved, so a frame may end earlier than one that came
        // before it.
        output_.reached = std::max(output_.reached, time + length);
        taken_.wait(lock, stop,
                    [&] { return output_.pictures.size() < kPicturesAhead && output_.sounds.size() < kSoundsAhead; });
    });
    if (!anyPicture && start == 0) throw std::runtime_error("none of its pictures can be decoded");
}

}  // namespace kestar
