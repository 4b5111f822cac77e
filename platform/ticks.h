// The millisecond tick counter: the only source of time in the program.
#pragma once

#include <cstdint>
#include <functional>

namespace hlc {

// Milliseconds since the program started (a steady clock; fits a signed 32-bit
// field for 24 days). Tests replace the source with a fake clock.
std::int32_t GetTickCount();

// Milliseconds of the steady clock, never replaced: for worker threads, whose waits are
// real time while a test's fake clock drives the main thread.
std::int32_t SteadyTickCount();

// Replaces the tick source; an empty function restores the steady clock.
void SetTickSource(std::function<std::int32_t()> source);

// Waits ms milliseconds of the tick counter: a fake clock moves on by them at once, another
// replaced source is not waited for at all.
void SleepMs(std::int32_t ms);

// A fake clock for tests: installs itself, restores the real one when destroyed.
class FakeClock {
public:
    explicit FakeClock(std::int32_t start = 1000);
    ~FakeClock();
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;
    void advance(std::int32_t ms) { now_ += ms; }
    void set(std::int32_t ms) { now_ = ms; }
    std::int32_t now() const { return now_; }

private:
    std::int32_t now_;
};

}  // namespace hlc
