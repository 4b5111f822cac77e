// make_sounds: synthesises the game's sound effects as 16-bit PCM wave files: interface
// clicks, card and chip sounds, applause, murmur, pity and laughter of the audience.
// Usage: make_sounds <sound folder>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "tools/sound_synth.h"

using namespace hlc::synth;

namespace {

// Generators turn sample indexes into seconds with this rate and main hands the same value to
// writeWave, so pitch and length come out as computed only while both use one constant.
constexpr int kRate = 22050;

// The sample count is cut down to a whole number: 0.03 s gives 661.5, so 661 samples. Generators
// add into this zeroed buffer or overwrite it.
std::vector<double> silence(double seconds) { return std::vector<double>(std::size_t(seconds * kRate), 0.0); }

// A short tone with a quick decay: the interface clicks.
std::vector<double> click(double freq, double seconds, double decay, double bend) {
    auto s = silence(seconds);
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kRate;
        // The phase is summed step by step because the frequency changes on the way; bend is the
        // relative change reached at the end. "up" starts at 900 Hz with bend 0.3 and so climbs
        // towards 1170 Hz.
        phase += 2 * kPi * freq * (1 + bend * t / seconds) / kRate;
        s[i] = (std::sin(phase) + 0.3 * std::sin(2 * phase)) * env(t, 0.002, decay);
    }
    normalise(s, 0.6);
    return s;
}

// Band-passed noise burst: card laid, drawn, selected.
std::vector<double> brush(std::uint64_t seed, double seconds, double freq, double bw, double attack, double decay,
                          double sweep) {
    Noise n(seed);
    auto s = silence(seconds);
    Resonator r(kRate, freq, bw);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kRate;
        // Retuning every 64 samples, about 3 ms, is fine enough for a glide and spares a set call
        // per sample. With sweep 1.2 "_zieh" moves from 1200 Hz towards 2640 Hz; a negative sweep
        // moves down.
        if (sweep != 0 && i % 64 == 0) r.set(kRate, freq * (1 + sweep * t / seconds), bw);
        s[i] = r(n.white()) * env(t, attack, decay);
    }
    normalise(s, 0.7);
    return s;
}

// Metallic clicks with bounces: chips and coins landing.
std::vector<double> metal(std::uint64_t seed, double seconds, const std::vector<double>& partials, double decay,
                          int bounces) {
    Noise n(seed);
    auto s = silence(seconds);
    double start = 0, strength = 1;
    for (int b = 0; b < bounces; ++b) {
        for (std::size_t k = 0; k < partials.size(); ++k) {
            // Pitch and phase are drawn anew for each partial at each bounce, so the strikes
            // differ slightly, by up to 3 percent in pitch.
            const double f = partials[k] * n.range(0.97, 1.03), ph = n.range(0, 2 * kPi);
            for (std::size_t i = std::size_t(start * kRate); i < s.size(); ++i) {
                const double t = double(i) / kRate - start;
                // Adding lets earlier bounces ring on under later ones. Higher partials are weaker
                // and die sooner: for k = 2 the level is halved and the decay divided by 1.8.
                s[i] += strength * std::sin(2 * kPi * f * t + ph) * env(t, 0.0005, decay / (1 + k * 0.4)) /
                        (1 + k * 0.5);
            }
        }
        // The gaps shrink as the piece settles: 40 to 90 ms after the first strike, 20 to 45 ms
        // after the second. A start beyond the buffer would simply add nothing.
        start += n.range(0.04, 0.09) / (b + 1);
        strength *= n.range(0.35, 0.55);
    }
    normalise(s, 0.6);
    return s;
}

