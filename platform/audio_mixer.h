// The program's own mixer: a fixed set of PCM voices mixed into 16-bit stereo output.
// The game edits voices on its main thread; render() runs on the audio device's thread
// (or in a test) and holds the lock only while it copies the voice list and writes
// the positions back, so the mixing itself never waits and never allocates.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/byte_image.h"

namespace hlc {

// Layout of a voice's samples: 8-bit unsigned or 16-bit signed, mono or stereo, any rate.
struct PcmFormat {
    int rate = 0;
    int channels = 0;
    int bits = 0;
    int blockAlign() const { return channels * (bits / 8); }
    bool playable() const {
        return rate > 0 && rate <= 384000 && (channels == 1 || channels == 2) && (bits == 8 || bits == 16);
    }
};

using PcmData = std::shared_ptr<const Bytes>;

class AudioMixer {
public:
    static constexpr int kOutRate = 44100;  // the output is interleaved stereo, 16 bits
    static constexpr int kMaxVoices = 32;
    static constexpr int kSilence = -10000;  // hundredths of a decibel that count as off

    explicit AudioMixer(int outRate = kOutRate);
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    int outRate() const { return outRate_; }

    // Main thread. A new stopped voice at 0 dB over the data; 0 when the format cannot be
    // played or every voice is taken. Ids are never reused.
    int addVoice(const PcmFormat& format, PcmData data);
    // Stops the voice and lets go of its data once no mixing pass uses it any more.
    void removeVoice(int id);
    // Plays from the current position; a voice at its end starts again from the front.
    void play(int id, bool loop);
    void stop(int id);
    bool playing(int id) const;
    // The byte position in the voice's own data: how much of it the mixer has used.
    std::uint32_t position(int id) const;
    void setPosition(int id, std::uint32_t bytes);
    // Volume in hundredths of a decibel (-10000..0); pan lowers the other channel by
    // |pan| / 100 dB (positive pans to the right); gain is an extra linear factor.
    void setVolume(int id, int volume);
    void setPan(int id, int pan);
    void setGain(int id, float gain);

    // Mixes the next frames of every playing voice into out (2 x frames samples).
    void render(std::int16_t* out, int frames);

private:
    struct Voice {
        int id = 0;
        PcmFormat format;
        PcmData data;
        const std::uint8_t* bytes = nullptr;
        std::uint32_t frameCount = 0;
        std::uint64_t pos = 0;   // frames, 32.32 fixed point
        std::uint64_t step = 0;  // source frames per output frame, 32.32
        std::uint32_t stamp = 0; // bumped by every main-thread change of pos or playing
        bool playing = false;
        bool loop = false;
        int volume = 0, pan = 0;
        float gain = 1.0f;
        float gainL = 1.0f, gainR = 1.0f;
    };
    // What a mixing pass takes of a voice.
    struct Snapshot {
        int slot;
        std::uint32_t stamp;
        const std::uint8_t* bytes;
        std::uint32_t frameCount;
        int channels, bits;
        std::uint64_t pos, step;
        float gainL, gainR;
        bool loop, playing;
    };
    struct Retired {
        std::uint64_t pass;  // free once this many passes have finished
        PcmData data;
    };

    Voice* find(int id);
    const Voice* find(int id) const;
    void updateGains(Voice& v);
    void collect();
    static void mixVoice(Snapshot& s, float* acc, int frames);

    const int outRate_;
    mutable std::mutex lock_;
    std::array<Voice, kMaxVoices> voices_{};
    int nextId_ = 1;
    std::uint64_t passesStarted_ = 0;
    std::uint64_t passesDone_ = 0;
    std::vector<Retired> retired_;
    // used only by the rendering thread
    std::array<Snapshot, kMaxVoices> snaps_{};
    std::vector<float> acc_;
};

// The linear factor of a level in hundredths of a decibel (-10000 and below: 0).
float GainOfHundredthsDb(int volume);

}  // namespace hlc
