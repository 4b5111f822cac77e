// The one random generator of the program: uniform over [0, 1), seedable for tests.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>

namespace hlc {

// A number in [0, 1).
double Random();
// An integer in [0, n); 0 when n <= 0.
int RandomInt(int n);
// Restarts the sequence; the same seed replays the same deals.
void RandSeed(std::uint64_t seed);
// Seeds from the clock (done once at start-up).
void Randomize();

// Replaces the source of Random (and so of RandomInt); an empty function restores the
// generator. For tests, like the fake clock.
void SetRandomSource(std::function<double()> source);

// Scripted draws for tests: Random answers the values in order and raises when the
// script has run out. Restores the generator when destroyed.
class RandomScript {
public:
    RandomScript(std::initializer_list<double> values = {});
    ~RandomScript();
    RandomScript(const RandomScript&) = delete;
    RandomScript& operator=(const RandomScript&) = delete;
    void push(double v) { values_.push_back(v); }
    void push(std::initializer_list<double> vs) { values_.insert(values_.end(), vs); }
    std::size_t left() const { return values_.size(); }
    // The value that makes RandomInt(n) answer k.
    static double pick(int k, int n) { return (k + 0.5) / n; }

private:
    std::deque<double> values_;
};

}  // namespace hlc
