// The sound container on an offline mixer in a scratch program folder: name resolution and
// variants, levels, the ring, the speech queue and pump, placement, music, no device.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "app/sound_container.h"
#include "framework/hlc_application.h"
#include "platform/random.h"
#include "engine/card_stacks.h"
#include "tests/app/wave_bytes.h"
#include "tests/common/temp_folder.h"

using namespace hlc;
using namespace hlc::wavetest;

namespace {

// A container that records the bubbles it shows.
struct Container : TSoundContainer {
    using TSoundContainer::TSoundContainer;
    // Text and seat of each bubble in the order shown, so a test can tell which phrase brought one
    // up.
    std::vector<std::pair<std::string, int>> said;
    void Say(const std::string& text, int seat, int, int) override { said.emplace_back(text, seat); }
};

// A test writes its wave files, builds the container with start() and then moves time forward by
// hand with render(), so cursor positions are exact. The option levels start at choice 1, which is
// full level. envparam and anzspieler are globals that outlive the test, so the fixture keeps
// copies of them, and the fixed seed makes the random draws repeatable.
struct SoundFolder : ::testing::Test {
    TempFolder dir;
    THLCApplication app;
    TEnvParam savedEnv = envparam;
    int savedPlayers = anzspieler;
    std::unique_ptr<Container> snd;

    SoundFolder() {
        app.workdir = dir.path;
        std::filesystem::create_directories(dir / "data/sound/1");
        std::filesystem::create_directories(dir / "data/music");
        app.appoptions.speechvol = app.appoptions.effectvol = app.appoptions.musicvol = 1;
        app.appoptions.music = 1;
        envparam.speechMode = 3;
        envparam.animSpeed = 3;
        anzspieler = 3;
        RandSeed(37);
    }
    // The container goes first, while the globals still hold the test's values and the application
    // and folder still exist.
    ~SoundFolder() override {
        snd.reset();
        envparam = savedEnv;
        anzspieler = savedPlayers;
    }
    // ApplyLevels carries the options into the container, so a test that changes a volume option
    // afterwards has to call it again.
    void start() {
        snd = std::make_unique<Container>(TQSVSound::Offline());
        snd->ApplyLevels(false);
    }
    // A 44.1 kHz mono 16-bit effect of `bytes` data bytes.
    void wave(const std::string& rel, int bytes) {
        ASSERT_TRUE(writeFile(dir / rel, pcmWave(1, 44100, 16, tone16(bytes / 2, 1000))));
    }
    // Mixes in blocks of at most 4096 stereo frames on the calling thread. The effects are 44.1
    // kHz mono with 16 bits, so a frame moves their cursor by 2 bytes: render(100) means 200
    // bytes.
    void render(int frames) {
        std::vector<std::int16_t> out(2 * 4096);
        while (frames > 0) {
            const int n = std::min(frames, 4096);
            snd->device().device()->render(out.data(), n);
            frames -= n;
        }
    }
    // Slots count from 1, and ringIndex is the slot that was filled last.
    TSoundContainer::TSoundSlot& slot(int i) { return snd->slots[i]; }
    TSoundContainer::TSoundSlot& last() { return snd->slots[snd->ringIndex]; }
};

}  // namespace

// The files have different lengths, so the buffer size tells which one was taken. A name ending in
// 1 keeps to its own file, while applaus0 draws among applaus0, applaus02 and applaus03. The last
// two are written after start(), so they must be found at the time of playing.
TEST_F(SoundFolder, VariantsAreDrawnEvenlyAndAPlainFileIsAlwaysItself) {
    wave("data/sound/applaus0.wav", 1000);
    wave("data/sound/applaus1.wav", 1100);
    start();
    std::map<std::uint32_t, int> seen;
    for (int i = 0; i < 300; ++i) {
        ASSERT_TRUE(snd->PlayFile("applaus1", 0, 0, 0, 0, 100));
        ++seen[last().sample->BufferSize()];
    }
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[1100], 300);

    wave("data/sound/applaus02.wav", 2000);
    wave("data/sound/applaus03.wav", 3000);
    seen.clear();
    const int n = 3000;
    for (int i = 0; i < n; ++i) {
        ASSERT_TRUE(snd->PlayFile("applaus0", 0, 0, 0, 0, 100));
        ++seen[last().sample->BufferSize()];
    }
    // An even draw gives about 1000 hits for each size, and 150 either way is allowed, several
    // times the spread that chance gives 3000 draws.
    for (std::uint32_t size : {1000u, 2000u, 3000u}) EXPECT_NEAR(seen[size], n / 3, n / 20) << size;
}

