#include "bindings/audio/VXAudioEngine.h"
#include "engine/audio/AudioEngine.h"
#include "host/binding/Bind.h"
#include "host/binding/HoldForever.h"

namespace vantor2dpython {
struct CPyAudioEngine : __CPyClassBase {
    static int playBackground_Callable(const std::optional<std::string>& path,
                                       std::optional<VXAudioEngine::AudioBgState> state) {
        return VXAudioEngine::playBg(path.value_or(""), state.value_or(VXAudioEngine::PLAY));
    }

    static int play2d_Callable(const std::string& path, std::optional<bool> loop, std::optional<float> volume) {
        return VXAudioEngine::play2d(path, loop.value_or(false), volume.value_or(1));
    }

    static void setLoop_Callable(int id, std::optional<bool> loop) {
        AudioEngine::getInstance().setLoop(id, loop.value_or(false));
    }

    static constexpr auto pauseAll_Callable = &VXAudioEngine::pauseAll;
    static constexpr auto resumeAll_Callable = &VXAudioEngine::resumeAll;
    static constexpr auto stopAll_Callable = &VXAudioEngine::stopAll;
    static constexpr auto pause_Callable = &AudioEngine::pause;
    static constexpr auto resume_Callable = &AudioEngine::resume;
    static constexpr auto stop_Callable = &AudioEngine::stop;
    static constexpr auto uncache_Callable = &AudioEngine::uncache;
    static constexpr auto uncacheAll_Callable = &AudioEngine::uncacheAll;
    static void setPlayStatus_Callable(bool on) { VXAudioEngine::_bPlay = on; }
    static bool getPlayStatus_Callable() { return VXAudioEngine::_bPlay; }

    static void setFinishCallback_Callable(int id, const PyRef& callable) {
        holdForever(callable);
        const auto onFinished = [callable](int finishedId, const std::string& path) {
            call(callable, Long{finishedId}, path);
        };
        printFailure("Failed to cast internal object to type AudioEngine setFinishCallback",
                     [&] { AudioEngine::getInstance().setFinishCallback(id, onFinished); });
    }

    static void preload_Callable(const std::string& path, const std::optional<PyRef>& callable) {
        if (callable) holdForever(*callable);
        if (path.empty()) return;
        AudioEngine::PreloadCallback onLoaded;
        if (callable && *callable != Py_None) onLoaded = [callable](bool succeeded) { call(*callable, succeeded); };
        printFailure("Failed to cast internal object to type AudioEngine preload",
                     [&] { AudioEngine::getInstance().preload(path, onLoaded); });
    }
};

KESTAR_BIND(CPyAudioEngine) {
    KESTAR_STATIC_METHOD(playBackground, .keywords = {"filePath", "stat"});
    KESTAR_STATIC_METHOD(play2d, .keywords = {"filePath", "loop", "volume"});
    KESTAR_STATIC_METHODS(setLoop, pauseAll, resumeAll, stopAll, pause, resume, stop, uncache, uncacheAll,
                          setFinishCallback, setPlayStatus, getPlayStatus, preload);
}

}  // namespace vantor2dpython
