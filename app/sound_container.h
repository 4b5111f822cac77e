// TSoundContainer (snd): sound effects placed on the table, the queue of spoken phrases
// and the background music, on the sound output layer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/sound_music.h"
#include "app/sound_output.h"
#include "engine/services_shell.h"
#include "platform/checked_array.h"

namespace hlc {

class TSoundContainer : public SoundService {
public:
    static constexpr int kSlots = 14;
    static constexpr int kQueue = 5;

    struct TSoundSlot {
        std::unique_ptr<TQSVSoundFileSample> sample;
        std::int32_t kind = 0;
        std::int32_t speech = 0;  // 1 a spoken phrase
        std::int32_t seat = 0;
    };
    struct TSpeechEntry {
        std::string file;
        std::string text;
        std::int32_t seat = 0;
        std::int32_t kind = 0;
    };

    // Opens the default device (none: every request does nothing); tests hand in their own.
    TSoundContainer();
    explicit TSoundContainer(std::unique_ptr<TQSVSound> device);
    ~TSoundContainer() override;

    void PlayEffect(int code, int stack, int cardIndex) override;
    bool PlayFile(const std::string& name, int seat, int kind, int speech, int pan, int level);
    void PlaySpeechFile(const std::string& path, int seat, int kind);
    void QueueSpeech(const std::string& file, std::string& text, int seat, int kind) override;
    std::uint8_t PumpSpeech(int seat) override;
    // Speaks the text for the seat (mode: 0 bubble only, 1 the text's file, 4 word by word,
    // 100 and 101 the split forms, 10.. a phrase of that speech code) and shows its bubble.
    void Say(const std::string& text, int seat, int mode, int keep) override;
    // A remark by chance after the talk frequency; kind 0 a mood between base and upper
    // (speech codes 27..33), 3 a winner remark of speech code base.
    bool PlayEmotion(int seat, int kind, int weight, int upper, int base) override;
    // The chance threshold of a remark: it is made when a draw in [0, 1) exceeds it.
    static double EmotionThreshold(int weight, int frequency);

    void SelectMusic(bool force) override;
    void SetTrack(const std::string& style);
    void NextTrack();
    // The end of a track, asked by the frame loop on the main thread while notification is on.
    void MusicNotify();
    std::string MusicFileName() const;

    void ApplyLevels(bool applyMusic);
    // which: 0 all three, 1 music, 2 speech, 3 effects.
    void SetLevel(int level, int which, bool applyMusic);

    static int LevelFromOption(int choice);
    // Level 0..100 and pan -100..100 of an effect from the pose of card cardIndex of a stack.
    static void EffectPlacement(int stack, int cardIndex, int& level, int& pan);
    // The level (0..100) to hundredths of a decibel.
    static int VolumeOfLevel(int level);
    // The music choice 1..21 as its style text.
    static std::string MusicStyle(int choice);

    TQSVSound& device() { return *sound_; }
    TMediaPlayer* player() { return player_.get(); }

    // the container's state, in the order it is kept
    std::string musicStyle;
    std::int32_t groupDigit = 1, trackDigit = 1;
    std::int32_t musicLevel = 0, effectLevel = 0, speechLevel = 0;
    std::uint8_t noDevice = 0;
    std::uint8_t soundFailure = 0;
    std::uint8_t musicStopped = 0;
    std::int32_t ringIndex = 0;
    TArray1<TSoundSlot, kSlots> slots;
    TArray1<TSpeechEntry, kQueue> queue;
    std::int32_t queueCount = 0;
    TArray1<std::int32_t, 8> remarkMarker{};
    std::uint8_t trackOpened = 0;

private:
    void makePlayer();
    bool soundOff() const;
    std::unique_ptr<TQSVSound> sound_;
    std::unique_ptr<TMediaPlayer> player_;  // goes before the device
};

}  // namespace hlc