TEST_F(SoundFolder, NamesResolveByUnderscoreFallbackThenTheSoundFolder) {
    wave("data/sound/1/hallo.wav", 800);
    wave("data/sound/up.wav", 600);
    ASSERT_TRUE(writeFile(dir / "data/sound/only.mp3", Bytes(100, 0xFF)));
    start();
    EXPECT_TRUE(snd->PlayFile("data/sound/1/hallo_.wav", 2, 0, 1, 0, 100));  // the underscore goes
    EXPECT_EQ(last().sample->BufferSize(), 800u);
    EXPECT_TRUE(snd->PlayFile("data/sound/1/hallo.wav", 2, 0, 1, 0, 100));
    EXPECT_TRUE(snd->PlayFile("up", 0, 0, 0, 0, 100));
    EXPECT_EQ(last().sample->BufferSize(), 600u);
    // an MP3 effect is found, but its sample has no buffer: it plays nothing and no call on it fails
    EXPECT_TRUE(snd->PlayFile("only", 0, 0, 0, 0, 100));
    EXPECT_FALSE(last().sample->hasBuffer());
    EXPECT_FALSE(last().sample->GetPlayStatus());
    // A name that resolves to no file must answer false and take no slot, unlike the MP3 above,
    // which was found and took one.
    const int used = snd->ringIndex;
    EXPECT_FALSE(snd->PlayFile("missing", 0, 0, 0, 0, 100));
    EXPECT_FALSE(snd->PlayFile("data/sound/1/gone_.wav", 0, 0, 0, 0, 100));
    EXPECT_EQ(snd->ringIndex, used);
}

// Covers the way from an option choice to a level and from a level to the sample's volume, first
// with direct levels, then through ApplyLevels and PlayEffect. Silence comes in two forms:
// PlayFile at level 0 leaves a sample that isn't playing, while PlayEffect at effect level 0
// doesn't even take a slot.
TEST_F(SoundFolder, LevelsGiveVolumeStepsAndLevelZeroStartsNothing) {
    wave("data/sound/down.wav", 600);
    wave("data/sound/_cleg.wav", 600);
    // For kind 0 the volume drops by 150 for each step of ten below 90: 60 lies three steps down,
    // so -450, and 24 lies seven down, so -1050. Below 10 it is -1300. At level 60, kind 13 is 350
    // quieter than kind 0 and kind 12 is 200 quieter, but kind 19 at level 9 stays at -1300.
    const struct {
        int level, kind, volume;
    } steps[] = {{100, 0, 0},     {90, 0, 0},     {89, 0, -150},  {60, 0, -450},  {45, 0, -750},
                 {10, 0, -1200},  {9, 0, -1300},  {1, 0, -1300},  {60, 13, -800}, {60, 12, -650},
                 {9, 19, -1300},  {24, 0, -1050}};
    start();
    for (auto s : steps) {
        snd->PlayFile("down", 0, s.kind, 0, 0, s.level);
        EXPECT_EQ(last().sample->GetVol(), s.volume) << s.level << "/" << s.kind;
        EXPECT_TRUE(last().sample->GetPlayStatus());
    }
    snd->PlayFile("down", 0, 0, 0, 0, 0);
    EXPECT_FALSE(last().sample->GetPlayStatus());

    const struct {
        int choice, level;
    } options[] = {{0, 100}, {1, 100}, {2, 60}, {3, 40}, {4, 24}, {5, 12}, {6, 0}, {9, 0}};
    // Choice 1 is the loudest and 6 is silent; 9, past the listed choices, is silent too, while 0
    // counts as full level.
    for (auto o : options) EXPECT_EQ(TSoundContainer::LevelFromOption(o.choice), o.level) << o.choice;

    app.appoptions.effectvol = 2;  // level 60
    snd->ApplyLevels(false);
    snd->PlayEffect(2, 0, 0);
    EXPECT_EQ(last().sample->GetVol(), -450);
    EXPECT_EQ(last().sample->GetPan(), 0);
    // a placed effect plays at the effect level times the placement level
    clearCardStacks();
    // A depth of -910 takes 910 / 14 = 65 off the 120. The product 33 then falls in the thirties,
    // six steps below 90, so the volume is -900.
    spieler[3].basePose.v[0] = 650;
    spieler[3].basePose.v[2] = -910;  // placement level 120 - 65 = 55
    snd->PlayEffect(20, 3, 1);
    EXPECT_EQ(last().sample->GetVol(), -900);  // 60 x 55 / 100 = 33
    // Choice 6 is level 0. Both the unplaced and the placed effect must then leave the ring where
    // it is.
    app.appoptions.effectvol = 6;
    snd->ApplyLevels(false);
    const int used = snd->ringIndex;
    snd->PlayEffect(2, 0, 0);
    snd->PlayEffect(20, 3, 1);
    EXPECT_EQ(snd->ringIndex, used);
    app.appoptions.effectvol = 1;
    // soundoff wins over the volume choice, which is back at full level here.
    app.appoptions.soundoff = 1;
    snd->ApplyLevels(false);
    snd->PlayEffect(2, 0, 0);
    EXPECT_EQ(snd->ringIndex, used);
}

