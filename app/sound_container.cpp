// The sound container: effects, the speech queue and its pump, and the music.
#include "app/sound_container.h"

#include <algorithm>

#include "framework/hlc_application.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/random.h"
#include "platform/rounding.h"
#include "engine/card_stacks.h"
#include "engine/game_state.h"

namespace hlc {

namespace {

// Effect code to file stem ("" plays nothing).
const char* effectFile(int code) {
    // Several codes share one file. PlayEffect gives codes 1 to 3 and 34 to 37 a treatment of
    // their own, so renumbering them here means changing it as well.
    switch (code) {
        case 1: return "up";
        case 2: return "down";
        case 3: return "over";
        case 10: return "_leg";
        case 11: case 13: case 15: return "_sel";
        case 12: case 21: case 31: return "_zieh";
        case 14: case 16: return "_x";
        case 17: return "applaushigh1";
        case 18: return "applaushigh2";
        case 20: return "_cleg";
        case 25: return "applaus0";
        case 26: return "applaus1";
        case 27: return "applaus2";
        case 30: return "_eleg";
        case 34: return "raunen0";
        case 35: return "raunen1";
        case 36: return "raunen2";
        case 37: return "raunen3";
        case 40: return "mitleid";
        case 41: return "lachen1";
        case 42: return "lachen2";
        case 43: return "lachstaun1";
        case 44: return "lachstaun2";
        default: return "";
    }
}

// Without a main window the current directory serves as the base for all paths.
std::string workdir() { return glapp ? glapp->workdir : CurrentDir(); }
bool closing() { return glapp && glapp->closing(); }

}  // namespace

TSoundContainer::TSoundContainer() : TSoundContainer(std::make_unique<TQSVSound>(TGUID{})) {}

// A null device is replaced by the Missing one, so sound_ can be used without a null check from
// here on. Without a real device both flags end up set: soundFailure, from makePlayer, stops
// effects, level changes and music, while noDevice stops samples from being created and the speech
// queue from being pumped.
TSoundContainer::TSoundContainer(std::unique_ptr<TQSVSound> device) : sound_(std::move(device)) {
    groupDigit = trackDigit = 1;
    queueCount = 0;
    trackOpened = 0;
    if (!sound_) sound_ = TQSVSound::Missing();
    makePlayer();
    if (!sound_->device()) noDevice = 1;
    else sound_->SetCooperativeLevel(0, 0);
    for (auto& m : remarkMarker) m = 0;
}

TSoundContainer::~TSoundContainer() {
    // the samples and the track live on the device's mixer
    player_.reset();
    for (auto& s : slots) s.sample.reset();
}

// The old player is released before a new one is made. With no device player_ stays null and
// soundFailure is set, which lets SelectMusic use player_ unchecked after testing the flag.
void TSoundContainer::makePlayer() {
    player_.reset();
    if (!sound_->device()) {
        soundFailure = 1;  // there is nothing to play the music on
        return;
    }
    player_ = std::make_unique<TMediaPlayer>(*sound_->device());
}

bool TSoundContainer::soundOff() const { return glapp && glapp->appoptions.soundoff != 0; }

// The options count from loud to silent: 1 or less gives 100, 2 to 5 give 60, 40, 24 and 12, and
// anything higher gives 0.
int TSoundContainer::LevelFromOption(int choice) {
    if (choice <= 1) return 100;
    switch (choice) {
        case 2: return 60;
        case 3: return 40;
        case 4: return 24;
        case 5: return 12;
        default: return 0;
    }
}

// Turns a level into an attenuation in steps of ten levels, 0 being full volume. Level 60 gives
// -150 * (9 - 6) = -450 and level 24 gives -150 * (9 - 2) = -1050. Level 0 also yields 0, but
// PlayFile does not start a sample at that level.
int TSoundContainer::VolumeOfLevel(int level) {
    if (level >= 90) return 0;
    if (level <= 0) return 0;
    if (level < 10) return -1300;
    return -150 * (9 - level / 10);
}

// Choices 4 to 12 become "11" to "19" and 13 to 21 become "21" to "29". SelectMusic compares the
// text with musicStyle to see whether the choice has changed.
std::string TSoundContainer::MusicStyle(int choice) {
    if (choice <= 1) return "xx";
    if (choice == 2) return "1x";
    if (choice == 3) return "2x";
    if (choice <= 12) return "1" + std::to_string(choice - 3);
    if (choice <= 21) return "2" + std::to_string(choice - 12);
    return "xx";
}

void TSoundContainer::EffectPlacement(int stack, int cardIndex, int& level, int& pan) {
    level = 100;
    pan = 0;
    // Checked before the arrays are indexed. Callers without a position, such as PlaySpeechFile
    // with stack -1, keep full level and centre.
    if (stack < 1 || cardIndex < 1 || stack > kStackCount || cardIndex > kStackCap) return;
    const int s = stack;
    const TSpieler& st = spieler[s];
    const int x = RoundInt(double(st.basePose.v[0]) + double(st.cards[cardIndex].pose.x));
    const int z = RoundInt(st.basePose.v[2]);
    // A z of -980 gives 120 - 70 = 50, and from about -280 upwards the level stays at 100.
    level = std::clamp(RoundInt(120 + z / 14.0), 0, 100);
    // x = 650 is the centre, and x = 930 gives (930 - 650) / 5.6 = 50. For stack 1 this is tripled
    // to 150 and then clamped to 100.
    pan = RoundInt((x - 650) / 5.6);
    if (s == 1) pan *= 3;
    pan = std::clamp(pan, -100, 100);
}

void TSoundContainer::PlayEffect(int code, int stack, int cardIndex) {
    if (soundFailure || effectLevel <= 0 || soundOff()) return;
    // These codes skip the placement and play in the centre at the plain effect level.
    if (code >= 1 && code <= 3) {
        PlayFile(effectFile(code), 0, 0, 0, 0, effectLevel);
        return;
    }
    const std::string file = effectFile(code);
    if (file.empty()) return;
    int level = 100, pan = 0;
    EffectPlacement(stack, cardIndex, level, pan);
    // the placement scales the effect level
    const int scaled = effectLevel * level / 100;
    // With stack -1 these sounds are marked as speech of kind 15, so PumpSpeech holds back the
    // next queue entry while they run.
    if (code >= 34 && code <= 37 && stack == -1) PlayFile(file, 0, 15, 1, pan, scaled);
    else PlayFile(file, 0, 0, 0, pan, scaled);
}

// Returns whether a file was found, not whether it was played: the result is the same with no
// device, during closing or at level 0.
bool TSoundContainer::PlayFile(const std::string& name, int seat, int kind, int speech, int pan, int level) {
    const std::string base = workdir();
    std::string path;
    const std::string given = ProgramPath(base, name);
    // The name is tried in turn as a path from the program directory, then without an underscore
    // just before a four-character extension ("abc_.wav" becomes "abc.wav"), and last as a stem in
    // data/sound with .wav before .mp3.
    if (!name.empty() && FileExists(given)) {
        path = given;
    } else if (name.size() >= 5 && name[name.size() - 5] == '_') {
        const std::string shorter = ProgramPath(base, name.substr(0, name.size() - 5) + name.substr(name.size() - 4));
        if (FileExists(shorter)) path = shorter;
    }
    if (path.empty()) {
        const std::string stem = ProgramPath(base, "data/sound/" + name);
        if (FileExists(stem + ".wav")) path = stem + ".wav";
        else if (FileExists(stem + ".mp3")) path = stem + ".mp3";
    }
    const bool found = !path.empty();
    if (found && path.size() > 4) {
        const std::string stem = path.substr(0, path.size() - 4), ext = path.substr(path.size() - 4);
        // Numbered variants are counted from 2 up to the first gap. With abc.wav, abc2.wav and
        // abc3.wav n is 3, and a draw of 1 keeps the plain file; an abc5.wav would not be noticed
        // while abc4.wav is absent.
        int n = 1;
        while (FileExists(stem + std::to_string(n + 1) + ext)) ++n;
        const int r = RandomInt(n) + 1;
        if (r > 1) path = stem + std::to_string(r) + ext;
    }
    if (!found || noDevice || closing()) return found;

    // Slots are used in a ring from 1 to kSlots. When it comes round, the slot's old sample is
    // released even if it is still playing.
    ringIndex = ringIndex >= kSlots ? 1 : ringIndex + 1;
    TSoundSlot& slot = slots[ringIndex];
    slot.sample.reset();
    slot.sample = std::make_unique<TQSVSoundFileSample>(*sound_, path, 0, kCtrlPan | kCtrlVolume);
    slot.kind = kind;
    // The speech mark and seat stay 0 until the sample really starts, so PumpSpeech does not wait
    // for one that was never played.
    slot.speech = 0;
    slot.seat = 0;
    TQSVSoundFileSample& s = *slot.sample;
    s.SetVol(0);
    int volume = VolumeOfLevel(level);
    if (kind == 13 || kind == 14 || kind == 19 || kind == 20) volume -= 350;
    else if (kind == 12 || kind == 18) volume -= 200;
    // The kind's reduction can pass the lower limit: kind 13 at level 24 gives -1050 - 350 =
    // -1400, which is raised to -1300.
    volume = std::max(volume, -1300);
    s.SetVol(volume);
    s.SetPan(pan * 12);
    if (level > 0) {
        s.Play(false);
        if (seat > 0) slot.seat = seat;
        slot.speech = speech;
    }
    return found;
}

void TSoundContainer::PlaySpeechFile(const std::string& path, int seat, int kind) {
    // For seat -1 the kind is an effect code and the path is ignored. PlayEffect then tests
    // soundOff itself.
    if (seat == -1) {
        PlayEffect(kind, -1, 0);
        return;
    }
    if (soundOff()) return;
    int pan = 0;
    const int n = anzspieler;
    // Spreads the seats from 2 upwards evenly from left to right, with seat 1 in the centre. With
    // five players seat 2 gets -100, seat 3 gets -33 and seat 5 gets 100. The test n > 2 also
    // prevents a division by zero.
    if (seat != 1 && n > 2) pan = RoundInt(double(2 * (seat - 2) - (n - 2)) / (n - 2) * 100);
    PlayFile(path, seat, kind, 1, pan, speechLevel);
}

// When an entry for a seat is accepted, the caller's text is emptied, because PumpSpeech shows it
// once the sound starts. A text that is still filled was not taken, or belongs to seat -1. Kind 21
// is queued whatever the speech mode.
void TSoundContainer::QueueSpeech(const std::string& file, std::string& text, int seat, int kind) {
    if (queueCount >= kQueue) return;
    if (!(envparam.speechMode > 1 || kind == 21)) return;
    TSpeechEntry& e = queue[++queueCount];
    e = {file, text, seat, kind};
    if (seat != -1) text.clear();
}

// Returns 3 while speech is running or has just been started, otherwise 0. With a seat given it
// only asks about that seat; only a call with seat 0 takes an entry from the queue.
std::uint8_t TSoundContainer::PumpSpeech(int seat) {
    if (noDevice) return 0;
    const int speed = envparam.animSpeed;
    int f = speed == 6 ? 12 : speed == 5 ? 8 : speed == 4 ? 5 : 2;
    std::uint8_t result = 0;
    for (int i = 1; i <= kSlots; ++i) {
        TSoundSlot& slot = slots[i];
        if (seat != 0 && slot.seat != seat) continue;
        if (!slot.sample || slot.speech <= 0 || !slot.sample->GetPlayStatus()) continue;
        const int k = slot.kind;
        if (k >= 22 && k <= 25) f = 0;
        else if (k == 13 || k == 14 || k == 19 || k == 20) f /= 2;
        else if (k == 15) f = 2;
        // Speech counts as over some way before its end, so the next one can follow sooner at
        // higher speeds. At speed 4 f is 5, and a buffer of 60000 gives 60000 - 20000 = 40000. The
        // lower bounds below keep short samples from being cut too early; speed 6 has none.
        double t = double(slot.sample->BufferSize()) - f / 2.0 * 8000;
        if (speed == 5) t = std::max(t, 25000.0);
        else if (speed < 5) t = std::max(t, 35000.0);
        if (slot.speech == 1 && slot.sample->GetCursorPos() < t) result = 3;
    }
    if (seat != 0 || result == 3) return result;
    if (queueCount == 0) return 0;
    // The entry is copied and removed before it is played, and the vacated last place is cleared.
    const TSpeechEntry e = queue[1];
    for (int i = 1; i < queueCount; ++i) queue[i] = std::move(queue[i + 1]);
    queue[queueCount] = TSpeechEntry{};
    --queueCount;
    PlaySpeechFile(e.file, e.seat, e.kind);
    if (e.seat != -1 && !e.text.empty()) Say(e.text, e.seat, 0, 0);
    return 3;
}

// ---- remarks

double TSoundContainer::EmotionThreshold(int weight, int frequency) {
    // rows: weight 100+, 95-99, 90-94, 80-89, 60-79, below 60; columns: frequency 2, 3, 4
    static constexpr double kThreshold[6][3] = {
        {0.5, 0.2, 0}, {0.7, 0.4, 0.2}, {0.85, 0.6, 0.35}, {0.92, 0.75, 0.5}, {0.96, 0.85, 0.7}, {1, 0.92, 0.7},
    };
    // The result is the value a random number must exceed, so a higher one means fewer remarks.
    // Weight 92 at frequency 3 gives 0.6. Frequencies outside 2 to 4 are clamped to keep the
    // column valid.
    const int row = weight >= 100 ? 0 : weight >= 95 ? 1 : weight >= 90 ? 2 : weight >= 80 ? 3 : weight >= 60 ? 4 : 5;
    return kThreshold[row][std::clamp(frequency, 2, 4) - 2];
}

// Returns the decision to speak, even if sound is off and nothing is said.
bool TSoundContainer::PlayEmotion(int seat, int kind, int weight, int upper, int base) {
    const int frequency = envparam.commentFreq;
    const bool tutorial = cg && cg->gs.ModeFlags[10] != 0;
    bool speak = false;
    if (frequency > 1 && !tutorial) {
        speak = Random() > EmotionThreshold(weight, frequency);
        if (frequency >= 4 && glapp && glapp->beta) speak = true;
        // Comes last so that it also overrides the beta rule: seat 1 makes no remarks.
        if (seat == 1) speak = false;
    }
    if (!speak || soundOff()) return speak;
    switch (kind) {
        case 0:
            if (base != 0) {
                int v = base;
                // Picks from base to upper inclusive: base 3 and upper 5 give 3 to 5, so Say gets
                // 33 to 35. If the range spans 0 and 0 is drawn, base is used instead.
                if (upper != 0 && upper != base) v = base + RandomInt(upper - base + 1);
                if (v == 0) v = base;
                Say("Emotion", seat, 30 + v, 0);
            }
            break;
        case 1: Say("Canasta", seat, 1, 0); break;
        case 2:
            if (base < 2) Say("KontraReDu", seat, 34, 0);
            else if (base == 2) Say("KontraReIhr", seat, 35, 0);
            break;
        case 3: Say("IchGewinn", seat, base, 0); break;
        default: break;
    }
    return speak;
}

// ---- levels

void TSoundContainer::ApplyLevels(bool applyMusic) {
    const THLCOptions* o = glapp ? &glapp->appoptions : nullptr;
    SetLevel(LevelFromOption(o ? o->musicvol : 1), 1, applyMusic);
    SetLevel(LevelFromOption(o ? o->speechvol : 1), 2, applyMusic);
    SetLevel(LevelFromOption(o ? o->effectvol : 1), 3, applyMusic);
}

// which is 1 for music, 2 for speech, 3 for effects and 0 for all three. After a sound failure the
// levels stay as they were.
void TSoundContainer::SetLevel(int level, int which, bool applyMusic) {
    if (soundFailure) return;
    if (which == 0 || which == 1) {
        musicLevel = level;
        if (applyMusic && player_) player_->SetVolume(level * 10);
    }
    if (which == 0 || which == 2) speechLevel = level;
    if (which == 0 || which == 3) effectLevel = level;
}

// ---- music

std::string TSoundContainer::MusicFileName() const {
    return ProgramPath(workdir(), "data/music/" + std::to_string(groupDigit) + std::to_string(trackDigit) + ".mp3");
}

void TSoundContainer::SelectMusic(bool force) {
    if (soundFailure) return;
    // Refreshes musicLevel for the test below without touching the player yet.
    ApplyLevels(false);
    const std::string style = MusicStyle(glapp ? glapp->appoptions.music : 1);
    if (musicLevel <= 0) {
        // Notify is switched off before closing, so MusicNotify does not start another track.
        // musicStopped makes the next call with an audible level start the music even if the style
        // is unchanged.
        player_->Notify = false;
        musicStopped = 1;
        player_->Close();
        return;
    }
    player_->Notify = true;
    if (style != musicStyle || force || musicStopped) SetTrack(style);
    ApplyLevels(true);
    musicStopped = 0;
}

void TSoundContainer::SetTrack(const std::string& style) {
    musicStyle = style;
    NextTrack();
}

void TSoundContainer::NextTrack() {
    if (!player_) return;
    groupDigit = 1;
    trackDigit = 1;
    groupDigit = FileExists(ProgramPath(workdir(), "data/music/21.mp3")) ? 2 : 1;
    // MusicFileName reads the members, so track 2 is entered as a trial and kept only if its file
    // exists. With 21.mp3 present but not 22.mp3 the result is 21.mp3.
    trackDigit = 2;
    trackDigit = FileExists(MusicFileName()) ? 2 : 1;
    auto start = [this] {
        player_->FileName = MusicFileName();
        player_->Open();
        trackOpened = 1;
        player_->Play();
    };
    try {
        start();
    } catch (const EMediaError&) {
        // A failed start is retried once with a fresh player, which takes over the Notify setting.
        // A second failure sets soundFailure, which silences effects as well as music.
        const bool notify = player_->Notify;
        makePlayer();
        player_->Notify = notify;
        try {
            start();
        } catch (const EMediaError&) {
            soundFailure = 1;
        }
    }
    ApplyLevels(true);
}

void TSoundContainer::MusicNotify() {
    if (!player_ || !player_->Notify) return;
    if (soundFailure || musicStopped || musicLevel <= 0) return;
    // Only a track that has reached its end leads to the next start; other notifications are
    // ignored.
    if (player_->isOpen() && player_->Position() >= player_->Length()) NextTrack();
}

}  // namespace hlc
