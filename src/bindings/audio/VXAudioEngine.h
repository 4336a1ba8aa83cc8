#pragma once

#include <cstdint>
#include <string>

namespace vantor2dpython {

// The game's switch for all sound, and its one background music, on top of the audio engine.
class VXAudioEngine {
public:
    enum AudioBgState : int32_t { PLAY, PAUSED, RESUME, STOP };

    // While this is off, every operation but end does nothing.
    static inline bool _bPlay = true;
    // The background music's audio id, or -1.
    static inline int32_t _nMainid = -1;

    // Answers the background id. An unknown state is PLAY.
    static int playBg(const std::string& path, AudioBgState state);
    // Answers the audio id, or 0 while the play flag is off.
    static int play2d(const std::string& path, bool loop, float volume);
    // Also switches the play flag off.
    static void pauseAll();
    static void resumeAll();
    static void stopAll();
    static void end();
};

}  // namespace vantor2dpython