TEST_F(SoundFolder, PlacementFollowsTheCardOnTheTable) {
    // The stacks are global, so poses left by another test are cleared before new ones are set.
    clearCardStacks();
    spieler[1].basePose.v[0] = 600;
    spieler[1].cards[2].pose.x = 22;  // x 622: pan -5 x 3
    spieler[1].basePose.v[2] = 0;
    spieler[4].basePose.v[0] = 2000;  // pan far right
    spieler[4].basePose.v[2] = -2800; // level 120 - 200
    spieler[5].basePose.v[0] = 100;
    spieler[5].basePose.v[2] = 140;
    // The depth value divided by 14 is added to 120 and the sum is held within 0 to 100: -2800
    // gives -80, so 0, and 140 gives 130, so 100. Stack 0, a negative stack, card 0 and stack 25
    // name no card on the table and get the neutral answer, full level in the middle.
    const struct {
        int stack, card, level, pan;
    } cases[] = {{1, 2, 100, -15}, {4, 1, 0, 100}, {5, 3, 100, -98}, {0, 1, 100, 0},
                 {-4, 1, 100, 0},  {4, 0, 100, 0}, {25, 1, 100, 0}};
    for (auto c : cases) {
        // Both start at a value that no row expects, so a call that left one unset would show.
        int level = -1, pan = -1;
        TSoundContainer::EffectPlacement(c.stack, c.card, level, pan);
        EXPECT_EQ(level, c.level) << c.stack << "/" << c.card;
        EXPECT_EQ(pan, c.pan) << c.stack << "/" << c.card;
    }
}

// The ring has 14 slots. At 400,000 bytes no sound can end by itself during the test, so a slot
// that restarts does so because it was reused.
TEST_F(SoundFolder, TheFifteenthSoundReusesSlotOneAndStopsIt) {
    wave("data/sound/long.wav", 400000);
    start();
    for (int i = 1; i <= 14; ++i) snd->PlayFile("long", 0, 0, 0, 0, 100);
    EXPECT_EQ(snd->ringIndex, 14);
    render(100);
    const TQSVSoundFileSample* first = slot(1).sample.get();
    EXPECT_GT(first->BufferSize(), 0u);
    EXPECT_EQ(slot(1).sample->GetCursorPos(), 200);
    snd->PlayFile("long", 0, 7, 0, 0, 100);
    EXPECT_EQ(snd->ringIndex, 1);
    EXPECT_EQ(slot(1).kind, 7);
    EXPECT_EQ(slot(1).sample->GetCursorPos(), 0);  // a new sample from the start
    render(100);
    // Had the old sound gone on beside its replacement, slot 1 would not be back at 200 bytes
    // while slot 2 has reached 400.
    int playing = 0;
    for (int i = 1; i <= 14; ++i) playing += slot(i).sample->GetPlayStatus();
    EXPECT_EQ(playing, 14);
    EXPECT_EQ(slot(2).sample->GetCursorPos(), 400);
    EXPECT_EQ(slot(1).sample->GetCursorPos(), 200);
}