// Clapping crowd: many short noise claps, density and level by an envelope.
std::vector<double> applause(std::uint64_t seed, double seconds, double claps, double peak, bool whistles) {
    Noise n(seed);
    auto s = silence(seconds);
    const int count = int(claps * seconds);
    for (int c = 0; c < count; ++c) {
        // The square root crowds claps towards the later part, while about half of them are pulled
        // forward again by a further random factor. The 0.9 leaves the last tenth free of new
        // claps, so the sound can run out.
        const double at = seconds * std::sqrt(n.uniform()) * 0.9 * (n.uniform() < 0.5 ? 1 : n.uniform());
        const double level = env(at, 0.3, seconds * 0.45) * n.range(0.3, 1.0);
        // Each clap has its own resonator, so every pair of hands gets a different tone and no
        // ringing carries over from the clap before.
        Resonator r(kRate, n.range(900, 2600), n.range(600, 1500));
        const std::size_t from = std::size_t(at * kRate);
        // A clap lasts at most 30 ms, 661 samples, and is cut at the end of the buffer.
        for (std::size_t i = from; i < std::min(s.size(), from + std::size_t(0.03 * kRate)); ++i)
            s[i] += level * r(n.white()) * env(double(i - from) / kRate, 0.001, 0.006);
    }
    if (whistles) {
        for (int w = 0; w < 2; ++w) {
            const double at = n.range(0.2, seconds * 0.4), len = n.range(0.5, 0.9), f0 = n.range(1800, 2400);
            for (std::size_t i = std::size_t(at * kRate); i < std::min(s.size(), std::size_t((at + len) * kRate)); ++i) {
                const double t = double(i) / kRate - at;
                // Because t also stands in the stretch factor, the heard frequency grows twice as
                // fast as the 0.25 suggests: a whistle from 2000 Hz ends near 3000 Hz. The last
                // sine is zero at both ends, which avoids a click.
                s[i] += 0.2 * std::sin(2 * kPi * f0 * t * (1 + 0.25 * t / len)) * std::sin(kPi * t / len);
            }
        }
    }
    normalise(s, peak);
    return s;
}

// Voices of a crowd: pulsed glottal tones through vowel formants.
struct VoiceShape {
    double pitch;       // Hz at the start
    double pitchEnd;    // Hz at the end
    double f1, f2;      // formants
    double pulseRate;   // syllables per second (0: one long vowel)
};

// Each voice is a sawtooth with some noise, sent through two parallel resonators and added to the
// others; random detuning, start, length and syllable rate keep the voices apart. The length must
// exceed 0.55 s, since the late start and early end can take that much from a voice.
std::vector<double> crowd(std::uint64_t seed, double seconds, int voices, const VoiceShape& shape, double peak,
                          double noiseMix) {
    Noise n(seed);
    auto s = silence(seconds);
    for (int v = 0; v < voices; ++v) {
        const double detune = n.range(0.8, 1.35), start = n.range(0, 0.25), len = seconds - start - n.range(0, 0.3);
        const double rateJitter = n.range(0.85, 1.15);
        Resonator r1(kRate, shape.f1 * n.range(0.9, 1.1), 90), r2(kRate, shape.f2 * n.range(0.9, 1.1), 140);
        double phase = 0;
        for (std::size_t i = std::size_t(start * kRate); i < s.size(); ++i) {
            const double t = double(i) / kRate - start;
            // Past len the amplitude sine would turn negative and the voice would swell up again.
            if (t > len) break;
            const double pitch = detune * (shape.pitch + (shape.pitchEnd - shape.pitch) * t / len);
            phase += pitch / kRate;
            // The phase counts whole cycles here, not radians as in click; kept between 0 and 1,
            // it gives the sawtooth from -1 to 1 below.
            phase -= std::floor(phase);
            double src = 2 * phase - 1 + noiseMix * n.white();
            double amp = std::sin(kPi * t / len);
            if (shape.pulseRate > 0) {
                // p is the position within the syllable, sounding for the first 55 percent and
                // silent for the rest. At 5.5 syllables per second, before jitter, that is 100 ms
                // of voice in every 182 ms.
                const double p = std::fmod(t * shape.pulseRate * rateJitter, 1.0);
                amp *= p < 0.55 ? std::sin(kPi * p / 0.55) : 0.0;
            }
            // The amplitude is applied after the filters, so they keep running through the pauses
            // between syllables.
            s[i] += amp * (r1(src) + 0.6 * r2(src));
        }
    }
    normalise(s, peak);
    return s;
}

// Murmur: low-passed noise in slow waves with a few voice colours.
std::vector<double> murmur(std::uint64_t seed, double seconds, double wave) {
    Noise n(seed);
    auto s = silence(seconds);
    Resonator a(kRate, 450, 300), b(kRate, 1100, 500);
    LowPass lp(kRate, 1500);
    const double ph = n.range(0, 2 * kPi);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kRate;
        // The level swings between 0.2 and 1, wave times per second, from a random point.
        const double w = 0.6 + 0.4 * std::sin(2 * kPi * wave * t + ph);
        const double x = n.white();
        s[i] = lp(a(x) + 0.5 * b(x)) * w * std::sin(kPi * t / seconds);
    }
    // The voices get another seed than the noise, and the same length, because the loop below
    // reads both buffers with one index.
    auto voices = crowd(seed + 99, seconds, 6, {140, 120, 500, 1300, 3.5}, 1.0, 0.3);
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = s[i] * 8 + 0.25 * voices[i];
    normalise(s, 0.45);
    return s;
}

