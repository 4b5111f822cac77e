// The wave reader on crafted files, and the sound buffers and file samples on an offline mixer.
#include <gtest/gtest.h>

#include "app/sound_output.h"
#include "app/sound_wave.h"
#include "platform/message_box.h"
#include "tests/app/wave_bytes.h"
#include "tests/common/temp_folder.h"

using namespace hlc;
using namespace hlc::wavetest;

namespace {

// One crafted file with what WaveOpen must answer for it: the result, the status left in the info
// and the size of the data chunk. dataSize is compared just for files that open.
struct WaveCase {
    const char* name;
    Bytes file;
    bool ok;
    std::uint8_t status;
    std::uint32_t dataSize;
};

// Builds the files in memory, mostly a valid file with one thing changed, so that a wrong answer
// points to a single rule of the reader.
std::vector<WaveCase> waveCases() {
    std::vector<WaveCase> v;
    const Bytes data = tone16(100, 1000);  // 200 bytes
    v.push_back({"plain PCM", pcmWave(1, 22050, 16, data), true, kWaveOk, 200});
    {
        Bytes c;
        chunk(c, "fmt ", fmtBody(1, 1, 22050, 16));
        chunk(c, "data", data);
        // The second argument of riff shifts the length written in the header. One byte off in
        // either direction is enough for the file to be refused.
        v.push_back({"RIFF length one too long", riff(c, 1), false, kWaveBadHeader, 0});
        v.push_back({"RIFF length one too short", riff(c, -1), false, kWaveBadHeader, 0});
    }
    {
        Bytes c;  // 20 bytes of format: 18 are read, 2 skipped
        Bytes f = fmtBody(1, 2, 11025, 8, 20);
        f[18] = 0xEE, f[19] = 0xEE;
        chunk(c, "fmt ", f);
        chunk(c, "data", data);
        v.push_back({"fmt of 20 bytes", riff(c), true, kWaveOk, 200});
    }
    {
        Bytes c;  // the second fmt is ignored
        chunk(c, "fmt ", fmtBody(1, 1, 22050, 16));
        // Format tag 2 would be refused as ADPCM, so the file can open just because the first
        // format chunk stays in force.
        chunk(c, "fmt ", fmtBody(2, 2, 8000, 4));
        chunk(c, "data", data);
        v.push_back({"second fmt", riff(c), true, kWaveOk, 200});
    }
    {
        Bytes c;
        chunk(c, "fmt ", fmtBody(1, 1, 22050, 16));
        // This chunk alone is longer than 2048 bytes, so the data chunk begins beyond the range
        // that is searched.
        chunk(c, "LIST", Bytes(2100, 'x'));
        chunk(c, "data", data);
        v.push_back({"no data before byte 2048", riff(c), false, kWaveBadHeader, 0});
    }
    {
        Bytes c;
        // Tag 2 has a status of its own, while other formats that are not PCM, such as the float
        // samples below, give kWaveBadHeader.
        chunk(c, "fmt ", fmtBody(2, 1, 22050, 4, 20));
        chunk(c, "fact", Bytes{1, 2, 0, 0});
        chunk(c, "data", data);
        v.push_back({"ADPCM", riff(c), false, kWaveAdpcm, 200});
    }
    {
        Bytes c;
        chunk(c, "fmt ", fmtBody(3, 1, 22050, 32));
        chunk(c, "data", data);
        v.push_back({"float samples", riff(c), false, kWaveBadHeader, 200});
    }
    {
        Bytes c;  // byte rate below the sample rate: the sample size would divide by 0
        // The last argument sets a byte rate of 1000, and 1000 / 22050 is 0 in whole numbers.
        chunk(c, "fmt ", fmtBody(1, 1, 22050, 16, 16, 1000));
        chunk(c, "data", data);
        v.push_back({"byte rate below sample rate", riff(c), false, kWaveBadHeader, 200});
    }
    {
        Bytes c;  // a short file without data: the scan ends at the end of the file
        chunk(c, "fmt ", fmtBody(1, 1, 22050, 16));
        // The chunk claims 500 bytes but holds 10, so stepping over it leads past the end of the
        // file.
        chunk(c, "junk", Bytes(10, 0), 500);
        v.push_back({"short file without data", riff(c), false, kWaveBadHeader, 0});
    }
    {
        Bytes c;
        chunk(c, "data", data);
        // The file is refused although the status stays kWaveOk, so a caller must go by the result
        // of WaveOpen and not by the status alone.
        v.push_back({"no format chunk", riff(c), false, kWaveOk, 200});
    }
    Bytes notRiff = pcmWave(1, 22050, 16, data);
    notRiff[0] = 'X';
    v.push_back({"not RIFF", notRiff, false, kWaveNotRiff, 0});
    Bytes notWave = pcmWave(1, 22050, 16, data);
    // Byte 8 is the W of WAVE, after the four letters of RIFF and the four bytes of the length.
    notWave[8] = 'X';
    v.push_back({"not WAVE", notWave, false, kWaveNotWave, 0});
    v.push_back({"empty file", Bytes{}, false, kWaveNoStream, 0});
    return v;
}

// Collects the texts of message boxes while it lives. The sink holds a pointer to this object, so
// the destructor must take it out again. It sets the sink to none and not to an earlier one, so
// two catchers must not overlap.
struct BoxCatcher {
    std::vector<std::string> boxes;
    BoxCatcher() {
        SetMessageBoxSink([this](const std::string&, const std::string& m) { boxes.push_back(m); });
    }
    ~BoxCatcher() { SetMessageBoxSink(nullptr); }
};

}  // namespace