// No sound files are written, because queueing stores the name without looking for it. An accepted
// phrase with a seat takes the caller's text and leaves it empty, so further sounds of the same
// phrase bring no second bubble. A refused one leaves the text alone, whether speech is off or the
// queue is full.
TEST_F(SoundFolder, QueueKeepsFiveAndOnlyTheFirstSoundCarriesTheBubble) {
    start();
    std::string text = "Hallo";
    snd->QueueSpeech("a", text, 2, 0);
    EXPECT_EQ(text, "");
    snd->QueueSpeech("b", text, 2, 0);
    EXPECT_EQ(snd->queue[1].text, "Hallo");
    EXPECT_EQ(snd->queue[2].text, "");
    std::string chip = "x";
    snd->QueueSpeech("", chip, -1, 21);
    EXPECT_EQ(chip, "x");  // seat -1 keeps the caller's text
    envparam.speechMode = 1;
    std::string off = "aus";
    snd->QueueSpeech("c", off, 3, 0);
    // The count is 3 from a, b and the chip sound; c was refused because speech is off.
    EXPECT_EQ(snd->queueCount, 3);
    EXPECT_EQ(off, "aus");
    snd->QueueSpeech("", off, -1, 21);  // a chip sound is queued with speech off
    envparam.speechMode = 3;
    snd->QueueSpeech("d", text, 3, 0);
    EXPECT_EQ(snd->queueCount, 5);
    std::string sixth = "sechs";
    snd->QueueSpeech("e", sixth, 4, 0);
    EXPECT_EQ(snd->queueCount, 5);
    EXPECT_EQ(sixth, "sechs");
    EXPECT_EQ(snd->queue[5].file, "d");
}

// Seat 1 is heard in the middle and the others are spread evenly from left to right. With five
// players the four others stand 200 / 3 apart: -100, -33, 33 and 100. With two players the single
// opponent has no span to be spread over and is centred. The sample gets the value times 12.
TEST_F(SoundFolder, SpeechPansSeatsAcrossTheTable) {
    wave("data/sound/1/p.wav", 1000);
    start();
    const struct {
        int players, seat, pan;
    } cases[] = {{3, 1, 0}, {3, 2, -100}, {3, 3, 100}, {2, 2, 0}, {5, 2, -100}, {5, 3, -33}, {5, 4, 33}, {5, 5, 100}};
    for (auto c : cases) {
        anzspieler = c.players;
        snd->PlaySpeechFile("data/sound/1/p.wav", c.seat, 0);
        EXPECT_EQ(last().sample->GetPan(), c.pan * 12) << c.players << " players, seat " << c.seat;
        EXPECT_EQ(last().seat, c.seat);
        EXPECT_EQ(last().speech, 1);
    }
}

