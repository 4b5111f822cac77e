// Say on an offline mixer in a scratch program folder: the files each mode queues, the
// phrase placeholders, the bubbles (shown, held while another seat speaks, replaced), and
// the remarks made by chance.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "app/sound_container.h"
#include "app/speech_reader.h"
#include "app/speech_say.h"
#include "engine/game_state.h"
#include "framework/hlc_application.h"
#include "platform/cp1252.h"
#include "platform/random.h"
#include "platform/ticks.h"
#include "tests/app/wave_bytes.h"
#include "tests/common/temp_folder.h"

using namespace hlc;
using namespace hlc::wavetest;

namespace {

// Keeps the latest caption and visibility for each element of diIPanel and drops calls for other
// dialogs. An element that was never written has no map entry, so count() can tell "no bubble"
// from an empty one.
struct PanelDialogs : DialogService {
    std::map<int, std::string> caption;
    std::map<int, bool> visible;
    void SetVisible(int dialog, int element, bool flag) override {
        if (dialog == diIPanel) visible[element] = flag;
    }
    void SetCaption(int dialog, int element, const std::string& text) override {
        if (dialog == diIPanel) caption[element] = text;
    }
};

// The order of the members matters. The panel must exist before scopedPanel takes a reference to
// it, and savedEnv and savedPlayers are copied before the constructor body changes the globals.
struct Speech : ::testing::Test {
    TempFolder dir;
    THLCApplication app;
    PanelDialogs panel;
    ScopedService<DialogService> scopedPanel{panel};
    TSCReader reader;
    // The initialiser already installs this fixture's reader and keeps the former one, which the
    // destructor puts back.
    TSCReader* readerBefore = SetSpeechReader(&reader);
    FakeClock clock{5000};
    TEnvParam savedEnv = envparam;
    int savedPlayers = anzspieler;
    // Held by pointer so that it can be made last and destroyed first, apart from the order of the
    // other members.
    std::unique_ptr<TSoundContainer> snd;

    Speech() {
        app.workdir = dir.path;
        app.appoptions.speechvol = app.appoptions.effectvol = app.appoptions.musicvol = 1;
        std::filesystem::create_directories(dir / "data/sound/1");
        envparam.speechMode = 3;
        envparam.animSpeed = 3;
        // Comes back as the bubble's duration in the bubble block test.
        envparam.pauseLong = 2500;
        anzspieler = 4;
        CreateGameState();
        // All eight seats speak with voice 1, so phrase() and wave() need to fill just that table
        // and that folder.
        for (int s = 1; s <= 8; ++s) cg->gs.Voices[s] = 1;
        diIPanel = 40;
        // Seat s gets element 100 + s: the bubble of seat 2 is read from caption[102].
        for (int s = 0; s <= 10; ++s) elSeatPlate[s] = 100 + s;
        RandSeed(38);
        snd = std::make_unique<TSoundContainer>(TQSVSound::Offline());
        snd->ApplyLevels(false);
    }
    // The container goes first, while the reader and the globals it was used with are still in
    // place. The game state is rebuilt last, after the player count has its former value again.
    ~Speech() override {
        snd.reset();
        SetSpeechReader(readerBefore);
        envparam = savedEnv;
        anzspieler = savedPlayers;
        diIPanel = 0;
        for (int s = 0; s <= 10; ++s) elSeatPlate[s] = 0;
        CreateGameState();
    }
    // The count is raised before it is used as the index, so the first phrase lands at 1, where
    // the reader's lists start.
    void phrase(int code, const std::string& utf8) {
        reader.phrases[1][code][++reader.counts[1][code]] = W(utf8);
    }
    // bytes is the size of the sample data, not of the file. Samples are 16 bit, hence bytes / 2
    // of them; at 22050 mono samples a second, 88200 bytes last two seconds.
    void wave(const std::string& name, int bytes) {
        ASSERT_TRUE(writeFile(dir / ("data/sound/1/" + name), pcmWave(1, 22050, 16, tone16(bytes / 2, 800))));
    }
    // The queued files (named within the voice folder) with their kinds.
    std::vector<std::pair<std::string, int>> queued() const {
        std::vector<std::pair<std::string, int>> q;
        const std::string folder = dir.path + "/data/sound/1/";
        for (int i = 1; i <= snd->queueCount; ++i) {
            std::string f = snd->queue[i].file;
            // Only a prefix at position 0 is cut. A file queued from another folder keeps its
            // whole path and shows up as a mismatch.
            if (f.rfind(folder, 0) == 0) f.erase(0, folder.size());
            q.emplace_back(f, snd->queue[i].kind);
        }
        return q;
    }
    // Moves playback on and throws the sound away. The buffer holds 1024 stereo frames, so a
    // longer request runs in pieces: 2500 frames become 1024, 1024 and 452.
    void render(int frames) {
        std::vector<std::int16_t> out(2 * 1024);
        while (frames > 0) {
            const int n = std::min(frames, 1024);
            snd->device().device()->render(out.data(), n);
            frames -= n;
        }
    }
};

}  // namespace

