// The steady-clock tick counter and its replaceable source.
#include "platform/ticks.h"

#include <chrono>

namespace hlc {

namespace {
const auto startTime = std::chrono::steady_clock::now();
std::function<std::int32_t()>& source() {
    static std::function<std::int32_t()> s;
    return s;
}
}  // namespace

std::int32_t GetTickCount() {
    if (source()) return source()();
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                    startTime)
                  .count();
    return static_cast<std::int32_t>(ms);
}

void SetTickSource(std::function<std::int32_t()> s) { source() = std::move(s); }

FakeClock::FakeClock(std::int32_t start) : now_(start) {
    SetTickSource([this] { return now_; });
}

FakeClock::~FakeClock() { SetTickSource(nullptr); }

}  // namespace hlc
