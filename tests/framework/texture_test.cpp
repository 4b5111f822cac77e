// TTexture readers: BMP rows and padding, masks and the red key, JPEG, TGA and bad files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>

#include "framework/texture.h"
#include "platform/byte_image.h"
#include "platform/files.h"
#include "tests/common/temp_folder.h"
#include "tests/framework/gl_test_app.h"

using namespace hlc;

namespace {

// Checks picture loading from the file bytes up to the textures in GL. The builders below write
// small BMP and TGA files with known bytes into a temporary folder, and load is then compared
// pixel by pixel or by its error text, which is empty on success and otherwise starts with the
// path of the file at fault. A mask is found by its name, so it must be on disk before its picture
// is loaded. The tests at the end need a GL context and skip themselves without a display.
class TextureFiles : public ::testing::Test {
protected:
    // Returns the full path, which load takes and the expected error texts are built from. The
    // check is EXPECT because a fatal ASSERT cannot be used in a function that returns a value.
    std::string put(const std::string& name, const Bytes& b) {
        std::string p = dir + "/" + name;
        EXPECT_TRUE(WriteWholeFile(p, b));
        return p;
    }
    // Must stay above dir, which is bound to its path: members are initialised in the order they
    // are declared. Each test gets a fixture of its own, so no mask is left over from another
    // test.
    TempFolder folder;
    const std::string& dir = folder.path;
};

// A 24-bit bottom-up BMP written by hand; pixels given top row first as RGB.
Bytes handBmp(int w, int h, const std::vector<std::uint8_t>& rgbTopFirst) {
    // Rows are padded to a multiple of four bytes: width 3 gives 9 bytes of pixels and a stride of
    // 12.
    const int stride = (w * 3 + 3) / 4 * 4;
    ByteWriter b;
    // The pixels start at 54, after the 14-byte file header and the 40-byte info header. A 3 x 2
    // picture makes 54 + 24 = 78 bytes.
    b.u8('B'), b.u8('M'), b.u32(54 + stride * h), b.u32(0), b.u32(54);
    b.u32(40), b.i32(w), b.i32(h), b.u16(1), b.u16(24), b.u32(0), b.u32(stride * h);
    b.i32(0), b.i32(0), b.u32(0), b.u32(0);
    for (int row = h - 1; row >= 0; --row) {
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* p = &rgbTopFirst[(row * w + x) * 3];
            b.u8(p[2]), b.u8(p[1]), b.u8(p[0]);
        }
        // The padding is not zero, so a reader that failed to skip it would show 238 among the
        // expected colours.
        for (int pad = w * 3; pad < stride; ++pad) b.u8(0xEE);
    }
    return b.out();
}

// The data length is given apart from the size and depth, so a case can promise more pixels than
// the file holds.
Bytes tga(std::uint8_t type, std::uint8_t mapType, std::uint8_t bpp, std::uint8_t idLen, std::uint8_t descriptor,
          int w, int h, std::size_t dataBytes) {
    ByteWriter b;
    b.u8(idLen), b.u8(mapType), b.u8(type);
    // Bytes 3 to 11, the colour map specification and the origin, stay zero; size, depth and
    // descriptor complete the 18-byte header.
    for (int i = 3; i < 12; ++i) b.u8(0);
    b.u16(static_cast<std::uint16_t>(w)), b.u16(static_cast<std::uint16_t>(h)), b.u8(bpp), b.u8(descriptor);
    for (int i = 0; i < idLen; ++i) b.u8('I');
    // Each data byte holds its own offset, modulo 256, so a pixel's value tells where in the file
    // it was read.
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
    // Without alpha only the three-byte pixels are filled.
    EXPECT_TRUE(t.rgba.empty());
    const std::vector<std::uint8_t> bottomFirst = {255, 255, 255, 255, 0, 0, 9, 8, 7, 255, 0, 0, 0, 255, 0, 0, 0, 255};
    EXPECT_EQ(t.rgb, bottomFirst);
}

TEST_F(TextureFiles, RedKeyMakesOnlyPureRedTransparent) {
    TTexture t;
    // No pa.bmp exists in this test's folder, so the alpha comes from the red key and not from a
    // mask.
    ASSERT_EQ(t.load(true, put("p.bmp", handBmp(3, 2, kPixels))), "");
    ASSERT_EQ(t.rgba.size(), 24u);
    const int alphas[6] = {255, 0, 255, 0, 255, 255};  // bottom row first
    for (int i = 0; i < 6; ++i) EXPECT_EQ(t.rgba[i * 4 + 3], alphas[i]) << i;
    EXPECT_EQ(t.rgba[4 * 5 + 2], 255);  // the blue pixel keeps its colour and is opaque
}