TEST(WaveReader, CraftedFiles) {
    TempFolder dir;
    for (const WaveCase& c : waveCases()) {
        const std::string path = dir / "t.wav";
        ASSERT_TRUE(writeFile(path, c.file));
        TWaveFileInfo info;
        EXPECT_EQ(WaveOpen(path, info), c.ok) << c.name;
        EXPECT_EQ(info.status, c.status) << c.name;
        if (c.ok) {
            EXPECT_EQ(info.dataSize, c.dataSize) << c.name;
            EXPECT_EQ(info.format.formatTag, 1) << c.name;
            EXPECT_EQ(info.format.extraSize, 0) << c.name;  // the two bytes past 18 are not taken
        }
        // Closing succeeds after a good open and also for the file without a format chunk, whose
        // status is kWaveOk. After the other refusals it answers false.
        EXPECT_EQ(WaveClose(info), c.ok || (c.status == kWaveOk)) << c.name;
    }
}

// A LIST chunk follows the data, so a read that went too far would return its nines. The five
// bytes come as 3 and then 2 although 20 were asked for. After that 0 means the end of the data,
// while -1 means that no file is open.
TEST(WaveReader, ReadsStopAtTheEndOfTheDataChunk) {
    TempFolder dir;
    Bytes c;
    chunk(c, "fmt ", fmtBody(1, 1, 8000, 8));
    chunk(c, "data", Bytes{1, 2, 3, 4, 5});
    chunk(c, "LIST", Bytes(8, 9));
    ASSERT_TRUE(writeFile(dir / "t.wav", riff(c)));
    TWaveFileInfo info;
    ASSERT_TRUE(WaveOpen(dir / "t.wav", info));
    // Mono with 8 bits takes one byte for a sample, so five bytes are five samples.
    EXPECT_EQ(info.sampleCount, 5u);
    std::uint8_t buf[20] = {};
    EXPECT_EQ(WaveRead(info, 3, buf), 3);
    EXPECT_EQ(WaveRead(info, 20, buf + 3), 2);
    EXPECT_EQ(buf[4], 5);
    EXPECT_EQ(WaveRead(info, 20, buf), 0);
    EXPECT_TRUE(WaveClose(info));
    EXPECT_EQ(WaveRead(info, 1, buf), -1);
    EXPECT_EQ(info.status, kWaveNoStream);
    EXPECT_FALSE(WaveOpen(dir / "missing.wav", info));
    EXPECT_EQ(info.status, kWaveOpenFailed);
}

