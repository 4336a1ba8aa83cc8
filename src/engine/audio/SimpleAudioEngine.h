#pragma once

#include <string>

#include "engine/base/Shutdown.h"

namespace vantor2d {

// The older audio interface, kept so that scripts which call it still run. By design it answers every call without
// effect: AudioEngine is the one that plays sound.
class SimpleAudioEngine {
public:
    static SimpleAudioEngine& getInstance() { return immortal<SimpleAudioEngine>(); }

    void preloadBackgroundMusic(const std::string& /*path*/) {}
    void playBackgroundMusic(const std::string& /*path*/, bool /*loop*/) {}
    void stopBackgroundMusic(bool /*releaseData*/) {}
    void pauseBackgroundMusic() {}
    void resumeBackgroundMusic() {}
    void rewindBackgroundMusic() {}
    bool willPlayBackgroundMusic() const { return false; }
    bool isBackgroundMusicPlaying() const { return false; }
    float getBackgroundMusicVolume() const { return 0; }
    void setBackgroundMusicVolume(float /*volume*/) {}

    float getEffectsVolume() const { return 0; }
    void setEffectsVolume(float /*volume*/) {}
    unsigned playEffect(const std::string& /*path*/, bool /*loop*/, float /*pitch*/, float /*pan*/, float /*gain*/) {
        return 0;
    }
    void pauseEffect(unsigned /*id*/) {}
    void resumeEffect(unsigned /*id*/) {}
    void stopEffect(unsigned /*id*/) {}
    void pauseAllEffects() {}
    void resumeAllEffects() {}
    void stopAllEffects() {}
    void preloadEffect(const std::string& /*path*/) {}
    void unloadEffect(const std::string& /*path*/) {}
};

}  // namespace vantor2d