TEST_F(TextureFiles, MaskBlueBecomesAlphaForBmpAndJpeg) {
    std::vector<std::uint8_t> mask(18, 0);
    // The top row gets 10, 20, 30 and the bottom row 40, 50, 60, so every pixel has an alpha of
    // its own and a swapped row or column shows.
    for (int i = 0; i < 6; ++i) mask[i * 3 + 2] = static_cast<std::uint8_t>(10 * (i + 1));  // blue
    put("pa.bmp", handBmp(3, 2, mask));
    TTexture t;
    ASSERT_EQ(t.load(true, put("p.bmp", handBmp(3, 2, kPixels))), "");
    EXPECT_EQ(t.rgba[3], 40);   // bottom-left takes the mask's bottom-left
    // Byte 23 is the alpha of the sixth and last pixel, which is the top right one because the
    // rows are stored bottom first.
    EXPECT_EQ(t.rgba[23], 30);  // top-right

    RgbPicture pic{3, 2, kPixels};
    put("j.jpg", EncodeJpeg(pic, 95));
    // The mask of a JPEG is a BMP. It is stored without loss, so its alphas can be compared
    // exactly where the JPEG's colours could not.
    put("ja.bmp", handBmp(3, 2, mask));
    TTexture j;
    ASSERT_EQ(j.load(true, dir + "/j.jpg"), "");
    ASSERT_EQ(j.rgba.size(), 24u);
    EXPECT_EQ(j.rgba[3], 40);
    EXPECT_EQ(j.rgba[7], 50);
    TTexture noAlpha;
    // The mask is still in the folder, but it is not used when no alpha is asked for.
    ASSERT_EQ(noAlpha.load(false, dir + "/j.jpg"), "");
    EXPECT_EQ(noAlpha.rgb.size(), 18u);
    EXPECT_TRUE(noAlpha.rgba.empty());
}

TEST_F(TextureFiles, MaskOfAnotherSizeIsRejected) {
    put("pa.bmp", handBmp(2, 2, std::vector<std::uint8_t>(12, 0)));
    TTexture t;
    std::string err = t.load(true, put("p.bmp", handBmp(3, 2, kPixels)));
    EXPECT_NE(err.find("pa.bmp - size differs"), std::string::npos) << err;
    // The picture itself is readable, yet nothing of it is kept once its mask fails.
    EXPECT_TRUE(t.empty());
}

TEST_F(TextureFiles, OtherExtensionsReadNothing) {
    // The files hold a valid BMP, so it is the extension that decides. An empty result therefore
    // does not prove that pixels were read; empty() has to be asked as well.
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
    // The "a" goes before the extension. A BMP keeps its extension as written, while the other
    // kinds get ".bmp".
    EXPECT_EQ(MaskFileName("FONT.BMP"), "FONTa.BMP");
    EXPECT_EQ(MaskFileName("menu.jpg"), "menua.bmp");
    EXPECT_EQ(MaskFileName("wood.tga"), "wooda.bmp");
}

TEST_F(TextureFiles, TgaTypesOriginsAndShortFiles) {
    // A 2 x 2 picture needs 12 data bytes at 24 bits and 16 at 32 bits, so 11 is one short. In the
    // last case 13 bytes follow the header, but 3 belong to the ID and only 10 are left for
    // pixels.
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
    // The file starts with bytes 0, 1, 2 as blue, green, red, which become 2, 1, 0.
    EXPECT_EQ(std::vector<std::uint8_t>(bottom.rgb.begin(), bottom.rgb.begin() + 3), (std::vector<std::uint8_t>{2, 1, 0}));
    TTexture top;
    top.load(false, put("t.tga", tga(2, 0, 32, 5, 0x20, 2, 2, 16)));
    ASSERT_EQ(top.rgb.size(), 12u);
    // A row takes 8 bytes at 32 bits. With a top origin the bottom row is the second one, so the
    // first stored pixel comes from bytes 8, 9, 10 and its fourth byte is dropped.
    EXPECT_EQ(std::vector<std::uint8_t>(top.rgb.begin(), top.rgb.begin() + 3), (std::vector<std::uint8_t>{10, 9, 8}));
}