// Volume is held within -10000 to 0 and pan within -10000 to 10000. Values outside are moved to
// the nearest limit and not refused, and the getters answer the value after that.
TEST(SoundBuffer, VolumeAndPanClamp) {
    TempFolder dir;
    ASSERT_TRUE(writeFile(dir / "a.wav", pcmWave(1, 22050, 16, tone16(1000, 8000))));
    auto dev = TQSVSound::Offline();
    TQSVSoundFileSample s(*dev, dir / "a.wav", 0, kCtrlPan | kCtrlVolume);
    ASSERT_TRUE(s.hasBuffer());
    EXPECT_EQ(s.BufferSize(), 2000u);
    const struct {
        int set, vol;
    } vols[] = {{500, 0}, {-20000, -10000}, {-450, -450}};
    for (auto c : vols) {
        s.SetVol(c.set);
        EXPECT_EQ(s.GetVol(), c.vol) << c.set;
    }
    const struct {
        int set, pan;
    } pans[] = {{12000, 10000}, {-12000, -10000}, {-1200, -1200}};
    for (auto c : pans) {
        s.SetPan(c.set);
        EXPECT_EQ(s.GetPan(), c.pan) << c.set;
    }
}

// The file has 1000 mono frames, 2000 bytes, and is rendered in blocks of 400 frames. The first
// block moves the cursor to 800 bytes. The third would reach frame 1200, so the sound ends within
// it and the cursor stays at 2000.
TEST(SoundBuffer, FileSamplePlaysItsDataAndReportsItsCursor) {
    TempFolder dir;
    ASSERT_TRUE(writeFile(dir / "a.wav", pcmWave(1, 44100, 16, tone16(1000, 8000))));
    auto dev = TQSVSound::Offline();
    TQSVSoundFileSample s(*dev, dir / "a.wav", 0, kCtrlPan | kCtrlVolume);
    EXPECT_FALSE(s.GetPlayStatus());
    s.Play(false);
    EXPECT_TRUE(s.GetPlayStatus());
    std::vector<std::int16_t> out(2 * 400);
    dev->device()->render(out.data(), 400);
    // The output alternates left and right, so index 0 is the left side of the first frame and
    // index 3 the right side of the second. A mono file must reach both sides.
    EXPECT_EQ(out[0], -8000);
    EXPECT_EQ(out[3], 8000);
    EXPECT_EQ(s.GetCursorPos(), 800);
    dev->device()->render(out.data(), 400);
    dev->device()->render(out.data(), 400);
    EXPECT_FALSE(s.GetPlayStatus());
    EXPECT_EQ(s.GetCursorPos(), 2000);
}

