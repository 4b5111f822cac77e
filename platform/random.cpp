// The shared generator: xoshiro256** seeded through splitmix64.
#include "platform/random.h"

#include <chrono>
#include <stdexcept>
#include <utility>

namespace hlc {

namespace {
// Produces the program's random numbers from one shared 256-bit state, unless a replacement source
// is installed. RandomInt() scales what Random() returns, so a replacement steers both. RandSeed()
// rewrites the whole state, and Randomize() does so from the clock.
std::uint64_t state[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull,
                          0x2545F4914F6CDD1Dull};

std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

std::uint64_t next() {
    const std::uint64_t result = rotl(state[1] * 5, 7) * 9;
    const std::uint64_t t = state[1] << 17;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = rotl(state[3], 45);
    return result;
}
std::function<double()>& source() {
    static std::function<double()> f;
    return f;
}
}  // namespace

double Random() {
    if (source()) return source()();
    // Keeps the top 53 bits, as many as a double holds exactly, so the largest result is 1 - 2^-53
    // and never 1.
    return static_cast<double>(next() >> 11) * 0x1.0p-53;
}

void SetRandomSource(std::function<double()> f) { source() = std::move(f); }

RandomScript::RandomScript(std::initializer_list<double> values) : values_(values) {
    // The lambda holds this object's address, so the script must stay in place while installed.
    SetRandomSource([this] {
        if (values_.empty()) throw std::logic_error("random script exhausted");
        const double v = values_.front();
        values_.pop_front();
        return v;
    });
}

RandomScript::~RandomScript() { SetRandomSource({}); }

int RandomInt(int n) {
    if (n <= 0) return 0;
    // With n = 6, a draw of 0.99 gives 5.94 and so 5.
    return static_cast<int>(Random() * n);
}

void RandSeed(std::uint64_t seed) {
    for (auto& s : state) {
        seed += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = seed;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        s = z ^ (z >> 31);
    }
}

void Randomize() {
    RandSeed(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

}  // namespace hlc
