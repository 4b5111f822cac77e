// The chip picture tool's atlases in the program folder: sizes per texture detail, a disc
// per column inside that column's texture coordinates, and edge bands that tile in t.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "framework/texture.h"
#include "platform/files.h"

using namespace hlc;

namespace {

const std::string kBilder = std::string(HOLDEM_BUILD_DIR) + "/game/data/bilder";

RgbPicture decoded(const std::string& path) {
    RgbPicture pic;
    const auto bytes = ReadWholeFile(path);
    if (bytes && DecodeJpeg(*bytes, pic).empty()) return pic;
    return {};
}

// Mean brightness at texture point (s, t), row 0 being t = 0.
int lum(const RgbPicture& p, float s, float t) {
    const int x = std::min(static_cast<int>(s * p.width), p.width - 1);
    const int y = std::min(static_cast<int>(t * p.height), p.height - 1);
    const std::uint8_t* px = &p.rgb[(std::size_t(y) * p.width + x) * 3];
    return (px[0] + px[1] + px[2]) / 3;
}
int colourDistance(const RgbPicture& p, float s0, float t0, float s1, float t1) {
    const auto at = [&](float s, float t) {
        const int x = std::min(static_cast<int>(s * p.width), p.width - 1);
        const int y = std::min(static_cast<int>(t * p.height), p.height - 1);
        return &p.rgb[(std::size_t(y) * p.width + x) * 3];
    };
    const std::uint8_t *a = at(s0, t0), *b = at(s1, t1);
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

struct Pair {
    const char* face;
    const char* edge;
    int columns;
    bool ownColours;  // each column its own colour (coins share their metals)
};
const Pair kPairs[] = {{"chips.jpg", "chipk.jpg", 5, true},
                       {"_echips.jpg", "_echipk.jpg", 5, false},
                       {"chips2.jpg", "chipk2.jpg", 3, true}};

TEST(ChipPics, SizesByTextureDetail) {
    for (int d = 1; d <= 3; ++d)
        for (const Pair& pair : kPairs) {
            const std::string dir = kBilder + "/" + std::to_string(d) + "/";
            SCOPED_TRACE(dir + pair.face);
            const RgbPicture face = decoded(dir + pair.face), edge = decoded(dir + pair.edge);
            EXPECT_EQ(face.width, 128 << d);
            EXPECT_EQ(face.height, 32 << d);
            EXPECT_EQ(edge.width, 128 << d);
            EXPECT_EQ(edge.height, 16 << d);
        }
}

TEST(ChipPics, FacesAreDiscsInTheirColumnsAndEdgesTile) {
    for (const Pair& pair : kPairs) {
        SCOPED_TRACE(pair.face);
        const std::string dir = kBilder + "/2/";
        const RgbPicture face = decoded(dir + pair.face), edge = decoded(dir + pair.edge);
        ASSERT_GT(face.width, 0);
        ASSERT_GT(edge.width, 0);
        const float w = 1.0f / pair.columns;
        for (int c = 0; c < pair.columns; ++c) {
            SCOPED_TRACE(c);
            const float s0 = c * w;
            // the disc's point (0, 0.45) lies inside, the column's corner outside
            const float inS = 0.5f * w + s0, inT = (0.45f + 1) / 2;
            EXPECT_GT(colourDistance(face, inS, inT, s0 + 0.02f * w, 0.02f), 60) << "disc against corner";
            // the corners of all columns are one background
            EXPECT_LT(colourDistance(face, s0 + 0.02f * w, 0.02f, s0 + 0.98f * w, 0.98f), 30);
            // edge bands repeat in t: the top and bottom rows match, the middle is brighter than the seam
            for (float s : {0.3f, 0.5f, 0.8f})
                EXPECT_LT(colourDistance(edge, s0 + s * w, 0.01f, s0 + s * w, 0.99f), 40) << s;
            EXPECT_GT(lum(edge, s0 + 0.2f * w, 0.5f), lum(edge, s0 + 0.2f * w, 0.01f));
        }
        // every column is its own chip: neighbouring rims differ
        for (int c = 1; pair.ownColours && c < pair.columns; ++c)
            EXPECT_GT(colourDistance(face, (c - 1 + 0.15f) * w, 0.5f, (c + 0.15f) * w, 0.5f), 40) << c;
    }
}

TEST(ChipPics, SameBytesOnEveryRun) {
    // the tool is seeded: a second run writes the same files
    const std::string tmp = std::string(HOLDEM_BUILD_DIR) + "/chip_pics_again";
    ASSERT_EQ(std::system(("\"" + std::string(HOLDEM_BUILD_DIR) + "/tools/make_chip_pics\" \"" + tmp + "\"").c_str()), 0);
    for (const char* name : {"1/chips.jpg", "3/_echipk.jpg", "2/chips2.jpg"}) {
        const auto a = ReadWholeFile(kBilder + "/" + name), b = ReadWholeFile(tmp + "/" + name);
        ASSERT_TRUE(a && b) << name;
        EXPECT_TRUE(*a == *b) << name;
    }
}

}  // namespace