// The phrase modes look up their code and put the text in place of %. With "Otto" and mode 24 the
// phrase "% gewinnt!" becomes two files, Otto.wav and _gewinnt!.wav. The low modes and those from
// 100 work on the text itself: whole, word by word, or split into a suit and a game.
TEST_F(Speech, EachModeQueuesItsFilesAndShowsItsBubble) {
    phrase(16, "Ich erhöhe");
    phrase(22, "%?");
    phrase(23, "Gut gespielt.");
    phrase(24, "% gewinnt!");
    phrase(25, "Alles meins, %!");
    using Files = std::vector<std::pair<std::string, int>>;
    struct Case {
        const char* text;
        int mode;
        // The second number is the kind of the queue entry. Where a phrase has an inserted word,
        // that word's file carries the mode and the rest carries 0.
        Files files;
        // Captions on the panel start with "?", which the text held in a queue entry does not
        // have.
        const char* bubble;  // null: none
    } cases[] = {
        {"Otto", 24, {{"Otto.wav", 24}, {"_gewinnt!.wav", 0}}, "?Otto gewinnt!"},
        {"Ich", 25, {{"Alles_meins_!.wav", 0}, {"Ich.wav", 25}}, "?Alles meins, Ich!"},
        {"Kreuz", 22, {{"Kreuz_.wav", 22}}, "?Kreuz?"},
        {"IchGewinn", 23, {{"Gut_gespielt_.wav", 23}}, "?Gut gespielt."},
        {"Erhöhe", 16, {{"Ich_erhoehe.wav", 16}}, nullptr},
        {"Erhöhe", 17, {}, nullptr},  // no phrase for the code: nothing at all
        {"Guten Tag", 0, {}, "?Guten Tag"},
        {"Guten Tag", 1, {{"Guten_Tag.wav", 0}}, "?Guten Tag"},
        {"Guten  Tag, Süße", 4, {{"Guten.wav", 0}, {"Tag.wav", 0}, {"Sueße.wav", 0}}, "?Guten  Tag, Süße"},
        {"Herzsolo", 100, {{"Herz_.wav", 0}, {"_solo.wav", 0}}, "?Herzsolo"},
        {"Farb-Wenz", 101, {{"Farb_.wav", 0}, {"_Wenz.wav", 0}}, "?Farb-Wenz"},
        {"Solo", 101, {{"_Solo.wav", 0}}, "?Solo"},
        {"Text", 2, {}, "?Text"},
    };
    for (const Case& c : cases) {
        // All rows share one fixture. Without these resets a row that expects no bubble would find
        // the caption and the state 3 of the row before it.
        snd->queueCount = 0;
        panel.caption.clear();
        cg->gs.BubbleState[2] = 0;
        snd->Say(W(c.text), 2, c.mode, 0);
        // the file names are UTF-8 on the file system, like this source
        EXPECT_EQ(queued(), c.files) << c.text << " mode " << c.mode;
        // nothing speaks, so no queued sound carries a bubble
        for (int i = 1; i <= snd->queueCount; ++i) EXPECT_EQ(snd->queue[i].text, "") << c.text;
        if (c.bubble) {
            EXPECT_EQ(panel.caption[102], W(c.bubble)) << c.text << " mode " << c.mode;
            EXPECT_EQ(cg->gs.BubbleState[2], 3) << c.text;
        } else {
            // count() is used because operator[] would create the missing entry.
            EXPECT_EQ(panel.caption.count(102), 0u) << c.text << " mode " << c.mode;
            EXPECT_EQ(cg->gs.BubbleState[2], 0) << c.text;
        }
    }
}

// The phrase "%?" asks for Kreuz_.wav, but the folder holds just Kreuz.wav. The queue still names
// the first; the plain file is found when the pump loads the sound.
TEST_F(Speech, TheQuestioningFormFallsBackToThePlainFile) {
    phrase(22, "%?");
    wave("Kreuz.wav", 3000);
    snd->Say("Kreuz", 3, 22, 0);
    // The 3 is the pump's result and not the seat: the next test gets 3 as well while seat 2
    // starts.
    ASSERT_EQ(snd->PumpSpeech(0), 3);
    const auto& slot = snd->slots[snd->ringIndex];
    ASSERT_TRUE(slot.sample);
    // Matches the 3000 data bytes written above, which shows that Kreuz.wav was the file loaded.
    EXPECT_EQ(slot.sample->BufferSize(), 3000u);
    EXPECT_EQ(slot.seat, 3);
    EXPECT_EQ(slot.kind, 22);
    EXPECT_EQ(slot.speech, 1);
}

