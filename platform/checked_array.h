// 1-based fixed arrays whose every access is range-checked.
#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace hlc {

// The range error of the program: it reaches the framework's exception hook.
class ERangeError : public std::out_of_range {
public:
    explicit ERangeError(const std::string& what) : std::out_of_range(what) {}
};

[[noreturn]] void throwRangeError(long index, long low, long high);

// Array indexed Low..High inclusive, stored without gaps: its byte image is
// exactly (High - Low + 1) * sizeof(T), so it can sit inside file records.
template <typename T, long Low, long High>
struct TArray {
    static_assert(High >= Low, "an array needs at least one element");
    static constexpr long low = Low;
    static constexpr long high = High;
    static constexpr std::size_t count = static_cast<std::size_t>(High - Low + 1);

    T items[count];

    T& operator[](long i) {
        if (i < Low || i > High) throwRangeError(i, Low, High);
        return items[i - Low];
    }
    const T& operator[](long i) const {
        if (i < Low || i > High) throwRangeError(i, Low, High);
        return items[i - Low];
    }
    T* begin() { return items; }
    T* end() { return items + count; }
    const T* begin() const { return items; }
    const T* end() const { return items + count; }
    static constexpr std::size_t size() { return count; }
};

// The usual case: 1..N.
template <typename T, long N>
using TArray1 = TArray<T, 1, N>;

}  // namespace hlc
