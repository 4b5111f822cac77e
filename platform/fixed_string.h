// Fixed-capacity strings stored as a length byte followed by room for N characters.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace hlc {

// Byte image: [0] length, [1..N] characters (Windows-1252), unused tail zeroed.
// Assigning a longer text keeps its first N characters.
template <std::size_t N>
struct TShortString {
    static_assert(N >= 1 && N <= 255, "a length byte holds at most 255");
    std::uint8_t len;
    char chars[N];

    TShortString() { clear(); }
    TShortString(std::string_view s) { assign(s); }  // NOLINT: implicit on purpose
    TShortString& operator=(std::string_view s) {
        assign(s);
        return *this;
    }

    void clear() {
        len = 0;
        std::memset(chars, 0, N);
    }
    void assign(std::string_view s) {
        std::size_t n = s.size() < N ? s.size() : N;
        // the text may be this string's own (memmove), and only the tail past it is zeroed
        if (n > 0) std::memmove(chars, s.data(), n);
        std::memset(chars + n, 0, N - n);
        len = static_cast<std::uint8_t>(n);
    }
    // A length byte read from a file can exceed the capacity: never read past it.
    std::size_t length() const { return len <= N ? len : N; }
    bool valid() const { return len <= N; }
    std::string str() const { return std::string(chars, length()); }
    std::string_view view() const { return std::string_view(chars, length()); }
    operator std::string() const { return str(); }  // NOLINT
    bool operator==(std::string_view s) const { return view() == s; }
    static constexpr std::size_t capacity() { return N; }
};

static_assert(sizeof(TShortString<24>) == 25);
static_assert(sizeof(TShortString<255>) == 256);

}  // namespace hlc
