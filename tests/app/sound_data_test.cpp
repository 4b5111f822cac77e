// The built sound data through the container: every effect code finds its file and every
// file decodes; the music tracks are chosen, restarted and stopped.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/sound_container.h"
#include "app/sound_wave.h"
#include "framework/hlc_application.h"
#include "platform/audio_mp3.h"
#include "platform/random.h"
#include "tests/common/temp_folder.h"

using namespace hlc;

namespace {

// The game folder made by the build; its sound and music files must exist before these tests run.
const std::string kGame = std::string(HOLDEM_BUILD_DIR) + "/game";

// Runs the container on the built data with an offline mixer, so a track moves on just as far as
// render() takes it. A test that needs other files points app.workdir to its own folder before
// calling start().
struct Music : ::testing::Test {
    THLCApplication app;
    std::unique_ptr<TSoundContainer> snd;
    Music() {
        app.workdir = kGame;
        app.appoptions.speechvol = app.appoptions.effectvol = app.appoptions.musicvol = 1;
        app.appoptions.music = 1;
        RandSeed(5);
    }
    ~Music() override { snd.reset(); }
    // Replaces any earlier container, so a loop can begin each case with fresh digits and failure
    // flags.
    void start() {
        snd = std::make_unique<TSoundContainer>(TQSVSound::Offline());
        snd->ApplyLevels(false);
    }
    // Counts in size_t because whole tracks are rendered. The output is stereo, two values for
    // each frame.
    void render(std::size_t frames) {
        std::vector<std::int16_t> out(2 * 8192);
        while (frames > 0) {
            const int n = int(std::min<std::size_t>(frames, 8192));
            snd->device().device()->render(out.data(), n);
            frames -= n;
        }
    }
};

}  // namespace

TEST_F(Music, EveryEffectCodeFindsABuiltFileThatDecodes) {
    start();
    // These codes play nothing when called with stack 0 and card 0, and must not use up a slot.
    const int silent[] = {4, 5, 6, 7, 8, 9, 19, 22, 23, 24, 28, 29, 32, 33, 38, 39};
    for (int code = 1; code <= 44; ++code) {
        // Comparing with the index before the call still works when the ring wraps from 14 to 1,
        // as the index changes there too.
        const int before = snd->ringIndex;
        snd->PlayEffect(code, 0, 0);
        if (std::find(std::begin(silent), std::end(silent), code) != std::end(silent)) {
            EXPECT_EQ(snd->ringIndex, before) << code;
            continue;
        }
        // Stops the test here, because the slot read below would otherwise still hold an earlier
        // effect or none.
        ASSERT_NE(snd->ringIndex, before) << "effect " << code << " found no file";
        auto& s = *snd->slots[snd->ringIndex].sample;
        EXPECT_TRUE(s.hasBuffer()) << code;
        EXPECT_TRUE(s.GetPlayStatus()) << code;
        EXPECT_GT(s.BufferSize(), 1000u) << code;
    }
    for (const auto& e : std::filesystem::directory_iterator(kGame + "/data/sound")) {
        if (e.path().extension() != ".wav") continue;
        TWaveFileInfo info;
        EXPECT_TRUE(WaveOpen(e.path().string(), info)) << e.path();
        EXPECT_EQ(info.format.bitsPerSample, 16) << e.path();
        WaveClose(info);
    }
    for (const char* t : {"11", "12", "21", "22"}) {
        auto pcm = DecodeMp3File(kGame + "/data/music/" + t + ".mp3");
        ASSERT_TRUE(pcm) << t;
        EXPECT_EQ(pcm->format.rate, 44100);
        EXPECT_EQ(pcm->format.channels, 2);
        // A frame of 16-bit stereo is 4 bytes, so 20 seconds are 20 x 44,100 x 4 = 3,528,000
        // bytes.
        EXPECT_GT(pcm->data.size(), 20u * 44100 * 4) << t;  // longer than 20 s
    }
}

