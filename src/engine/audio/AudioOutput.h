#pragma once

#include <cstdint>
#include <span>

namespace vantor2d {

enum class AudioOutput : uint8_t {
    // The system's sound device, or Silent where there is none.
    Device,
    // No device is opened. Sounds take their usual time, unheard.
    Silent,
    // No device is opened, and sounds advance only as the host calls pullAudio.
    Pulled,
};

inline constexpr int kPulledSampleRate = 44100;

// The host's choice, made before the first sound plays. Without one it is Device.
void setAudioOutput(AudioOutput output);

// Mixes the next stretch of Pulled output, left and right samples in turn. Other outputs give silence.
void pullAudio(std::span<float> samples);

}  // namespace vantor2d
