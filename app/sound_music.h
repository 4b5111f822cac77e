// The music player: an MP3 track decoded on the main thread into one mixer voice.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/audio_mixer.h"

namespace hlc {

class EMediaError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TMediaPlayer {
public:
    explicit TMediaPlayer(AudioMixer& mixer) : mixer_(&mixer) {}
    ~TMediaPlayer() { Close(); }
    TMediaPlayer(const TMediaPlayer&) = delete;
    TMediaPlayer& operator=(const TMediaPlayer&) = delete;

    std::string FileName;
    // The frame loop asks for the end of the track only while this is set.
    bool Notify = false;

    // Decodes FileName; raises EMediaError when it is missing or not an MP3 track.
    void Open();
    // Plays the open track from its position (raises when none is open).
    void Play();
    void Close();
    bool isOpen() const { return voice_ != 0; }
    // Position and length in bytes of the decoded track.
    std::uint32_t Position() const;
    std::uint32_t Length() const { return length_; }
    // The device volume 0..1000 (the linear gain x 1000).
    void SetVolume(int volume);
    int Volume() const { return volume_; }

private:
    AudioMixer* mixer_;
    int voice_ = 0;
    std::uint32_t length_ = 0;
    int volume_ = 1000;
};

}  // namespace hlc
