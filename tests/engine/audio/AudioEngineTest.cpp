/*
 * Plays generated tones through the audio engine and compares what comes out, sample by sample,
 * with the formula they were made from. Most tests use the pulled output, where sound time passes
 * only as listen() asks for samples, so positions are exact. Preloading and the outputs without a
 * listener are waited for in real time by runFramesUntil(). Finish callbacks and log lines are
 * gathered in the fixture, which ends the engine after each test because the engine is a
 * singleton.
 */
#include "engine/audio/AudioEngine.h"

#include <gmock/gmock.h>
#include <sndfile.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/base/Geometry.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace vantor2d {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::FloatNear;
using testing::HasSubstr;

constexpr int kRate = kPulledSampleRate;
constexpr int kWav = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
constexpr int kOgg = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
constexpr int kMp3 = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
constexpr int kShort = 4400;
// Too long to be kept decoded.
constexpr int kLong = 7 * kRate;

// 100 frames a cycle, so that every length used here loops without a seam.
float tone(size_t frame) {
    // Taking the remainder first keeps the argument small and the sine precise for late frames.
    // Half amplitude leaves headroom: the loudest mix here, 1.25 times the tone, peaks at 0.625.
    return 0.5f * std::sin(2 * kPi * static_cast<float>(frame % 100) / 100);
}

class AudioEngineTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(mkdtemp(folder_.data()));
        FileUtils::getInstance().setPackageRoot(folder_);
        setAudioOutput(AudioOutput::Pulled);
        setLogObserver([this](std::string_view entry) { logged.emplace_back(entry); });
    }

    void TearDown() override {
        audio->end();
        // The observer holds a pointer to this fixture, so it must be gone before the fixture is.
        // The engine is ended first, while the log and the folder still exist.
        setLogObserver({});
        std::filesystem::remove_all(folder_);
    }

    std::string pathOf(const std::string& name) const { return folder_ + "/" + name; }

    std::string writeTone(const std::string& name, int format, int frames, int rate = kRate) const {
        SF_INFO info{.samplerate = rate, .channels = 1, .format = format};
        SNDFILE* file = sf_open(pathOf(name).c_str(), SFM_WRITE, &info);
        EXPECT_TRUE(file) << sf_strerror(nullptr);
        std::array<float, 100> cycle;
        for (size_t i = 0; i < cycle.size(); ++i) cycle[i] = tone(i);
        // Whole cycles are written, so a length that is no multiple of 100 would be rounded up.
        // Zero frames leave a file with a header and no sound.
        for (int done = 0; done < frames; done += 100) sf_writef_float(file, cycle.data(), 100);
        sf_close(file);
        return name;
    }

    int playWatched(const std::string& name, bool loop = false) {
        const int id = audio->play2d(name, loop);
        audio->setFinishCallback(id, [this](int id, const std::string& path) { finished.emplace_back(id, path); });
        return id;
    }

    // The right ear's samples.
    static std::vector<float> listen(size_t frames) {
        std::vector<float> both(2 * frames), right(frames);
        pullAudio(both);
        // Posted tasks run after the pull, so callbacks due by then have arrived when the test
        // looks at them.
        runPostedTasks();
        // The output is interleaved, left before right, so frame i has its right sample at 2 * i +
        // 1.
        for (size_t i = 0; i < frames; ++i) right[i] = both[2 * i + 1];
        return right;
    }

    // The first samples are left out: OpenAL ramps a voice's gain.
    static float distanceFromTone(const std::vector<float>& heard, float gain = 1, size_t offset = 0) {
        float worst = 0;
        // heard needs more than 1000 samples, or nothing is compared and the distance is 0. With
        // an offset the tone is expected to have started that many frames earlier; as it repeats,
        // only the offset's remainder by 100 matters.
        for (size_t i = 1000; i < heard.size(); ++i)
            worst = std::max(worst, std::abs(heard[i] - gain * tone(i + offset)));
        return worst;
    }

    static void runFramesUntil(const std::function<bool()>& done) {
        // The short sleep gives other threads time to work, and their results arrive as posted
        // tasks. The condition alone ends the loop.
        while (!done()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            runPostedTasks();
        }
    }

    AudioEngine* audio = &AudioEngine::getInstance();
    std::vector<std::pair<int, std::string>> finished;
    std::vector<std::string> logged;

private:
    std::string folder_ = testing::TempDir() + "kestar-audio-XXXXXX";
};

TEST_F(AudioEngineTest, EachFormatLoopsWithoutAGapAndEndsWithItsPass) {
    // Each format comes in a length that is kept decoded and one that is not. Ogg and MP3 lose
    // detail in encoding, hence their wider tolerance.
    const struct {
        const char* name;
        int format, frames;
        float tolerance;
    } cases[] = {{"short.wav", kWav, kShort, 0.001f}, {"long.wav", kWav, kLong, 0.001f},
                 {"short.ogg", kOgg, kShort, 0.1f},   {"long.ogg", kOgg, kLong, 0.1f},
                 {"short.mp3", kMp3, kShort, 0.1f},   {"long.mp3", kMp3, kLong, 0.1f}};
    for (const auto& sound : cases) {
        SCOPED_TRACE(sound.name);
        finished.clear();
        const int id = playWatched(writeTone(sound.name, sound.format, sound.frames), true);
        // For 4400 frames this listens to 6800, past the seam at 4400, and stops 2000 before the
        // end of the second pass.
        EXPECT_LT(distanceFromTone(listen(2 * sound.frames - 2000)), sound.tolerance);
        EXPECT_TRUE(finished.empty());

        // Looping is switched off in the middle of a pass, which must still play out: the next
        // 2000 frames are its rest, and only then does the sound finish.
        audio->setLoop(id, false);
        EXPECT_LT(distanceFromTone(listen(2000)), sound.tolerance);
        listen(1000);
        EXPECT_THAT(finished, ElementsAre(std::pair(id, sound.name)));
        EXPECT_THAT(listen(1000), Each(FloatNear(0, 1e-4f)));
    }
}

