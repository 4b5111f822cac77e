// The mixer rendered into buffers, the SDL device on the dummy driver, MP3 decoding.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

#include "platform/audio_device.h"
#include "platform/audio_mixer.h"
#include "platform/audio_mp3.h"

using namespace hlc;

namespace {

// Packs the samples low byte first, two bytes each, so -2 becomes FE FF.
PcmData pcm16(const std::vector<std::int16_t>& samples) {
    auto b = std::make_shared<Bytes>();
    for (std::int16_t s : samples) {
        b->push_back(std::uint8_t(s & 0xFF));
        b->push_back(std::uint8_t((s >> 8) & 0xFF));
    }
    return b;
}

// Steps of 733 make neighbouring samples differ, so a shift by one sample or swapped channels
// shows up. Values run from -10000 upwards and wrap below 10000, which leaves room before
// clipping.
std::vector<std::int16_t> ramp(int n, int channels) {
    std::vector<std::int16_t> v;
    for (int i = 0; i < n * channels; ++i) v.push_back(std::int16_t((i * 733) % 20000 - 10000));
    return v;
}

std::vector<std::int16_t> render(AudioMixer& m, int frames) {
    // The buffer starts at 7, not 0, so a frame that render() leaves unwritten is not taken for
    // silence.
    std::vector<std::int16_t> out(2 * frames, 7);
    m.render(out.data(), frames);
    return out;
}

}  // namespace

TEST(AudioMixer, SixteenBitAtZeroDbComesOutSampleForSample) {
    for (int channels : {1, 2}) {
        AudioMixer m;
        const auto src = ramp(3000, channels);
        // 44100 Hz is the output rate, so no sample is repeated or skipped.
        const int v = m.addVoice({44100, channels, 16}, pcm16(src));
        ASSERT_NE(v, 0);
        m.play(v, false);
        const auto out = render(m, 3100);
        for (int i = 0; i < 3000; ++i) {
            ASSERT_EQ(out[2 * i], src[i * channels]) << channels << " channels, frame " << i;
            // For mono the index is i and both sides get the same sample. For stereo it is 2i + 1,
            // the right one.
            ASSERT_EQ(out[2 * i + 1], src[i * channels + channels - 1]) << channels << " channels, frame " << i;
        }
        for (int i = 6000; i < 6200; ++i) EXPECT_EQ(out[i], 0);  // silence after the end
        EXPECT_FALSE(m.playing(v));
        // The position stays at the end of the data and does not go back to 0: 6000 bytes for
        // mono, 12000 for stereo.
        EXPECT_EQ(m.position(v), 3000u * 2 * channels);
    }
}

TEST(AudioMixer, VolumeAndPanInHundredthsOfADecibel) {
    struct Case {
        int volume, pan;
        double left, right;  // expected factors
    };
    // -600 is -6 dB, a factor of 0.501. Positive pan lowers the left side, negative the right, and
    // the cut adds to the volume: -600 with pan -600 leaves the right at -12 dB, about 0.25.
    const Case cases[] = {{-600, 0, 0.5, 0.5},   {0, 10000, 0.0, 1.0},  {0, -10000, 1.0, 0.0},
                          {0, 600, 0.5, 1.0},    {-10000, 0, 0.0, 0.0}, {-600, -600, 0.5, 0.25}};
    for (const Case& c : cases) {
        AudioMixer m;
        const int v = m.addVoice({44100, 1, 16}, pcm16(std::vector<std::int16_t>(500, 20000)));
        m.setVolume(v, c.volume);
        m.setPan(v, c.pan);
        m.play(v, false);
        const auto out = render(m, 100);
        // One percent covers 0.501 against 0.5. The extra 0.5 allows for rounding where the factor
        // is 0: -100 dB turns 20000 into 0.2.
        EXPECT_NEAR(out[100], 20000 * c.left, 20000 * 0.01 * c.left + 0.5) << c.volume << "/" << c.pan;
        EXPECT_NEAR(out[101], 20000 * c.right, 20000 * 0.01 * c.right + 0.5) << c.volume << "/" << c.pan;
    }
}

TEST(AudioMixer, PositionAdvancesByTheBytesUsed) {
    AudioMixer m;
    const int v = m.addVoice({22050, 2, 16}, pcm16(ramp(10000, 2)));
    m.play(v, false);
    render(m, 1000);  // 500 source frames of 4 bytes
    EXPECT_EQ(m.position(v), 2000u);
    render(m, 333);
    // The half step carries over between calls: 1333 output frames are 666.5 source frames, and
    // the 666 whole ones make 2664 bytes.
    EXPECT_EQ(m.position(v), (1333u / 2) * 4);
    m.setPosition(v, 8000);
    render(m, 10);
    // Ten output frames use five source frames, counted from the new position.
    EXPECT_EQ(m.position(v), 8000u + 5 * 4);
}

