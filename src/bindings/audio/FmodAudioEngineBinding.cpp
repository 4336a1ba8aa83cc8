#include "bindings/audio/VXAudioEngine.h"
#include "engine/audio/AudioEngine.h"
#include "host/binding/Bind.h"
#include "host/binding/Wrapper.h"

namespace vantor2dpython {

// The engine half of a "FmodAudioEngine" object. It has no state: it is there to be retained and released.
class CAudioConfig : public Ref {};

class __CAudioConfigWrapper : public Wrapper<CAudioConfig, CPyFmodAudioEngine> {
public:
    bool init() {
        m_pUpdateObject.reset();
        m_pPyObject.reset();
        m_fUpdateInterval = 1;
        return true;
    }
};

// These calls pass the play flag by, except for FmodStopAllSound.
struct CPyFmodAudioEngine : WrappedRecord<__CAudioConfigWrapper, Construction::Deferred> {
    static void FmodPreloadMusic_Callable(const std::string& path) { AudioEngine::getInstance().preload(path); }
    static void FmodPlayMusic_Callable(const std::string& path) { AudioEngine::getInstance().play2d(path); }
    static constexpr auto FmodPlaySound_Callable = &FmodPlayMusic_Callable;
    static constexpr auto FmodPauseMusic_Callable = &AudioEngine::pauseAll;
    static constexpr auto FmodPauseSound_Callable = &AudioEngine::pause;
    static constexpr auto FmodStopAllSound_Callable = &VXAudioEngine::stopAll;

    static void FmodStopMusic_Callable(std::optional<uint8_t>) {}
    static constexpr auto updateMusicState_Callable = &doNothing;
    static constexpr auto updateSoundState_Callable = &doNothing;
    static constexpr auto pauseBackgroundMusic_Callable = &doNothing;
    static constexpr auto resumeBackgroundMusic_Callable = &doNothing;
    static constexpr auto FmodResumeMusic_Callable = &doNothing;
    static constexpr auto FmodStopSound_Callable = &doNothing;
};

KESTAR_BIND(CPyFmodAudioEngine) {
    KESTAR_STATIC_METHODS(updateMusicState, updateSoundState, pauseBackgroundMusic, resumeBackgroundMusic,
                          FmodPreloadMusic, FmodPlayMusic, FmodStopMusic, FmodPauseMusic, FmodResumeMusic,
                          FmodPlaySound, FmodStopSound, FmodPauseSound, FmodStopAllSound);
}

}  // namespace vantor2dpython
