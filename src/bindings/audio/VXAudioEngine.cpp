#include "bindings/audio/VXAudioEngine.h"

#include <utility>

#include "engine/audio/AudioEngine.h"

namespace vantor2dpython {

using vantor2d::AudioEngine;

int VXAudioEngine::playBg(const std::string& path, AudioBgState state) {
    if (!_bPlay) return _nMainid;
    AudioEngine& audio = AudioEngine::getInstance();
    if (state == PAUSED) {
        audio.pause(_nMainid);
    } else if (state == RESUME) {
        audio.resume(_nMainid);
    } else {
        audio.stop(_nMainid);
        _nMainid = state == STOP ? AudioEngine::kInvalidId : audio.play2d(path, true);
    }
    return _nMainid;
}

int VXAudioEngine::play2d(const std::string& path, bool loop, float volume) {
    return _bPlay ? AudioEngine::getInstance().play2d(path, loop, volume) : 0;
}

void VXAudioEngine::pauseAll() {
    if (std::exchange(_bPlay, false)) AudioEngine::getInstance().pauseAll();
}

void VXAudioEngine::resumeAll() {
    if (_bPlay) AudioEngine::getInstance().resumeAll();
}

void VXAudioEngine::stopAll() {
    if (!_bPlay) return;
    AudioEngine::getInstance().stopAll();
    _nMainid = AudioEngine::kInvalidId;
}

void VXAudioEngine::end() {
    _nMainid = AudioEngine::kInvalidId;
    AudioEngine::getInstance().end();
}

}  // namespace vantor2dpython
