// TTexture readers: BMP rows and padding, masks and the red key, JPEG, TGA and bad files.
#include <gtest/gtest.h>

#include <unistd.h>

#include "framework/texture.h"
#include "platform/byte_image.h"
#include "platform/files.h"

using namespace hlc;

namespace {

class TextureFiles : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/hlc_tex_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override { std::system(("rm -rf " + dir).c_str()); }
    std::string put(const std::string& name, const Bytes& b) {
        std::string p = dir + "/" + name;
        EXPECT_TRUE(WriteWholeFile(p, b));
        return p;
    }
    std::string dir;
};

// A 24-bit bottom-up BMP written by hand; pixels given top row first as RGB.
Bytes handBmp(int w, int h, const std::vector<std::uint8_t>& rgbTopFirst) {
    const int stride = (w * 3 + 3) / 4 * 4;
    ByteWriter b;
    b.u8('B'), b.u8('M'), b.u32(54 + stride * h), b.u32(0), b.u32(54);
    b.u32(40), b.i32(w), b.i32(h), b.u16(1), b.u16(24), b.u32(0), b.u32(stride * h);
    b.i32(0), b.i32(0), b.u32(0), b.u32(0);
    for (int row = h - 1; row >= 0; --row) {
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* p = &rgbTopFirst[(row * w + x) * 3];
            b.u8(p[2]), b.u8(p[1]), b.u8(p[0]);
        }
        for (int pad = w * 3; pad < stride; ++pad) b.u8(0xEE);
    }
    return b.out();
}

Bytes tga(std::uint8_t type, std::uint8_t mapType, std::uint8_t bpp, std::uint8_t idLen, std::uint8_t descriptor,
          int w, int h, std::size_t dataBytes) {
    ByteWriter b;
    b.u8(idLen), b.u8(mapType), b.u8(type);
    for (int i = 3; i < 12; ++i) b.u8(0);
    b.u16(static_cast<std::uint16_t>(w)), b.u16(static_cast<std::uint16_t>(h)), b.u8(bpp), b.u8(descriptor);
    for (int i = 0; i < idLen; ++i) b.u8('I');
    for (std::size_t i = 0; i < dataBytes; ++i) b.u8(static_cast<std::uint8_t>(i));
    return b.out();
}

// 3 x 2, top row: red, green, blue; bottom row: white, pure red, grey.
const std::vector<std::uint8_t> kPixels = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 255, 0, 0, 9, 8, 7};

}  // namespace

TEST_F(TextureFiles, BmpRowsComeBottomFirstInRgbOrder) {
    TTexture t;
    ASSERT_EQ(t.load(false, put("p.bmp", handBmp(3, 2, kPixels))), "");
    ASSERT_EQ(t.width, 3);
    ASSERT_EQ(t.height, 2);
    EXPECT_TRUE(t.rgba.empty());
    const std::vector<std::uint8_t> bottomFirst = {255, 255, 255, 255, 0, 0, 9, 8, 7, 255, 0, 0, 0, 255, 0, 0, 0, 255};
    EXPECT_EQ(t.rgb, bottomFirst);
}

TEST_F(TextureFiles, RedKeyMakesOnlyPureRedTransparent) {
    TTexture t;
    ASSERT_EQ(t.load(true, put("p.bmp", handBmp(3, 2, kPixels))), "");
    ASSERT_EQ(t.rgba.size(), 24u);
    const int alphas[6] = {255, 0, 255, 0, 255, 255};  // bottom row first
    for (int i = 0; i < 6; ++i) EXPECT_EQ(t.rgba[i * 4 + 3], alphas[i]) << i;
    EXPECT_EQ(t.rgba[4 * 5 + 2], 255);  // the blue pixel keeps its colour and is opaque
}

TEST_F(TextureFiles, MaskBlueBecomesAlphaForBmpAndJpeg) {
    std::vector<std::uint8_t> mask(18, 0);
    for (int i = 0; i < 6; ++i) mask[i * 3 + 2] = static_cast<std::uint8_t>(10 * (i + 1));  // blue
    put("pa.bmp", handBmp(3, 2, mask));
    TTexture t;
    ASSERT_EQ(t.load(true, put("p.bmp", handBmp(3, 2, kPixels))), "");
    EXPECT_EQ(t.rgba[3], 40);   // bottom-left takes the mask's bottom-left
    EXPECT_EQ(t.rgba[23], 30);  // top-right

    RgbPicture pic{3, 2, kPixels};
    put("j.jpg", EncodeJpeg(pic, 95));
    put("ja.bmp", handBmp(3, 2, mask));
    TTexture j;
    ASSERT_EQ(j.load(true, dir + "/j.jpg"), "");
    ASSERT_EQ(j.rgba.size(), 24u);
    EXPECT_EQ(j.rgba[3], 40);
    EXPECT_EQ(j.rgba[7], 50);
    TTexture noAlpha;
    ASSERT_EQ(noAlpha.load(false, dir + "/j.jpg"), "");
    EXPECT_EQ(noAlpha.rgb.size(), 18u);
    EXPECT_TRUE(noAlpha.rgba.empty());
}

TEST_F(TextureFiles, MaskOfAnotherSizeIsRejected) {
    put("pa.bmp", handBmp(2, 2, std::vector<std::uint8_t>(12, 0)));
    TTexture t;
    std::string err = t.load(true, put("p.bmp", handBmp(3, 2, kPixels)));
    EXPECT_NE(err.find("pa.bmp - size differs"), std::string::npos) << err;
    EXPECT_TRUE(t.empty());
}

