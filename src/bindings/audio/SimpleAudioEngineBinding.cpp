#include "engine/audio/SimpleAudioEngine.h"
#include "host/binding/Bind.h"

namespace vantor2dpython {

struct CPySimpleAudioEngine : __CPyClassBase {
    using Audio = SimpleAudioEngine;

    static void playBackgroundMusic_Callable(const std::string& path, std::optional<bool> loop) {
        Audio::getInstance().playBackgroundMusic(path, loop.value_or(false));
    }
    static void stopBackgroundMusic_Callable(std::optional<bool> releaseData) {
        Audio::getInstance().stopBackgroundMusic(releaseData.value_or(false));
    }
    static void setBackgroundMusicVolume_Callable(float volume) {
        if (volume >= 0) Audio::getInstance().setBackgroundMusicVolume(volume);
    }
    static void setEffectsVolume_Callable(float volume) {
        if (volume >= 0) Audio::getInstance().setEffectsVolume(volume);
    }
    static unsigned playEffect_Callable(const std::string& path, std::optional<bool> loop) {
        return Audio::getInstance().playEffect(path, loop.value_or(false), 1, 0, 1);
    }

    static constexpr auto preloadBackgroundMusic_Callable = &Audio::preloadBackgroundMusic;
    static constexpr auto pauseBackgroundMusic_Callable = &Audio::pauseBackgroundMusic;
    static constexpr auto resumeBackgroundMusic_Callable = &Audio::resumeBackgroundMusic;
    static constexpr auto rewindBackgroundMusic_Callable = &Audio::rewindBackgroundMusic;
    static constexpr auto willPlayBackgroundMusic_Callable = &Audio::willPlayBackgroundMusic;
    static constexpr auto isBackgroundMusicPlaying_Callable = &Audio::isBackgroundMusicPlaying;
    static constexpr auto getBackgroundMusicVolume_Callable = &Audio::getBackgroundMusicVolume;
    static constexpr auto getEffectsVolume_Callable = &Audio::getEffectsVolume;
    static constexpr auto pauseEffect_Callable = &Audio::pauseEffect;
    static constexpr auto resumeEffect_Callable = &Audio::resumeEffect;
    static constexpr auto stopEffect_Callable = &Audio::stopEffect;
    static constexpr auto pauseAllEffects_Callable = &Audio::pauseAllEffects;
    static constexpr auto resumeAllEffects_Callable = &Audio::resumeAllEffects;
    static constexpr auto stopAllEffects_Callable = &Audio::stopAllEffects;
    static constexpr auto preloadEffect_Callable = &Audio::preloadEffect;
    static constexpr auto unloadEffect_Callable = &Audio::unloadEffect;
};

KESTAR_BIND(CPySimpleAudioEngine) {
    KESTAR_STATIC_METHOD(preloadBackgroundMusic);
    KESTAR_STATIC_METHOD(playBackgroundMusic, .keywords = {"pszFilePath", "bLoop"});
    KESTAR_STATIC_METHOD(stopBackgroundMusic, .keywords = {"bReleaseData"});
    KESTAR_STATIC_METHODS(pauseBackgroundMusic, resumeBackgroundMusic, rewindBackgroundMusic, willPlayBackgroundMusic,
                          isBackgroundMusicPlaying, getBackgroundMusicVolume, setBackgroundMusicVolume,
                          getEffectsVolume, setEffectsVolume);
    KESTAR_STATIC_METHOD(playEffect, .keywords = {"pszFilePath", "bLoop"});
    KESTAR_STATIC_METHODS(pauseEffect, resumeEffect, stopEffect, pauseAllEffects, resumeAllEffects, stopAllEffects,
                          preloadEffect, unloadEffect);
}

}  // namespace vantor2dpython