TEST_F(TextureFiles, CorruptFilesGiveErrorsNotExits) {
    RgbPicture pic{3, 2, kPixels};
    Bytes jpg = EncodeJpeg(pic, 90);
    ASSERT_GT(jpg.size(), 100u);
    Bytes cut(jpg.begin(), jpg.begin() + jpg.size() / 2);
    Bytes garbage(200, 0x5A);
    // The start marker of a JPEG, so the data passes for one at first and fails only in what
    // follows.
    garbage[0] = 0xFF, garbage[1] = 0xD8;
    Bytes shortBmp = handBmp(3, 2, kPixels);
    // Of the 78 bytes this keeps both headers and 6 of the 24 pixel bytes, which makes it a read
    // error and not an unknown format.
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

// A side longer than a texture can be is refused in every format; the longest one reads.
TEST_F(TextureFiles, SidesBeyondATextureAreRefused) {
    auto jpeg = [](int w, int h) { return EncodeJpeg(RgbPicture{w, h, std::vector<std::uint8_t>(std::size_t(w) * h * 3, 7)}, 80); };
    auto bmp = [](int w, int h) { return EncodeBmp(RgbPicture{w, h, std::vector<std::uint8_t>(std::size_t(w) * h * 3, 7)}); };
    // The limit itself must read and one more must not. The other side is 1 to keep the files
    // small. JPEG reports the excess as a read error, BMP and TGA as an unrecognized format.
    const int n = kMaxTextureSide;
    struct Case {
        const char* name;
        Bytes file;
        const char* suffix;  // "" = read
    } cases[] = {
        {"long.jpg", jpeg(n, 1), ""},
        {"toolong.jpg", jpeg(n + 1, 1), " - read error"},
        {"toohigh.jpg", jpeg(1, n + 1), " - read error"},
        {"long.bmp", bmp(1, n), ""},
        {"toolong.bmp", bmp(n + 1, 1), " - unrecognized format"},
        {"long.tga", tga(2, 0, 24, 0, 0, n, 1, std::size_t(n) * 3), ""},
        {"toolong.tga", tga(2, 0, 24, 0, 0, 1, n + 1, std::size_t(n + 1) * 3), " - unrecognized format"},
    };
    for (const Case& c : cases) {
        std::string path = put(c.name, c.file);
        TTexture t;
        EXPECT_EQ(t.load(false, path), *c.suffix ? path + c.suffix : "") << c.name;
        EXPECT_EQ(t.empty(), *c.suffix != 0) << c.name;
    }
}

TEST_F(TextureFiles, BadPictureEndsTheProgramWithExitCode1) {
    std::string path = put("bad.tga", tga(10, 0, 24, 0, 0, 2, 2, 12));
    // Set before the exit checks, because their child processes inherit the environment and the
    // expected text is matched against what they write to stderr.
    setenv("HOLDEM_NO_MSGBOX", "1", 1);  // the box goes to stderr instead of waiting
    // Unlike load, the constructor does not return the error but ends the program, so it has to
    // run in a child process.
    EXPECT_EXIT(TTexture(0, false, path), ::testing::ExitedWithCode(1), "bad.tga - unrecognized format");
    EXPECT_EXIT(TTexture(0, false, dir + "/gone.bmp"), ::testing::ExitedWithCode(1), "gone.bmp not found");
}

// ---- uploads under a real GL context

namespace {

// The base itself is not a custom name; the first one is base + 1.
bool customName(int n) { return n > THLCApplication::kCustomBase && n <= THLCApplication::kCustomBase + THLCApplication::kCustomReserve; }

GLint levelParam(int name, GLenum what) {
    // Stays -1 if the query fails, so neither a check for 0 nor one for more than 0 passes by
    // accident. The call leaves the texture bound.
    GLint v = -1;
    glBindTexture(GL_TEXTURE_2D, GLuint(name));
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, what, &v);
    return v;
}

}  // namespace

