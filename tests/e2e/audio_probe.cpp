// audio_probe: finds a music track and one effect in the raw output of SDL's disk audio
// driver (16-bit stereo, 44.1 kHz). The track is aligned by correlation; what is left
// after taking it out must be silent before the given frame and hold the effect after it.
// Usage: audio_probe <output.raw> <track.mp3> <effect.wav> <first frame of the effect>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/sound_wave.h"
#include "platform/audio_mp3.h"
#include "platform/files.h"

using namespace hlc;

namespace {

std::vector<double> samples16(const Bytes& b) {
    std::vector<double> s(b.size() / 2);
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = std::int16_t(b[2 * i] | b[2 * i + 1] << 8);
    return s;
}

int fail(const char* what) {
    std::printf("%s\n", what);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) return fail("usage: audio_probe <output.raw> <track.mp3> <effect.wav> <frame>");
    const auto raw = ReadWholeFile(argv[1]);
    const auto track = DecodeMp3File(argv[2]);
    if (!raw || !track || track->format.channels != 2 || track->format.rate != 44100) return fail("unreadable input");
    const long press = std::stol(argv[4]);
    const std::vector<double> out = samples16(*raw), tr = samples16(track->data);
    const long frames = long(out.size() / 2), trFrames = long(tr.size() / 2);

    // the effect as the mixer plays it: 22,050 Hz mono, upsampled by linear interpolation
    TWaveFileInfo info;
    if (!WaveOpen(argv[3], info) || info.format.channels != 1 || info.format.samplesPerSec != 22050)
        return fail("effect is not a 22,050 Hz mono wave");
    Bytes eb(info.dataSize);
    WaveRead(info, int(eb.size()), eb.data());
    WaveClose(info);
    const std::vector<double> e = samples16(eb);
    std::vector<double> click;
    for (std::size_t k = 0; k < e.size(); ++k) {
        click.push_back(e[k]);
        click.push_back(k + 1 < e.size() ? (e[k] + e[k + 1]) / 2 : e[k]);
    }

    long first = 0;
    while (first < frames && out[2 * first] == 0 && out[2 * first + 1] == 0) ++first;
    long trFirst = 0;
    while (trFirst < trFrames && tr[2 * trFirst] == 0) ++trFirst;
    if (first + 44100 > press) return fail("no music before the press");

    // the track's offset in the output: the best correlation over a quarter second after its fade-in
    const long from = first + 22050, len = 11025;
    long best = 0;
    double bestC = -1, gain = 0;
    for (long d = first - trFirst - 4000; d <= first - trFirst + 200; ++d) {
        double ot = 0, oo = 0, tt = 0;
        for (long i = from; i < from + len; ++i) {
            const long j = i - d;
            if (j < 0 || j >= trFrames) continue;
            for (int c = 0; c < 2; ++c) {
                ot += out[2 * i + c] * tr[2 * j + c];
                oo += out[2 * i + c] * out[2 * i + c];
                tt += tr[2 * j + c] * tr[2 * j + c];
            }
        }
        const double corr = oo > 0 && tt > 0 ? ot / std::sqrt(oo * tt) : 0;
        if (corr > bestC) bestC = corr, best = d, gain = ot / tt;
    }
    std::printf("music at frame %ld, correlation %.5f, gain %.3f\n", best, bestC, gain);
    if (bestC < 0.999) return fail("the title music is not in the output");

    // what the music leaves: silent before the press, the effect after it
    auto residual = [&](long i, int c) {
        const long j = i - best;
        return out[2 * i + c] - (j >= 0 && j < trFrames ? gain * tr[2 * j + c] : 0.0);
    };
    double before = 0;
    for (long i = first; i < std::min(press, frames); ++i) before = std::max(before, std::fabs(residual(i, 0)));
    std::printf("largest residual before the press %.1f\n", before);
    if (before > 64) return fail("something besides the music played before the press");
    long onset = std::max(press, first);
    while (onset < frames && std::fabs(residual(onset, 0)) < 500) ++onset;
    if (onset >= frames) return fail("no effect after the press");
    double bestE = -1;
    long at = 0;
    for (long p = onset - 300; p <= onset + 10; ++p) {
        double rc = 0, rr = 0, cc = 0;
        for (std::size_t k = 0; k < click.size() && p + long(k) < frames; ++k) {
            const double r = residual(p + long(k), 0);
            rc += r * click[k];
            rr += r * r;
            cc += click[k] * click[k];
        }
        const double corr = rr > 0 ? rc / std::sqrt(rr * cc) : 0;
        if (corr > bestE) bestE = corr, at = p;
    }
    std::printf("effect at frame %ld (press at %ld), correlation %.4f\n", at, press, bestE);
    if (bestE < 0.98) return fail("the effect is not in the output");
    return 0;
}
