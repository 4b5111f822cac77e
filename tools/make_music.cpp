// make_music: synthesises the four background tracks (groups 1 and 2, tracks 1 and 2) and
// encodes them to MP3 with lame.
// Usage: make_music <music folder>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tools/sound_synth.h"

// POSIX leaves the declaration of environ to the program; encode passes it to posix_spawnp so that
// lame inherits this process's environment.
extern char** environ;

using namespace hlc::synth;

namespace {

// Frames per second. The buffers are interleaved stereo, so one second takes 2 * kRate doubles.
constexpr int kRate = 44100;

struct Style {
    std::uint64_t seed;
    double tempo;                   // beats per minute
    int root;                       // MIDI note of the key
    // Bar b takes entry b % size, so four chords come round every four bars. Neither the list nor
    // a chord may be empty: track divides by the size and builds the bass on chord[0].
    std::vector<std::vector<int>> chords;  // per bar, intervals above the root
    std::vector<int> scale;         // melody steps above the root
    // Delay of the off-beat eighths as a fraction of an eighth: at 84 beats per minute an eighth
    // lasts 0.357 s, so 0.3 moves them back by 0.107 s.
    double swing;
    double brightness;              // pad low-pass cutoff in Hz
};

// Equal temperament from A = 440 Hz at note 69: twelve notes down halve the frequency, so 57 gives
// 220 Hz.
double noteHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// A soft plucked or bowed tone added into the stereo buffer.
void addTone(std::vector<double>& s, double at, double len, double hz, double amp, double pan, double attack,
             double decay, int harmonics) {
    const std::size_t from = std::size_t(at * kRate), n = std::size_t(len * kRate);
    // Equal-power panning: l² + r² stays amp² wherever the tone sits, and the centre gives each
    // side 0.707 of amp. Outside -1..1 a square root would turn into NaN.
    const double l = amp * std::sqrt(0.5 * (1 - pan)), r = amp * std::sqrt(0.5 * (1 + pan));
    // The second condition cuts off a tone that would ring past the end of the buffer.
    for (std::size_t i = 0; i < n && 2 * (from + i) + 1 < s.size(); ++i) {
        const double t = double(i) / kRate;
        double v = 0;
        for (int h = 1; h <= harmonics; ++h) v += std::sin(2 * kPi * hz * h * t) / (h * h);
        // A linear ramp over the last 50 ms brings the tone to zero, because a cut in mid-wave
        // would click.
        const double release = std::min(1.0, (len - t) / 0.05);
        v *= env(t, attack, decay) * release;
        s[2 * (from + i)] += l * v;
        s[2 * (from + i) + 1] += r * v;
    }
}

// Lays whole bars only: 32 s at 84 beats per minute hold 11 bars of 2.86 s, and no new note starts
// in the rest.
std::vector<double> track(const Style& st, double seconds) {
    Noise n(st.seed);
    std::vector<double> s(std::size_t(seconds * kRate) * 2, 0.0);
    const double beat = 60.0 / st.tempo, bar = 4 * beat;
    const int bars = int(seconds / bar);
    int melody = 2;
    for (int b = 0; b < bars; ++b) {
        const auto& chord = st.chords[b % st.chords.size()];
        const double t0 = b * bar;
        // pad: the chord held for the bar
        for (std::size_t k = 0; k < chord.size(); ++k)
            addTone(s, t0, bar, noteHz(st.root + 12 + chord[k]), 0.07, -0.5 + 0.33 * double(k), 0.4, 3.0, 3);
        // bass on beats 1 and 3
        for (int q = 0; q < 4; q += 2)
            addTone(s, t0 + q * beat, beat * 1.8, noteHz(st.root - 12 + chord[0] + (q == 2 ? 7 : 0)), 0.22, 0, 0.01,
                    0.6, 4);
        // melody: a walk over the scale in eighths, some rests
        for (int e = 0; e < 8; ++e) {
            // A rest leaves melody untouched, so the walk goes on from the last step that sounded.
            if (n.uniform() < 0.3) continue;
            // The cast truncates towards zero, so draws from -2.5 to 2.99 become steps of -2 to 2;
            // the clamp keeps the index inside the scale.
            melody = std::clamp(melody + int(n.range(-2.5, 2.99)), 0, int(st.scale.size()) - 1);
            const double at = t0 + e * beat / 2 + (e % 2 ? st.swing * beat / 2 : 0);
            addTone(s, at, beat * n.range(0.4, 0.9), noteHz(st.root + 24 + st.scale[melody]), 0.11,
                    n.range(-0.4, 0.4), 0.005, 0.35, 5);
        }
        // brushed hi-hat on the off-beats
        for (int e = 1; e < 8; e += 2) {
            const std::size_t from = std::size_t((t0 + e * beat / 2 + st.swing * beat / 2) * kRate);
            // A new filter for each stroke, so no ringing carries over from the one before.
            Resonator hat(kRate, 7000, 3000);
            for (std::size_t i = 0; i < std::size_t(0.06 * kRate) && 2 * (from + i) + 1 < s.size(); ++i) {
                const double v = 0.05 * hat(n.white()) * env(double(i) / kRate, 0.001, 0.015);
                s[2 * (from + i)] += v;
                s[2 * (from + i) + 1] += v;
            }
        }
    }
    // the pad's brightness and a fade at both ends
    LowPass lpL(kRate, st.brightness), lpR(kRate, st.brightness);
    const std::size_t frames = s.size() / 2;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = double(i) / kRate, fade = std::min({1.0, t / 0.5, (seconds - t) / 1.5});
        // The filters run over the finished mix, so the cutoff also dulls bass, melody and hi-hat.
        // Each channel needs its own filter because the samples are interleaved.
        s[2 * i] = lpL(s[2 * i]) * std::max(fade, 0.0);
        s[2 * i + 1] = lpR(s[2 * i + 1]) * std::max(fade, 0.0);
    }
    normalise(s, 0.7);
    return s;
}

