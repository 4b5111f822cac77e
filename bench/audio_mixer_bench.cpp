// Mixing the ring's 14 voices into 44.1 kHz stereo; items are voice-samples (one voice
// for one output frame). Real time for 14 voices is 617,400 per second.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/audio_mixer.h"

using namespace hlc;

static void BM_MixFourteenVoices(benchmark::State& state) {
    AudioMixer m;
    const PcmFormat formats[] = {{22050, 1, 16}, {44100, 2, 16}, {22050, 1, 8}};
    for (int v = 0; v < 14; ++v) {
        const PcmFormat f = formats[v % 3];
        auto data = std::make_shared<Bytes>(std::size_t(f.rate) * f.blockAlign() * 4);
        for (std::size_t i = 0; i < data->size(); ++i) (*data)[i] = std::uint8_t(i * 37 + v);
        const int id = m.addVoice(f, data);
        m.setVolume(id, -150 * v);
        m.setPan(id, v * 700 - 4000);
        m.play(id, true);
    }
    std::vector<std::int16_t> out(2 * 1024);
    for (auto _ : state) {
        m.render(out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * 1024 * 14);
}
BENCHMARK(BM_MixFourteenVoices);
