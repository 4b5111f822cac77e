// The SDL audio device: opens the output and hands its callback to the mixer.
#include "platform/audio_device.h"

#include <SDL2/SDL.h>

namespace hlc {

namespace {

class SdlAudioDevice : public AudioDevice {
public:
    SdlAudioDevice(SDL_AudioDeviceID id, std::string driver) : id_(id), driver_(std::move(driver)) {}
    ~SdlAudioDevice() override {
        SDL_CloseAudioDevice(id_);  // waits for a running callback
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    std::string driver() const override { return driver_; }

private:
    SDL_AudioDeviceID id_;
    std::string driver_;
};

void callback(void* user, Uint8* stream, int len) {
    static_cast<AudioMixer*>(user)->render(reinterpret_cast<std::int16_t*>(stream), len / 4);
}

// One try with the driver SDL picks (or the hint names); the subsystem stays up only
// when a device opened.
std::unique_ptr<AudioDevice> tryOpen(AudioMixer& mixer) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    SDL_AudioSpec want{}, have{};
    want.freq = mixer.outRate();
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = callback;
    want.userdata = &mixer;
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    const char* name = SDL_GetCurrentAudioDriver();
    auto dev = std::make_unique<SdlAudioDevice>(id, name ? name : "");
    SDL_PauseAudioDevice(id, 0);
    return dev;
}

}  // namespace

std::unique_ptr<AudioDevice> OpenAudioDevice(AudioMixer& mixer) {
    if (auto dev = tryOpen(mixer)) return dev;
    // no sound card: the dummy driver plays in time into nothing
    const char* chosen = SDL_getenv("SDL_AUDIODRIVER");
    if (chosen && *chosen) return nullptr;
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    auto dev = tryOpen(mixer);
    SDL_SetHint(SDL_HINT_AUDIODRIVER, nullptr);
    return dev;
}

}  // namespace hlc