TEST(AudioMixer, EightBitHalfRateVoicePlaysForItsTrueLength) {
    AudioMixer m;
    // Eight-bit samples are unsigned with silence at 128, so 228 means +100 and comes out as 100 *
    // 256 = 25600.
    auto b = std::make_shared<Bytes>(2205, std::uint8_t(128 + 100));  // 0.1 s at 22,050 Hz
    const int v = m.addVoice({22050, 1, 8}, b);
    m.play(v, false);
    const auto out = render(m, 4500);
    int sounding = 0;
    for (int i = 0; i < 4500; ++i) sounding += out[2 * i] != 0;
    // Each of the 2205 frames sounds exactly twice. The last 90 of the 4500 frames must be silent.
    EXPECT_EQ(sounding, 4410);  // 0.1 s at 44.1 kHz
    EXPECT_EQ(out[0], 100 * 256);
    EXPECT_FALSE(m.playing(v));
}

TEST(AudioMixer, LoopingVoiceWrapsAndSumsClip) {
    AudioMixer m;
    const int a = m.addVoice({44100, 1, 16}, pcm16({30000, -30000, 1000}));
    const int b = m.addVoice({44100, 1, 16}, pcm16(std::vector<std::int16_t>(100, 30000)));
    m.play(a, true);
    m.play(b, false);
    const auto out = render(m, 7);
    // The sums are 60000, cut to 32767, then 0 and 31000. Frames 3 and 6 repeat frame 0 because
    // voice a starts again after three samples.
    const std::int16_t want[] = {32767, 0, 31000, 32767, 0, 31000, 32767};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(out[2 * i], want[i]) << i;
    EXPECT_TRUE(m.playing(a));
}

TEST(AudioMixer, RemovedVoiceLetsGoOfItsDataAndSlotsRunOut) {
    AudioMixer m;
    // Watches the data without keeping it alive. d is moved into the mixer, so the mixer holds the
    // last reference.
    std::weak_ptr<const Bytes> watch;
    {
        auto d = pcm16(ramp(100, 1));
        watch = d;
        const int v = m.addVoice({44100, 1, 16}, std::move(d));
        m.play(v, false);
        render(m, 10);
        m.removeVoice(v);
        // Asking about a removed voice is allowed and gives 0 and false.
        EXPECT_EQ(m.position(v), 0u);
        EXPECT_FALSE(m.playing(v));
    }
    render(m, 10);
    m.addVoice({44100, 1, 16}, pcm16({1}));  // a main-thread call collects retired data
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(m.addVoice({44100, 3, 16}, pcm16({1, 2, 3})), 0);  // a layout it cannot mix
    EXPECT_EQ(m.addVoice({44100, 1, 24}, pcm16({1, 2, 3})), 0);
    // Starts at 1 for the voice added above. The removed voice and the two refused layouts must
    // not take up slots, or the total would fall short of kMaxVoices.
    int made = 1;
    while (m.addVoice({44100, 1, 16}, pcm16({1})) != 0) ++made;
    EXPECT_EQ(made, AudioMixer::kMaxVoices);
}

// The output thread mixes while the main thread starts, stops and frees voices.
TEST(AudioMixer, MainThreadEditsWhileAnotherThreadMixes) {
    // Nothing is compared here: the test passes if both threads get through without a crash or a
    // hang.
    AudioMixer m;
    std::atomic<bool> done{false};
    std::thread mixer([&] {
        std::vector<std::int16_t> out(2 * 256);
        while (!done) m.render(out.data(), 256);
    });
    for (int round = 0; round < 300; ++round) {
        const int v = m.addVoice({22050, 2, 16}, pcm16(ramp(200 + round, 2)));
        m.setVolume(v, -round);
        m.play(v, round % 2 == 0);
        (void)m.position(v);
        // Two of three rounds remove the voice while it may still be playing, which is the hard
        // case for the mixing thread.
        if (round % 3 == 0) m.stop(v);
        m.removeVoice(v);
    }
    // This must come before join(), as the mixing thread ends only when it sees the flag.
    done = true;
    mixer.join();
}

TEST(AudioDevice, DummyDriverPullsTheMixerInTime) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Declared outside the block, so the device is closed before the mixer it pulls from is
    // destroyed.
    AudioMixer m;
    {
        auto dev = OpenAudioDevice(m);
        ASSERT_NE(dev, nullptr);
        EXPECT_EQ(dev->driver(), "dummy");
        const int v = m.addVoice({44100, 2, 16}, pcm16(ramp(44100, 2)));
        m.play(v, false);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // 4410 frames of 4 bytes are 17640 bytes. The time limit stops the wait after ten seconds
        // if the device never asks for sound.
        while (m.position(v) < 4 * 4410 && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_GE(m.position(v), 4u * 4410);  // a tenth of a second was mixed
        // The voice lasts one second, so a device that pulled as fast as it could, not in time,
        // might have finished it by now.
        EXPECT_TRUE(m.playing(v));
    }
    ::unsetenv("SDL_AUDIODRIVER");
}

// Empty input, bytes without a frame header and a missing file all give an empty result, so a
// caller has one check to make.
TEST(AudioMp3, ThingsThatAreNotMp3DecodeToNothing) {
    EXPECT_FALSE(DecodeMp3(Bytes{}));
    EXPECT_FALSE(DecodeMp3(Bytes(4000, 0)));
    EXPECT_FALSE(DecodeMp3File("/nonexistent/track.mp3"));
}