// Files the sample cannot take leave it without a buffer: it plays nothing and volume,
// pan and play do nothing; only a data chunk longer than the file says so.
TEST(SoundBuffer, RejectedFilesGiveASilentSampleWithoutABuffer) {
    TempFolder dir;
    Bytes big;
    chunk(big, "fmt ", fmtBody(1, 1, 22050, 16));
    chunk(big, "data", tone16(10, 100), 0x7FFFFFF0);  // claims two gigabytes
    Bytes short1;
    chunk(short1, "fmt ", fmtBody(1, 1, 22050, 16));
    // Claims 400 bytes but holds 20. The RIFF length still fits the real file, so the header
    // passes and the lack shows up when the data is read.
    chunk(short1, "data", tone16(10, 100), 400);
    const struct {
        const char* name;
        Bytes file;
        bool eofBox;
    } cases[] = {
        {"x.mp3", Bytes{'I', 'D', '3', 3, 0, 0, 0, 0, 0, 0, 0xFF, 0xFB, 0x90, 0x64}, false},
        {"adpcm.wav", riff([] { Bytes c; chunk(c, "fmt ", fmtBody(2, 1, 22050, 4)); chunk(c, "data", Bytes(10, 0)); return c; }()), false},
        {"24bit.wav", pcmWave(1, 22050, 24, Bytes(30, 1)), false},
        {"6ch.wav", pcmWave(6, 22050, 16, Bytes(120, 1)), false},
        {"nodata.wav", pcmWave(1, 22050, 16, Bytes{}), false},
        {"huge.wav", riff(big), true},
        {"short.wav", riff(short1), true},
        {"missing.wav", Bytes{}, false},
    };
    auto dev = TQSVSound::Offline();
    for (const auto& c : cases) {
        // The missing file is the one case that must not be written, so that opening it fails.
        if (std::string(c.name) != "missing.wav") {
            ASSERT_TRUE(writeFile(dir / c.name, c.file));
        }
        // Made anew for each case and before the sample, because the box appears while the sample
        // is being constructed.
        BoxCatcher boxes;
        TQSVSoundFileSample s(*dev, dir / c.name, 0, kCtrlPan | kCtrlVolume);
        EXPECT_FALSE(s.hasBuffer()) << c.name;
        // Without a buffer these calls must return quietly; an exception here would end the test.
        s.SetVol(-300);
        s.SetPan(100);
        s.Play(false);
        EXPECT_FALSE(s.GetPlayStatus()) << c.name;
        EXPECT_EQ(s.GetCursorPos(), 0) << c.name;
        // Stops the test on a wrong count, since the text of the first box is read next.
        ASSERT_EQ(boxes.boxes.size(), c.eofBox ? 1u : 0u) << c.name;
        if (c.eofBox) {
            EXPECT_EQ(boxes.boxes[0], "EOF in file: " + (dir / c.name));
        }
    }
}

// The message is the class and operation, a carriage return and then the text for the error code.
// The code itself travels in the exception, so a caller can test it without reading the text.
TEST(SoundBuffer, ErrorsCarryClassOperationAndText) {
    auto none = TQSVSound::Missing();
    EXPECT_EQ(none->device(), nullptr);
    // A small sample class made just for this test, so that a buffer can be created and locked
    // without a file.
    struct Probe : TQSVSoundSample {
        explicit Probe(TQSVSound& s) : TQSVSoundSample(s, true, 12, 4, TQSVFormat{22050, 1, 16}) {}
    };
    try {
        Probe p(*none);
        // Reached when nothing was thrown, which would otherwise let the test pass unnoticed.
        ADD_FAILURE() << "a buffer without a device";
    } catch (const EQSVSoundError& e) {
        EXPECT_STREQ(e.what(), "TQSVSoundBuffer.Create:\rNo sound driver is available for use.");
        EXPECT_EQ(static_cast<std::uint32_t>(e.code), DSERR_NODRIVER);
    }
    auto dev = TQSVSound::Offline();
    try {
        Probe p(*dev);
        p.Lock(2, 6, 0);  // wraps into the second region
        // The two regions together make up the 6 bytes asked for, 2 before the end of the buffer
        // and 4 from its start.
        EXPECT_EQ(p.region1Size(), 2u);
        EXPECT_EQ(p.region2Size(), 4u);
        p.Unlock();
        // A second Unlock must do nothing, so cleaning up twice does no harm.
        p.Unlock();
        EXPECT_FALSE(p.locked());
        p.Lock(4, 1, 0);
        ADD_FAILURE() << "a lock past the end";
    } catch (const EQSVSoundError& e) {
        // rfind from position 0 finds the text just at the beginning, so the class and operation
        // are fixed while the reason after them may vary.
        EXPECT_EQ(std::string(e.what()).rfind("TQSVSoundSample.Lock:\r", 0), 0u) << e.what();
    }
    // An unknown code still gives a readable text.
    EXPECT_STREQ(DSErrorText(0x12345678), "Unrecognized Error");
    EXPECT_STREQ(DSErrorText(DSERR_BADFORMAT), "The specified wave format is not supported.");
    TGUID a{}, b{};
    EXPECT_TRUE(SameGUID(a, b));
    // The last of the 16 bytes is changed, so a comparison that stopped early would still call the
    // two equal.
    b[15] = 1;
    EXPECT_FALSE(SameGUID(a, b));
}