// Starts lame without a shell, so spaces in the paths need no quoting, and waits for it, since
// main deletes the WAV straight afterwards. Success means a normal exit with code 0.
bool encode(const std::string& wav, const std::string& mp3) {
    std::vector<std::string> args = {"lame", "--quiet", "--noreplaygain", "-m", "j", "-b", "112", wav, mp3};
    // These pointers lead into the strings of args, which must stay alive and unchanged until the
    // spawn.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "lame", nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_music <music folder>\n");
        return 2;
    }
    const std::string dir = argv[1];
    if (!makeDirs(dir)) {
        std::fprintf(stderr, "make_music: cannot make %s\n", dir.c_str());
        return 1;
    }
    const std::vector<int> major = {0, 2, 4, 7, 9, 12, 14, 16}, minor = {0, 3, 5, 7, 10, 12, 15, 17};
    const struct {
        const char* name;
        Style style;
    } tracks[] = {
        {"11", {111, 84, 48, {{0, 4, 7, 11}, {9, 12, 16, 19}, {2, 5, 9, 12}, {7, 11, 14, 17}}, major, 0.3, 2500}},
        {"12", {112, 76, 45, {{0, 3, 7, 10}, {5, 8, 12, 15}, {10, 14, 17, 21}, {7, 10, 14, 17}}, minor, 0.25, 2200}},
        {"21", {121, 112, 50, {{0, 4, 7, 9}, {5, 9, 12, 16}, {7, 11, 14, 17}, {0, 4, 7, 11}}, major, 0.15, 4000}},
        {"22", {122, 104, 43, {{0, 3, 7, 10}, {8, 12, 15, 19}, {3, 7, 10, 14}, {10, 14, 17, 20}}, minor, 0.2, 3500}},
    };
    for (const auto& t : tracks) {
        const std::string wav = dir + "/" + t.name + ".tmp.wav", mp3 = dir + "/" + t.name + ".mp3";
        const bool ok = writeWave(wav, track(t.style, 32.0), kRate, 2) && encode(wav, mp3);
        std::error_code ec;
        // The temporary WAV goes whether or not the encoding worked; the error_code overload keeps
        // a failed removal from throwing.
        std::filesystem::remove(wav, ec);
        if (!ok) {
            std::fprintf(stderr, "make_music: cannot make %s (is lame installed?)\n", mp3.c_str());
            return 1;
        }
    }
    return 0;
}
