// The steady-clock tick counter and its replaceable source.
#include "platform/ticks.h"

#include <chrono>
#include <thread>

namespace hlc {

namespace {
// Counts milliseconds from this start point unless a source function is set, which GetTickCount
// then asks instead. SleepMs follows the same choice, so time and waiting agree under a fake
// clock.
const auto startTime = std::chrono::steady_clock::now();
std::function<std::int32_t()>& source() {
    // A local static is built on first use, so the source is ready even for calls made during
    // static initialisation.
    static std::function<std::int32_t()> s;
    return s;
}
FakeClock* fakeClock = nullptr;
}  // namespace

std::int32_t SteadyTickCount() {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                    startTime)
                  .count();
    return static_cast<std::int32_t>(ms);
}

std::int32_t GetTickCount() {
    if (source()) return source()();
    return SteadyTickCount();
}

void SetTickSource(std::function<std::int32_t()> s) {
    source() = std::move(s);
    fakeClock = nullptr;
}

void SleepMs(std::int32_t ms) {
    if (ms <= 0) return;
    if (fakeClock)
        fakeClock->advance(ms);
    else if (!source())
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

FakeClock::FakeClock(std::int32_t start) : now_(start) {
    SetTickSource([this] { return now_; });
    // Must come after SetTickSource, which clears this pointer.
    fakeClock = this;
}

FakeClock::~FakeClock() { SetTickSource(nullptr); }

}  // namespace hlc