// The pump is called by hand between exact amounts of rendered sound, one frame before and one
// frame after the point where the next phrase may start. Here it answers 3 while speech is running
// and 0 when there is none, and queueCount shows whether a phrase has left the queue.
TEST_F(SoundFolder, PumpOverlapsPhrasesByTheAnimationSpeed) {
    wave("data/sound/1/a.wav", 100000);
    wave("data/sound/1/b.wav", 100000);
    wave("data/sound/raunen0.wav", 100000);
    start();
    envparam.animSpeed = 6;
    std::string t1 = "Erster", t2 = "Zweiter";
    snd->QueueSpeech("data/sound/1/a.wav", t1, 2, 0);
    snd->QueueSpeech("data/sound/1/b.wav", t2, 3, 22);
    snd->QueueSpeech("data/sound/1/a.wav", t2, 2, 0);
    EXPECT_EQ(snd->PumpSpeech(0), 3);  // starts the first
    EXPECT_EQ(snd->queueCount, 2);
    ASSERT_EQ(snd->said.size(), 1u);
    EXPECT_EQ(snd->said[0], (std::pair<std::string, int>("Erster", 2)));
    // Asked for a seat, the pump answers for the phrase now playing: seat 2 is speaking, while
    // seat 3 is still waiting in the queue.
    EXPECT_EQ(snd->PumpSpeech(2), 3);
    EXPECT_EQ(snd->PumpSpeech(3), 0);
    render(25999);  // 51,998 bytes: 48,000 before the end is 52,000
    EXPECT_EQ(snd->PumpSpeech(0), 3);
    EXPECT_EQ(snd->queueCount, 2);
    // This frame brings the cursor to 52,000 bytes, the first position at which the second phrase
    // may start.
    render(1);
    EXPECT_EQ(snd->PumpSpeech(0), 3);  // the second starts while the first still plays
    EXPECT_EQ(snd->queueCount, 1);
    ASSERT_EQ(snd->said.size(), 2u);
    EXPECT_EQ(snd->said[1], (std::pair<std::string, int>("Zweiter", 3)));
    EXPECT_TRUE(slot(1).sample->GetPlayStatus());
    // after a phrase of kind 22 the next waits for its very end
    render(49999);
    EXPECT_EQ(snd->PumpSpeech(0), 3);
    EXPECT_EQ(snd->queueCount, 1);
    render(1);
    EXPECT_EQ(snd->PumpSpeech(0), 3);
    EXPECT_EQ(snd->queueCount, 0);
    EXPECT_EQ(snd->said.size(), 2u);  // the third had no text left: no bubble
    render(50000);
    EXPECT_EQ(snd->PumpSpeech(0), 0);

    // at speed 3 a phrase may not end earlier than 35,000 bytes in
    envparam.animSpeed = 3;
    // 35,000 bytes are 17,500 frames, so the second phrase must still wait at 17,499 although just
    // 1,002 bytes of the first are left.
    wave("data/sound/1/s.wav", 36000);
    snd->QueueSpeech("data/sound/1/s.wav", t2, 2, 0);
    snd->QueueSpeech("data/sound/1/s.wav", t2, 2, 0);
    EXPECT_EQ(snd->PumpSpeech(0), 3);
    render(17499);
    EXPECT_EQ(snd->PumpSpeech(0), 3);
    EXPECT_EQ(snd->queueCount, 1);
    render(1);
    EXPECT_EQ(snd->PumpSpeech(0), 3);
    EXPECT_EQ(snd->queueCount, 0);

    // a queued murmur (seat -1) plays as speech of kind 15
    render(20000);
    std::string none;
    // The file name is empty, so the pump has to find the sound from the kind.
    snd->QueueSpeech("", none, -1, 34);
    EXPECT_EQ(snd->PumpSpeech(0), 3);
    EXPECT_EQ(last().kind, 15);
    EXPECT_EQ(last().speech, 1);
    EXPECT_EQ(snd->PumpSpeech(0), 3);
}

// The result of PlayFile tells whether the file was found, not whether it is heard. The pump must
// answer 0, or a caller waiting for the speech to end would wait for sound that never plays. No
// slot gets a sample and no bubble appears.
TEST_F(SoundFolder, WithoutADeviceEveryRequestDoesNothing) {
    wave("data/sound/down.wav", 600);
    wave("data/sound/1/a.wav", 600);
    snd = std::make_unique<Container>(TQSVSound::Missing());
    snd->ApplyLevels(false);
    EXPECT_EQ(snd->noDevice, 1);
    EXPECT_TRUE(snd->PlayFile("down", 0, 0, 0, 0, 100));  // found, not played
    snd->PlayEffect(2, 0, 0);
    std::string text = "Hallo";
    snd->QueueSpeech("data/sound/1/a.wav", text, 2, 0);
    EXPECT_EQ(snd->PumpSpeech(0), 0);
    EXPECT_EQ(snd->PumpSpeech(2), 0);
    snd->SelectMusic(true);
    for (int i = 1; i <= TSoundContainer::kSlots; ++i) EXPECT_FALSE(slot(i).sample);
    EXPECT_TRUE(snd->said.empty());
}

// The style is a group digit and a track digit, with x for a digit left open. Choices 4 to 12 are
// group 1 and 13 to 21 are group 2: 12 - 3 = 9 gives 19, and 13 - 12 = 1 gives 21.
TEST_F(SoundFolder, MusicStylesOfTheChoices) {
    const struct {
        int choice;
        const char* style;
    } cases[] = {{1, "xx"}, {2, "1x"}, {3, "2x"}, {4, "11"}, {12, "19"}, {13, "21"}, {21, "29"}};
    for (auto c : cases) EXPECT_EQ(TSoundContainer::MusicStyle(c.choice), c.style) << c.choice;
}