TEST_F(AudioEngineTest, VolumeScalesAndVoicesAdd) {
    writeTone("a.wav", kWav, kShort);
    // Volumes are held between 0 and 1, and NAN counts as 0. The second voice adds a quarter, so
    // the first case is heard at 0.75 of the tone.
    const std::pair<float, float> cases[] = {{0.5f, 0.5f}, {7, 1}, {-1, 0}, {NAN, 0}};
    for (const auto& [volume, gain] : cases) {
        audio->play2d("a.wav", false, volume);
        audio->play2d("a.wav", false, 0.25f);
        EXPECT_LT(distanceFromTone(listen(3000), gain + 0.25f), 0.001f) << volume;
        audio->stopAll();
    }
}

TEST_F(AudioEngineTest, PauseHoldsThePlaceAndStopReportsNothing) {
    for (const int frames : {kRate, kLong}) {
        const int id = playWatched(writeTone(std::to_string(frames) + ".wav", kWav, frames));
        // 2025 is a quarter cycle past a whole number of cycles, so a sound that resumed at a
        // wrong place would be out of phase.
        listen(2025);
        audio->pause(id);
        // The wait is longer than the sound, so one that ran on silently while paused would have
        // ended.
        EXPECT_THAT(listen(frames + 1000), Each(FloatNear(0, 1e-4f)));
        audio->resume(id);
        EXPECT_LT(distanceFromTone(listen(3000), 1, 2025), 0.001f);
        audio->stop(id);
        EXPECT_THAT(listen(frames), Each(FloatNear(0, 1e-4f)));
    }
    EXPECT_TRUE(finished.empty());
}

TEST_F(AudioEngineTest, OtherSampleRatesKeepTheirLength) {
    playWatched(writeTone("slow.wav", kWav, 8000, 8000));
    // 8000 frames at 8000 a second last one second, which is kRate frames of output. It is still
    // playing 500 frames before that and has finished 500 after.
    listen(kRate - 500);
    EXPECT_TRUE(finished.empty());
    listen(1000);
    EXPECT_EQ(finished.size(), 1u);
}

TEST_F(AudioEngineTest, UnusableFilesFailWithOneLogLine) {
    std::ofstream(pathOf("noise.ogg")) << "OggS and then nothing of the kind";
    writeTone("empty.wav", kWav, 0);
    for (const char* name : {"missing.mp3", "noise.ogg", "empty.wav"}) {
        logged.clear();
        EXPECT_EQ(audio->play2d(name), AudioEngine::kInvalidId);
        // An empty optional means that the callback has not come yet, which false alone could not
        // tell from a failure.
        std::optional<bool> succeeded;
        audio->preload(name, [&](bool result) { succeeded = result; });
        runFramesUntil([&] { return succeeded.has_value(); });
        EXPECT_EQ(succeeded, false);
        // One line is from play2d and one from preload.
        EXPECT_THAT(logged, ElementsAre(HasSubstr(name), HasSubstr(name)));
    }
}

TEST_F(AudioEngineTest, APreloadedFileIsNotReadAgainUntilItIsUncached) {
    std::optional<bool> succeeded;
    audio->preload(writeTone("a.wav", kWav, kShort), [&](bool result) { succeeded = result; });
    runFramesUntil([&] { return succeeded.has_value(); });
    EXPECT_EQ(succeeded, true);

    // Overwriting the file makes any new read fail, so the play that follows can only come from
    // the cache.
    std::ofstream(pathOf("a.wav")) << "spoilt";
    audio->play2d("a.wav");
    audio->uncache("a.wav");
    EXPECT_EQ(audio->play2d("a.wav"), AudioEngine::kInvalidId);
    // Uncaching did not cut off the voice that was already playing.
    EXPECT_LT(distanceFromTone(listen(3000)), 0.001f);
}

TEST_F(AudioEngineTest, VoicesAreLimitedAndComeFreeAgain) {
    writeTone("a.wav", kWav, kShort);
    for (size_t i = 0; i < AudioEngine::kMostVoices; ++i) ASSERT_GT(audio->play2d("a.wav"), 0);
    EXPECT_EQ(audio->play2d("a.wav"), AudioEngine::kInvalidId);
    // Twice the sound's length lets every voice run out, which frees them for the next play.
    listen(2 * kShort);
    EXPECT_GT(audio->play2d("a.wav"), 0);
}

TEST_F(AudioEngineTest, SoundsFinishWithoutADeviceAndMayStartTheNext) {
    // OpenAL Soft reads this when a device is opened, so it has to be set before the Device output
    // is used.
    setenv("ALSOFT_DRIVERS", "none", 1);
    writeTone("a.wav", kWav, kShort);
    for (const AudioOutput output : {AudioOutput::Silent, AudioOutput::Device}) {
        // The engine is ended so that the next play starts it with the new output.
        audio->end();
        finished.clear();
        setAudioOutput(output);
        // The first sound's callback does not record anything but starts a second one, so finished
        // fills only if a sound begun inside a callback also plays to its end.
        audio->setFinishCallback(audio->play2d("a.wav"), [this](int, const std::string& path) { playWatched(path); });
        runFramesUntil([this] { return !finished.empty(); });
    }
    // The Silent output logs nothing; the one line comes from Device, whose sounds still finish.
    EXPECT_THAT(logged, ElementsAre(HasSubstr("no sound device")));
}

}  // namespace
}  // namespace vantor2d
