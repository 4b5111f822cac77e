// JPEG decoding: pictures up to the side limit decode, longer sides are refused from the
// header, also when the header claims far more than the file holds.
#include <gtest/gtest.h>

#include <vector>

#include "platform/jpeg_codec.h"

namespace hlc {
namespace {

std::vector<std::uint8_t> encoded(int w, int h) {
    std::vector<std::uint8_t> rgb(std::size_t(w) * h * 3, 90), out;
    std::string error;
    EXPECT_TRUE(JpegEncode(rgb.data(), w, h, 80, out, error)) << error;
    return out;
}

// The same file with the sides of its frame header replaced.
std::vector<std::uint8_t> claiming(int w, int h) {
    std::vector<std::uint8_t> f = encoded(16, 16);
    for (std::size_t i = 0; i + 8 < f.size(); ++i)
        if (f[i] == 0xFF && f[i + 1] == 0xC0) {  // baseline frame: length, precision, height, width
            f[i + 5] = std::uint8_t(h >> 8), f[i + 6] = std::uint8_t(h);
            f[i + 7] = std::uint8_t(w >> 8), f[i + 8] = std::uint8_t(w);
            return f;
        }
    ADD_FAILURE() << "no frame header";
    return f;
}

TEST(JpegDecode, SidesBeyondTheLimitAreRefusedFromTheHeader) {
    constexpr int kLimit = 4096;
    struct Case {
        const char* what;
        std::vector<std::uint8_t> file;
        bool decodes;
    } cases[] = {
        {"4096 x 1", encoded(4096, 1), true},
        {"1 x 4096", encoded(1, 4096), true},
        {"4097 x 1", encoded(4097, 1), false},
        {"1 x 4097", encoded(1, 4097), false},
        {"header claims 16384 x 16384", claiming(16384, 16384), false},
        {"header claims 60000 x 2", claiming(60000, 2), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int w = -1, h = -1;
        std::vector<std::uint8_t> rgb;
        std::string error;
        const bool ok = JpegDecode(c.file.data(), c.file.size(), kLimit, w, h, rgb, error);
        EXPECT_EQ(ok, c.decodes) << error;
        if (ok) {
            EXPECT_EQ(rgb.size(), std::size_t(w) * h * 3);
        } else {
            // refused for its size, not for the data missing behind the header
            EXPECT_NE(error.find("more than 4096 a side"), std::string::npos) << error;
            EXPECT_TRUE(rgb.empty());
            EXPECT_EQ(w, 0);
        }
    }
}

}  // namespace
}  // namespace hlc
