// Windows-1252 <-> Unicode conversion.
#include "platform/cp1252.h"

namespace hlc {

namespace {
// Code points of 0x80..0x9F; 0 marks the five undefined bytes.
constexpr char32_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
}  // namespace

char32_t cp1252ToUnicode(unsigned char c) {
    // 0x80 is found at index 0 and gives 0x20AC; 0x81 has a zero entry, so it falls through and
    // returns 0x81.
    if (c >= 0x80 && c <= 0x9F && kHigh[c - 0x80] != 0) return kHigh[c - 0x80];
    return c;
}

unsigned char unicodeToCp1252(char32_t u) {
    // These two ranges have the same numbers in both sets, so only the other code points need the
    // table.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<unsigned char>(u);
    // The search runs the byte table backwards: 0x201C sits at index 19 and gives 0x93. Here u is
    // at least 0x80, so the zero entries never match.
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == u) return static_cast<unsigned char>(0x80 + i);
    return 0;
}

std::string toCp1252(std::string_view s, char missing) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t u;
        std::size_t n;
        if (c < 0x80) {
            u = c;
            n = 1;
        } else if ((c & 0xE0) == 0xC0) {
            u = c & 0x1F;
            n = 2;
        } else if ((c & 0xF0) == 0xE0) {
            u = c & 0x0F;
            n = 3;
        } else if ((c & 0xF8) == 0xF0) {
            u = c & 0x07;
            n = 4;
        } else {
            // A stray continuation byte or 0xF8 and above cannot start a sequence; it costs one
            // replacement and one byte.
            if (missing) out += missing;
            ++i;
            continue;
        }
        // A sequence cut off by the end of the text gives a single replacement for all its
        // remaining bytes.
        if (i + n > s.size()) {
            if (missing) out += missing;
            break;
        }
        bool ok = true;
        for (std::size_t k = 1; k < n; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) ok = false;
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 over 0x82 to 0x20AC.
            u = (u << 6) | (cc & 0x3F);
        }
        // After a bad continuation byte only the lead byte is skipped, so an ordinary character
        // that follows it is read again and kept.
        i += ok ? n : 1;
        unsigned char b = ok ? unicodeToCp1252(u) : 0;
        if (b)
            out += static_cast<char>(b);
        else if (missing)
            out += missing;
    }
    return out;
}

std::string fromCp1252(std::string_view s) {
    std::string out;
    out.reserve(s.size() * 2);
    for (unsigned char c : s) {
        char32_t u = cp1252ToUnicode(c);
        if (u < 0x80) {
            out += static_cast<char>(u);
        } else if (u < 0x800) {
            // Two bytes carry 5 and 6 bits: 0xFC becomes C3 BC.
            out += static_cast<char>(0xC0 | (u >> 6));
            out += static_cast<char>(0x80 | (u & 0x3F));
        } else {
            // Three bytes are enough, as the highest code point in the table is 0x2122.
            out += static_cast<char>(0xE0 | (u >> 12));
            out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return out;
}

}  // namespace hlc