TEST_F(TextureFiles, OtherExtensionsReadNothing) {
    for (const char* name : {"p.PNG", "p.jpeg", "p.gif"}) {
        TTexture t;
        EXPECT_EQ(t.load(false, put(name, handBmp(3, 2, kPixels))), "") << name;
        EXPECT_TRUE(t.empty()) << name;
        EXPECT_TRUE(t.rgb.empty()) << name;
    }
    TTexture upper;
    EXPECT_EQ(upper.load(false, put("P.BMP", handBmp(3, 2, kPixels))), "");
    EXPECT_EQ(upper.width, 3);
}

TEST_F(TextureFiles, MaskNamesFollowTheExtension) {
    EXPECT_EQ(MaskFileName("data/font.bmp"), "data/fonta.bmp");
    EXPECT_EQ(MaskFileName("FONT.BMP"), "FONTa.BMP");
    EXPECT_EQ(MaskFileName("menu.jpg"), "menua.bmp");
    EXPECT_EQ(MaskFileName("wood.tga"), "wooda.bmp");
}

TEST_F(TextureFiles, TgaTypesOriginsAndShortFiles) {
    struct Case {
        const char* what;
        Bytes file;
        std::string suffix;  // "" = read
    } cases[] = {
        {"24-bit bottom origin", tga(2, 0, 24, 0, 0x00, 2, 2, 12), ""},
        {"32-bit top origin with an ID", tga(2, 0, 32, 5, 0x20, 2, 2, 16), ""},
        {"run-length type 10", tga(10, 0, 24, 0, 0, 2, 2, 12), " - unrecognized format"},
        {"colour map", tga(2, 1, 24, 0, 0, 2, 2, 12), " - unrecognized format"},
        {"16 bits", tga(2, 0, 16, 0, 0, 2, 2, 8), " - unrecognized format"},
        {"short header", Bytes{0, 0, 2}, " - unrecognized format"},
        {"short data", tga(2, 0, 24, 0, 0, 2, 2, 11), " - read error"},
        {"data hidden by the ID", tga(2, 0, 24, 3, 0, 2, 2, 10), " - read error"},
    };
    for (const Case& c : cases) {
        std::string path = put("t.tga", c.file);
        TTexture t;
        std::string err = t.load(false, path);
        EXPECT_EQ(err, c.suffix.empty() ? "" : path + c.suffix) << c.what;
        EXPECT_EQ(t.empty(), !c.suffix.empty()) << c.what;
    }
    // Pixels are BGR in the file; a bottom origin keeps the rows, a top origin turns them.
    TTexture bottom;
    bottom.load(false, put("b.tga", tga(2, 0, 24, 0, 0, 2, 2, 12)));
    EXPECT_EQ(std::vector<std::uint8_t>(bottom.rgb.begin(), bottom.rgb.begin() + 3), (std::vector<std::uint8_t>{2, 1, 0}));
    TTexture top;
    top.load(false, put("t.tga", tga(2, 0, 32, 5, 0x20, 2, 2, 16)));
    ASSERT_EQ(top.rgb.size(), 12u);
    EXPECT_EQ(std::vector<std::uint8_t>(top.rgb.begin(), top.rgb.begin() + 3), (std::vector<std::uint8_t>{10, 9, 8}));
}

TEST_F(TextureFiles, CorruptFilesGiveErrorsNotExits) {
    RgbPicture pic{3, 2, kPixels};
    Bytes jpg = EncodeJpeg(pic, 90);
    ASSERT_GT(jpg.size(), 100u);
    Bytes cut(jpg.begin(), jpg.begin() + jpg.size() / 2);
    Bytes garbage(200, 0x5A);
    garbage[0] = 0xFF, garbage[1] = 0xD8;
    Bytes shortBmp = handBmp(3, 2, kPixels);
    shortBmp.resize(60);
    struct Case {
        const char* name;
        Bytes file;
        const char* suffix;
    } cases[] = {
        {"cut.jpg", cut, " - read error"},
        {"garbage.jpg", garbage, " - read error"},
        {"empty.jpg", Bytes{}, " - read error"},
        {"short.bmp", shortBmp, " - read error"},
        {"text.bmp", Bytes{'h', 'e', 'l', 'l', 'o'}, " - unrecognized format"},
    };
    for (const Case& c : cases) {
        std::string path = put(c.name, c.file);
        TTexture t;
        EXPECT_EQ(t.load(false, path), path + c.suffix) << c.name;
        EXPECT_TRUE(t.empty());
    }
    TTexture missing;
    EXPECT_EQ(missing.load(false, dir + "/nothing.bmp"), dir + "/nothing.bmp not found");
}

TEST_F(TextureFiles, BadPictureEndsTheProgramWithExitCode1) {
    std::string path = put("bad.tga", tga(10, 0, 24, 0, 0, 2, 2, 12));
    setenv("HOLDEM_NO_MSGBOX", "1", 1);  // the box goes to stderr instead of waiting
    EXPECT_EXIT(TTexture(0, false, path), ::testing::ExitedWithCode(1), "bad.tga - unrecognized format");
    EXPECT_EXIT(TTexture(0, false, dir + "/gone.bmp"), ::testing::ExitedWithCode(1), "gone.bmp not found");
}