TEST(TextureNames, CustomAndGeneratedNamesAcrossReloads) {
    GLTestApp gl(160, 120);
    if (!gl.ok()) GTEST_SKIP() << "no display";
    THLCApplication& a = *gl;
    int asked = 0;
    // Has to be in place before LoadText, which sends this command once per run.
    a.onCommand = [&](int code, int param) { asked += code == -4 && param == -4; };
    a.appoptions.filterchoice = 4;  // a mipmap filter: minification only
    a.LoadText(kHalcynDir);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(a.ti_load0, 1001);
    EXPECT_EQ(a.ti_load1, 1002);
    const std::vector<int> first = {a.ti_elem, a.tilogo, a.ti_logo2, a.ti_fo1, a.ti_fo2};
    for (int n : first) {
        EXPECT_TRUE(glIsTexture(GLuint(n))) << n;
        EXPECT_FALSE(customName(n)) << n;
    }
    EXPECT_TRUE(glIsTexture(1500));  // the custom names are kept from glGenTextures
    EXPECT_GT(levelParam(a.ti_fo1, GL_TEXTURE_ALPHA_SIZE), 0);   // font.bmp always has alpha
    EXPECT_GT(levelParam(a.ti_fo2, GL_TEXTURE_ALPHA_SIZE), 0);   // fonth.bmp from fontha.bmp
    EXPECT_EQ(levelParam(a.ti_load0, GL_TEXTURE_ALPHA_SIZE), 0); // a JPEG without a mask
    GLint mag = 0, min = 0;
    glBindTexture(GL_TEXTURE_2D, GLuint(a.ti_elem));
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &mag);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &min);
    EXPECT_EQ(mag, GL_LINEAR);
    EXPECT_EQ(min, GL_LINEAR_MIPMAP_LINEAR);

    // the game's textures: the next custom name, one entry per file
    EXPECT_EQ(a.ctexLoad(kHalcynDir + "/elem.bmp", -1), 1003);
    // The path is already in the list, so the same name comes back although the second argument
    // differs, and the count stays at three: two loading pictures and this one.
    EXPECT_EQ(a.ctexLoad(kHalcynDir + "/elem.bmp", 2), 1003);
    EXPECT_EQ(a.customcount, 3);
    // Here the path is not looked up: with 0 as the name, each load creates a new texture. A name
    // other than 0, as 77 below, is used as given.
    const int n1 = a.ltexLoad(kHalcynDir + "/border.bmp", 0, false);
    const int n2 = a.ltexLoad(kHalcynDir + "/border.bmp", 0, false);
    EXPECT_NE(n1, n2);
    EXPECT_FALSE(customName(n1) || customName(n2));
    EXPECT_EQ(a.ltexLoad(kHalcynDir + "/border.bmp", 77, false), 77);

    // a reload in the same context replaces the framework's pictures and keeps the list
    a.LoadText(kHalcynDir);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(a.customcount, 3);
    EXPECT_EQ(a.ti_load0, 1001);
    const std::vector<int> second = {a.ti_elem, a.tilogo, a.ti_logo2, a.ti_fo1, a.ti_fo2};
    // GL may hand out a deleted name again, so an old name that is back in use is passed over; the
    // rest must be gone.
    for (int n : first)
        if (std::find(second.begin(), second.end(), n) == second.end()) {
            EXPECT_FALSE(glIsTexture(GLuint(n))) << n;
        }
    for (int n : second) EXPECT_TRUE(glIsTexture(GLuint(n))) << n;
    EXPECT_GT(levelParam(1003, GL_TEXTURE_WIDTH), 0);  // custom textures are uploaded again
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST(LoadingScreen, BarFillsFromTheLeftAndStopsAtFull) {
    GLTestApp gl(256, 192);
    if (!gl.ok()) GTEST_SKIP() << "no display";
    THLCApplication& a = *gl;
    a.LoadText(kHalcynDir);
    auto barPixel = [&](double part) {
        // The bar runs from 250 to 550 in dialog units, so part 0.25 is sampled at 325. Window
        // rows count from the top and GL rows from the bottom, hence the flip in the read.
        const int x = static_cast<int>(gl.dialogX(250 + 300 * part)), y = static_cast<int>(gl.dialogY(565));
        std::uint8_t p[4] = {};
        // SetPos has swapped; the software renderer's swap copies and keeps the back buffer
        glReadPixels(x, gl.height() - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return (p[0] + p[1] + p[2]) / 3;
    };
    a.SetPos(50, true);
    EXPECT_EQ(a.loadpos, 50);
    // At 50 the first sample lies in the filled half and the second in the empty one. They are
    // compared with a margin of 40, not with fixed colours.
    const int filled = barPixel(0.25), empty = barPixel(0.75);
    EXPECT_GT(filled, empty + 40);
    // A position above 100 is cut to 100, and the bar is then lit almost to its right end.
    a.SetPos(150, true);
    EXPECT_EQ(a.loadpos, 100);
    EXPECT_GT(barPixel(0.95), empty + 40);
    a.SetiCaption("Karten laden..");
    EXPECT_EQ(a.loadcaption, "Karten laden..");
}

TEST(LoadingScreen, ScreenFrameOnlyInAWindow) {
    GLTestApp gl(256, 192);
    if (!gl.ok()) GTEST_SKIP() << "no display";
    THLCApplication& a = *gl;
    a.LoadText(kHalcynDir);
    auto leftEdge = [&] {
        // Half a unit from the left edge, where the frame is drawn in a window and the screen is
        // black otherwise.
        const int x = static_cast<int>(gl.dialogX(0.5)), y = static_cast<int>(gl.dialogY(300));
        std::uint8_t p[4] = {};
        glReadPixels(x, gl.height() - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return p[0] + p[1] + p[2];
    };
    a.isWindow = true;
    a.aspect = 0;  // before the first viewport: drawn as 4:3, not as a line in the middle
    a.SetPos(10, true);
    gl.savePng("loading_screen.png");
    EXPECT_GT(leftEdge(), 30);
    a.isWindow = false;
    a.SetPos(10, true);
    EXPECT_EQ(leftEdge(), 0);
}
