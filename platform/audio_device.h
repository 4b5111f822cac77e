// The sound card: the SDL audio device that pulls the mixer's output on SDL's thread.
#pragma once

#include <memory>
#include <string>

#include "platform/audio_mixer.h"

namespace hlc {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // The name of the audio driver in use ("dummy" is the null device).
    virtual std::string driver() const = 0;
};

// Opens the default output (44.1 kHz, stereo, 16 bits) driven by the mixer, which must
// outlive the device. Without a sound card SDL's dummy driver stands in; nothing when no
// driver opens at all. SDL_AUDIODRIVER chooses the driver, as SDL reads it.
std::unique_ptr<AudioDevice> OpenAudioDevice(AudioMixer& mixer);

}  // namespace hlc
