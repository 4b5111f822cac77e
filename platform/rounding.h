// Rounding as the program means it: to the nearest integer, halves to the even neighbour.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace hlc {

// Round(82.5) = 82, Round(97.5) = 98. Infinities and NaN (a division by a frame rate or
// a size of 0) give 0 instead of undefined behaviour; huge values saturate.
inline std::int64_t Round(double x) {
    if (!std::isfinite(x)) return 0;
    double r = std::nearbyint(x);  // the default rounding mode rounds halves to even
    if (r >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
    if (r <= -9.2e18) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(r);
}

inline int RoundInt(double x) {
    std::int64_t r = Round(x);
    if (r > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (r < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(r);
}

// Truncation towards zero with the same guards.
inline int TruncInt(double x) {
    if (!std::isfinite(x)) return 0;
    if (x >= 2147483647.0) return std::numeric_limits<int>::max();
    if (x <= -2147483648.0) return std::numeric_limits<int>::min();
    return static_cast<int>(x);
}

// A quotient that is 0 where the divisor is 0.
inline double SafeDiv(double a, double b) { return b == 0.0 ? 0.0 : a / b; }

}  // namespace hlc