// Lang.wav keeps seat 2 talking for two seconds, long enough for the other seats to queue up
// behind it.
TEST_F(Speech, WhileAnotherSeatSpeaksTheBubbleWaitsForItsFirstSound) {
    phrase(24, "% gewinnt!");
    phrase(16, "Ich erhöhe");
    wave("Lang.wav", 88200);
    wave("Otto.wav", 8000);
    snd->Say("Lang", 2, 1, 0);
    ASSERT_EQ(snd->PumpSpeech(0), 3);  // seat 2 starts speaking
    snd->Say("Otto", 3, 24, 0);
    snd->Say(W("Erhöhe"), 4, 16, 0);
    EXPECT_EQ(panel.caption.count(103), 0u);
    EXPECT_EQ(cg->gs.BubbleState[3], 0);
    // Lang.wav left the queue when it started. What remains is Otto.wav and _gewinnt!.wav for seat
    // 3, then Ich_erhoehe.wav for seat 4.
    ASSERT_EQ(snd->queueCount, 3);
    EXPECT_EQ(snd->queue[1].text, "Otto gewinnt!");  // the first sound carries the bubble
    EXPECT_EQ(snd->queue[2].text, "");
    EXPECT_EQ(snd->queue[3].text, "");  // an action shows none

    int frames = 0;
    // The queue shrinks as soon as the next sound starts. The limit on frames turns a sound that
    // never starts into a failure instead of an endless loop.
    while (snd->queueCount == 3 && frames < 10 * 44100) {
        render(512);
        frames += 512;
        snd->PumpSpeech(0);
    }
    // Exactly one entry was taken, so the checks below see the moment when seat 3's first sound
    // begins.
    ASSERT_EQ(snd->queueCount, 2) << "seat 3 never started";
    EXPECT_EQ(snd->slots[snd->ringIndex].seat, 3);
    EXPECT_EQ(panel.caption[103], "?Otto gewinnt!");
    EXPECT_TRUE(panel.visible[103]);
    EXPECT_EQ(cg->gs.BubbleState[3], 3);
}

TEST_F(Speech, TheBubbleBlockAndASecondBubbleOfTheSameSeat) {
    const int before = cg->gs.SpeechCount;
    snd->Say("Erst", 5, 0, 0);
    // A reference into the game state, so the second Say for seat 5 shows through it without
    // another lookup.
    const TBubble& b = cg->gs.Bubbles[5];
    // The fake clock starts at 5000; after the advance of 700 the second bubble must start at
    // 5700.
    EXPECT_EQ(b.start, 5000);
    EXPECT_EQ(b.duration, 2500);
    EXPECT_EQ(b.dialog, 40);
    EXPECT_EQ(b.element, 105);
    clock.advance(700);
    snd->Say("Dann", 5, 0, 0);
    EXPECT_EQ(panel.caption[105], "?Dann");
    EXPECT_TRUE(panel.visible[105]) << "the second bubble must replace the first, not hide it";
    EXPECT_EQ(b.start, 5700);
    // Both calls count although mode 0 queues no sound.
    EXPECT_EQ(cg->gs.SpeechCount, before + 2);

    // a kept bubble records no element, so the game tick never takes it down
    snd->Say("Bleibt", 6, 0, 1);
    EXPECT_EQ(cg->gs.Bubbles[6].element, 0);
    EXPECT_EQ(cg->gs.BubbleState[6], 3);

    // with the sound-off flag no bubble appears
    app.appoptions.soundoff = 1;
    snd->Say("Still", 7, 0, 0);
    EXPECT_EQ(panel.caption.count(107), 0u);
    EXPECT_EQ(cg->gs.BubbleState[7], 0);
}