// Lays b, scaled by gb, over a from offset seconds on and lengthens the result if needed. In
// "lachstaun1" 1.2 s of amazement and 1.4 s of laughter from 0.9 s on give 2.3 s, overlapping for
// 0.3 s. The offset must not be negative.
std::vector<double> mix(const std::vector<double>& a, const std::vector<double>& b, double gb, double offset) {
    std::vector<double> s = a;
    const std::size_t off = std::size_t(offset * kRate);
    if (s.size() < off + b.size()) s.resize(off + b.size(), 0.0);
    for (std::size_t i = 0; i < b.size(); ++i) s[off + i] += gb * b[i];
    normalise(s, 0.6);
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sounds <sound folder>\n");
        return 2;
    }
    const std::string dir = argv[1];
    if (!makeDirs(dir)) {
        std::fprintf(stderr, "make_sounds: cannot make %s\n", dir.c_str());
        return 1;
    }
    const VoiceShape laugh{220, 200, 750, 1250, 5.5}, pity{330, 210, 600, 1000, 0}, wow{260, 330, 450, 850, 0};
    // Each entry pairs a file name with a function that is run only when its turn to be written
    // comes. The lambdas that capture by reference use the voice shapes above, which must outlive
    // this list.
    const std::vector<std::pair<const char*, std::function<std::vector<double>()>>> sounds = {
        {"up", [] { return click(900, 0.06, 0.012, 0.3); }},
        {"down", [] { return click(1300, 0.07, 0.015, -0.2); }},
        {"over", [] { auto s = click(2200, 0.03, 0.006, 0); normalise(s, 0.25); return s; }},
        {"_leg", [] { return brush(10, 0.12, 1800, 1400, 0.002, 0.025, 0); }},
        {"_sel", [] { return brush(11, 0.06, 3200, 900, 0.001, 0.01, 0); }},
        {"_zieh", [] { return brush(12, 0.25, 1200, 1800, 0.03, 0.07, 1.2); }},
        {"_x", [] { return brush(13, 0.15, 350, 250, 0.003, 0.04, -0.3); }},
        {"_cleg", [] { return metal(20, 0.35, {3150, 4720, 6230, 8100}, 0.03, 3); }},
        {"_eleg", [] { return metal(21, 0.7, {2480, 5890, 7370}, 0.12, 4); }},
        {"applaus0", [] { return applause(30, 2.5, 90, 0.55, false); }},
        {"applaus1", [] { return applause(31, 3.2, 150, 0.65, false); }},
        {"applaus2", [] { return applause(32, 4.0, 230, 0.75, false); }},
        {"applaushigh1", [] { return applause(33, 4.5, 300, 0.85, true); }},
        {"applaushigh2", [] { return applause(34, 5.5, 360, 0.9, true); }},
        {"raunen0", [] { return murmur(40, 1.6, 0.9); }},
        {"raunen1", [] { return murmur(41, 2.0, 0.7); }},
        {"raunen2", [] { return murmur(42, 2.4, 1.2); }},
        {"raunen3", [] { return murmur(43, 2.8, 0.5); }},
        {"mitleid", [&] { return crowd(50, 1.8, 8, pity, 0.55, 0.15); }},
        {"lachen1", [&] { return crowd(60, 1.6, 5, laugh, 0.6, 0.25); }},
        {"lachen2", [&] { return crowd(61, 2.4, 9, laugh, 0.65, 0.25); }},
        {"lachstaun1", [&] { return mix(crowd(70, 1.2, 7, wow, 0.6, 0.1), crowd(71, 1.4, 5, laugh, 1, 0.25), 0.8, 0.9); }},
        {"lachstaun2", [&] { return mix(crowd(72, 1.5, 9, wow, 0.6, 0.1), crowd(73, 1.8, 8, laugh, 1, 0.25), 0.9, 1.1); }},
    };
    // The first failed write ends the run; files written before it stay in the folder.
    for (const auto& [name, make] : sounds) {
        const std::string path = dir + "/" + name + ".wav";
        if (!writeWave(path, make(), kRate, 1)) {
            std::fprintf(stderr, "make_sounds: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
