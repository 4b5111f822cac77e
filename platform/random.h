// The one random generator of the program: uniform over [0, 1), seedable for tests.
#pragma once

#include <cstdint>

namespace hlc {

// A number in [0, 1).
double Random();
// An integer in [0, n); 0 when n <= 0.
int RandomInt(int n);
// Restarts the sequence; the same seed replays the same deals.
void RandSeed(std::uint64_t seed);
// Seeds from the clock (done once at start-up).
void Randomize();

}  // namespace hlc