namespace {

// Records what the remarks say instead of speaking.
struct Remarks : TSoundContainer {
    using TSoundContainer::TSoundContainer;
    std::vector<std::tuple<std::string, int, int>> said;
    // Replaces the virtual Say, so PlayEmotion runs its real decision and its result ends up in
    // said. The fourth argument is not recorded.
    void Say(const std::string& text, int seat, int mode, int) override { said.emplace_back(text, seat, mode); }
};

struct Emotion : ::testing::Test {
    THLCApplication app;
    TEnvParam savedEnv = envparam;
    Remarks snd{TQSVSound::Offline()};
    Emotion() {
        CreateGameState();
        // A fixed seed makes the counts repeatable, so the ranges in the tests cannot fail by
        // chance.
        RandSeed(24);
    }
    ~Emotion() override {
        envparam = savedEnv;
        CreateGameState();
    }
    // How many of n remarks were made.
    int made(int n, int seat, int kind, int weight, int upper, int base) {
        int k = 0;
        // Counts the decision that PlayEmotion returns. That can be true with nothing said, as the
        // end of the last test shows.
        for (int i = 0; i < n; ++i) k += snd.PlayEmotion(seat, kind, weight, upper, base) ? 1 : 0;
        return k;
    }
};

}  // namespace

TEST_F(Emotion, TheTalkFrequencyDecides) {
    struct Case {
        int frequency, weight, seat;
        bool beta, tutorial;
        // The bounds surround the expected share of 400 tries: 80 percent is 320, within 280 to
        // 360, and 8 percent is 32, within 15 to 60.
        int low, high;  // made of 400
    } cases[] = {
        {2, 59, 3, false, false, 0, 0},        // below 60 never at frequency 2
        {4, 100, 3, false, false, 400, 400},   // 100 always at frequency 4
        {3, 100, 3, false, false, 280, 360},   // 80 percent
        {2, 85, 3, false, false, 15, 60},      // 8 percent
        {4, 0, 3, false, false, 90, 150},      // 30 percent
        {4, 0, 3, true, false, 400, 400},      // the debug mode always speaks at frequency 4
        {3, 0, 3, true, false, 10, 60},        // but only there
        {4, 100, 1, true, false, 0, 0},        // the human never
        {4, 100, 3, false, true, 0, 0},        // nor anyone in the tutorial
        {1, 100, 3, true, false, 0, 0},        // nor with remarks off
    };
    for (const Case& c : cases) {
        envparam.commentFreq = c.frequency;
        app.beta = c.beta;
        // The same flag that starting a tutorial chapter sets.
        cg->gs.ModeFlags[10] = c.tutorial ? 1 : 0;
        snd.said.clear();
        // Upper and base are both 3, a mood other than 0, so each positive decision must also
        // leave one entry in said.
        const int n = made(400, c.seat, 0, c.weight, 3, 3);
        EXPECT_GE(n, c.low) << c.frequency << "/" << c.weight;
        EXPECT_LE(n, c.high) << c.frequency << "/" << c.weight;
        EXPECT_EQ(int(snd.said.size()), n);
    }
}

// For kind 0 the mode is 30 plus a mood between base and upper: -3 to -2 gives 27 or 28. An upper
// of 0 means the base alone, so 0 with -3 gives just 27. Kind 3 passes its number on as the mode.
TEST_F(Emotion, WhatARemarkSays) {
    envparam.commentFreq = 4;
    struct Case {
        int kind, upper, base;
        std::set<int> modes;
        const char* text;
    } cases[] = {
        {0, -2, -3, {27, 28}, "Emotion"},
        {0, -1, -2, {28, 29}, "Emotion"},
        {0, 2, 1, {31, 32}, "Emotion"},
        {0, 3, 3, {33}, "Emotion"},
        {0, 0, -3, {27}, "Emotion"},
        {3, 24, 24, {24}, "IchGewinn"},
        {3, 40, 40, {40}, "IchGewinn"},
    };
    for (const Case& c : cases) {
        snd.said.clear();
        // Weight 100 at frequency 4 speaks each time, so all 200 tries must count; that many also
        // let both modes of a pair turn up.
        ASSERT_EQ(made(200, 4, c.kind, 100, c.upper, c.base), 200);
        std::set<int> modes;
        for (const auto& [text, seat, mode] : snd.said) {
            EXPECT_EQ(text, c.text);
            EXPECT_EQ(seat, 4);
            modes.insert(mode);
        }
        // Comparing whole sets catches a mode that never came as well as one outside the range.
        EXPECT_EQ(modes, c.modes) << c.kind << " " << c.base << ".." << c.upper;
    }
    // a mood of base 0 says nothing, but the decision stands
    snd.said.clear();
    EXPECT_TRUE(snd.PlayEmotion(4, 0, 100, 0, 0));
    EXPECT_TRUE(snd.said.empty());
    // with the sound off nothing is said either
    app.appoptions.soundoff = 1;
    EXPECT_TRUE(snd.PlayEmotion(4, 3, 100, 24, 24));
    EXPECT_TRUE(snd.said.empty());
}