// With a fresh container these cases take 2 for a digit where a matching file exists and fall back
// to 1 otherwise: 11 and 21 give track 21, while 11 and 12 give track 12.
TEST_F(Music, NextTrackTakesTheDigitsWhoseFilesExist) {
    TempFolder dir;
    std::filesystem::create_directories(dir / "data/music");
    app.workdir = dir.path;
    const struct {
        std::vector<const char*> files;
        int group, track;
    } cases[] = {{{"11"}, 1, 1}, {{"11", "12"}, 1, 2}, {{"11", "21"}, 2, 1}, {{"11", "12", "21", "22"}, 2, 2},
                 {{"21", "22"}, 2, 2}};
    for (const auto& c : cases) {
        // The folder is emptied first, or the tracks of the case before would still be there to
        // choose.
        std::filesystem::remove_all(dir / "data/music");
        std::filesystem::create_directories(dir / "data/music");
        for (const char* f : c.files)
            std::filesystem::copy_file(kGame + "/data/music/" + f + ".mp3", dir / "data/music/" + f + ".mp3");
        start();
        snd->SelectMusic(false);
        EXPECT_EQ(snd->groupDigit, c.group);
        EXPECT_EQ(snd->trackDigit, c.track);
        EXPECT_EQ(snd->soundFailure, 0);
        EXPECT_EQ(snd->player()->FileName, dir / ("data/music/" + std::to_string(c.group * 10 + c.track) + ".mp3"));
    }
}

// Follows one player through playing, reaching the end, restarting, closing and opening again. The
// restart is left to MusicNotify, which has to be called from outside the mixing.
TEST_F(Music, AFinishedTrackStartsAgainAndLevelZeroClosesIt) {
    app.appoptions.musicvol = 2;  // level 60: gain 0.6
    start();
    snd->SelectMusic(false);
    TMediaPlayer& p = *snd->player();
    ASSERT_TRUE(p.isOpen());
    EXPECT_TRUE(p.Notify);
    EXPECT_EQ(p.Volume(), 600);
    EXPECT_EQ(snd->musicStyle, "xx");
    render(44100);
    EXPECT_EQ(p.Position(), 44100u * 4);
    snd->MusicNotify();  // not at the end: nothing
    EXPECT_EQ(p.Position(), 44100u * 4);
    // Length is in bytes, so a quarter of it is the whole track in frames. One second has already
    // played, so this surely runs past the end, and the position must stop at the length.
    render(p.Length() / 4);  // to the end: the audio thread only stops the voice
    EXPECT_EQ(p.Position(), p.Length());
    snd->MusicNotify();
    EXPECT_TRUE(p.isOpen());
    EXPECT_EQ(p.Position(), 0u);
    render(100);
    EXPECT_EQ(p.Position(), 400u);

    // Choice 6 is level 0: the file is closed, and musicStopped records it so that the next
    // SelectMusic with a level above 0 opens a track again.
    app.appoptions.musicvol = 6;
    snd->SelectMusic(false);
    EXPECT_FALSE(p.isOpen());
    EXPECT_FALSE(p.Notify);
    EXPECT_EQ(snd->musicStopped, 1);
    app.appoptions.musicvol = 1;
    snd->SelectMusic(false);  // stopped music starts again
    EXPECT_TRUE(snd->player()->isOpen());
    EXPECT_EQ(snd->musicStopped, 0);
    EXPECT_EQ(snd->player()->Volume(), 1000);
}

// The program folder is empty, so there is no track to open.
TEST_F(Music, ATrackThatCannotBeOpenedSetsTheSoundFailure) {
    TempFolder dir;
    app.workdir = dir.path;
    start();
    snd->SelectMusic(false);
    EXPECT_EQ(snd->soundFailure, 1);
    const int used = snd->ringIndex;
    snd->PlayEffect(2, 0, 0);  // effects stop with the music
    EXPECT_EQ(snd->ringIndex, used);
}
