// The card textures: cutting fixture sheets with one colour per cell, their failures, the
// jack and queen choice, the backs, the release on reloads, a render of every face and
// back, and the picture files of the built program folder.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/card_textures.h"
#include "app/environment.h"
#include "engine/game_state.h"
#include "engine/services_shell.h"
#include "framework/texture.h"
#include "platform/fake_window.h"
#include "platform/files.h"
#include "platform/gl.h"
#include "table/scene_textures.h"
#include "tests/app/shell_fixture.h"
#include "tests/common/temp_folder.h"
#include "tests/framework/gl_test_app.h"

using namespace hlc;

namespace {

// Checks the card textures in two ways. Fixture sheets with one known colour per cell are cut
// without GL, and the cut pictures are compared with the colour their cell must have; the GL tests
// upload textures, count the live names and compare a drawn grid with the cut pictures. The last
// test looks at the built picture folders themselves. The cut pictures and texture tables are
// global and outlive a test, so the tests that fill the texture tables call clearSceneTextures
// around their work.
const std::string kPictures = std::string(HOLDEM_BUILD_DIR) + "/game/data/bilder";

// Plain ints, so that the differences taken in near can go below zero.
struct Rgb {
    int r, g, b;
};
// The colour of a fixture cell: red by column, green by row, blue marks the sheet.
Rgb cellColour(int col, int row, int mark) { return {40 + 60 * col, 20 + 28 * row, mark}; }

// The cell size is small but leaves room for a white band of 24 / 4 = 6 rows above 18 rows of body
// colour.
constexpr int kCw = 16, kCh = 24;
// The marks lie 50 apart, far more than the tolerance of near, so a cell cut from the wrong sheet
// shows in its blue value even when column and row are right.
constexpr int kKb0 = 40, kKb1 = 90, kKbp = 140, kKbp1 = 190, kQj = 240;

// A sheet of cols x rows cells of kCw x kCh, each its colour with a white band across its
// top quarter (to see which way up a cut lies).
void writeSheet(const std::string& path, int cols, int rows, int mark) {
    RgbPicture pic;
    pic.width = cols * kCw;
    pic.height = rows * kCh;
    pic.rgb.resize(std::size_t(pic.width) * pic.height * 3);
    for (int y = 0; y < pic.height; ++y)
        for (int x = 0; x < pic.width; ++x) {
            const int top = pic.height - 1 - y;  // rows are stored bottom first
            // The remainder by the cell height restarts the band in every cell: rows 0 to 5, 24 to
            // 29 and so on, counted from the top, are white.
            const Rgb c = top % kCh < kCh / 4 ? Rgb{250, 250, 250} : cellColour(x / kCw, top / kCh, mark);
            std::uint8_t* p = &pic.rgb[(std::size_t(y) * pic.width + x) * 3];
            p[0] = std::uint8_t(c.r), p[1] = std::uint8_t(c.g), p[2] = std::uint8_t(c.b);
        }
    // Highest quality keeps the JPEG loss small enough for near. A failed assertion here leaves
    // only this helper; the calling test runs on.
    ASSERT_TRUE(WriteWholeFile(path, EncodeJpeg(pic, 100)));
}

// A pixel of a picture counted from its top.
Rgb pixelFromTop(const RgbPicture& pic, int x, int yTop) {
    // Rows are stored bottom first, so in a picture 24 high, row 1 from the top is stored row 22.
    // The point is not range checked.
    const std::uint8_t* p = &pic.rgb[(std::size_t(pic.height - 1 - yTop) * pic.width + x) * 3];
    return {p[0], p[1], p[2]};
}

bool near(const Rgb& a, const Rgb& b) {
    // Twelve steps absorb the JPEG loss yet stay under half of the smallest distance between
    // cells, the 28 between two rows, so no pixel can match two cells.
    return std::abs(a.r - b.r) <= 12 && std::abs(a.g - b.g) <= 12 && std::abs(a.b - b.b) <= 12;
}

std::string text(const Rgb& c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

// The cut of (suit, value) shows the cell (col, row) of the sheet marked `mark`, the white
// band on top.
void expectCell(int suit, int value, int col, int row, int mark) {
    const RgbPicture& pic = cardCellImages[suit][value];
    SCOPED_TRACE("suit " + std::to_string(suit) + " value " + std::to_string(value));
    // The size is asserted first because the pixel reads below would run outside a picture that is
    // empty or too small.
    ASSERT_EQ(pic.width, kCw);
    ASSERT_EQ(pic.height, kCh);
    // The body is read at row 18 and the band at row 1. In a cut lying upside down these would be
    // rows 5 and 22 of the cell, so both colours would come out exchanged.
    const Rgb body = pixelFromTop(pic, kCw / 2, kCh * 3 / 4), band = pixelFromTop(pic, kCw / 2, 1);
    EXPECT_TRUE(near(body, cellColour(col, row, mark))) << text(body) << " for " << text(cellColour(col, row, mark));
    EXPECT_TRUE(near(band, {250, 250, 250})) << text(band);
}

// A folder of fixture sheets and an application without GL to cut them with.
struct Sheets : ::testing::Test {
    TempFolder folder;
    THLCApplication app{std::make_unique<FakeWindow>()};
    void SetUp() override {
        writeSheet(folder / "kb0.jpg", 4, 8, kKb0);
        writeSheet(folder / "kb1.jpg", 4, 8, kKb1);
        writeSheet(folder / "kbp.jpg", 4, 5, kKbp);
        writeSheet(folder / "qj.jpg", 4, 2, kQj);
        // The fatal stop becomes an exception, so a test can read its message and carry on.
        // TearDown takes the handler away again, as it is shared by the whole program.
        SetTextureFatalHandler([](const std::string& m) { throw std::runtime_error(m); });
    }
    void TearDown() override { SetTextureFatalHandler(nullptr); }
    // The message of the fatal stop, "" when none came.
    template <class F>
    std::string fatal(F f) {
        // Only runtime_error, the type thrown by the handler in SetUp, is caught; any other
        // exception escapes and fails the test.
        try {
            f();
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return {};
    }
};

TEST_F(Sheets, EveryCardLandsOnItsOwnCell) {
    struct Case {
        int style;
        bool ownSecondSheet;
        int mainMark, secondMark;
    };
    // the English faces without a second sheet of their own take 2..6 from kbp.jpg
    const Case cases[] = {{1, false, kKb0, kKbp}, {2, false, kKb1, kKbp}, {2, true, kKb1, kKbp1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("style " + std::to_string(c.style) + (c.ownSecondSheet ? " with kbp1" : ""));
        // The file stays in the folder from here on, so the case that needs it has to come after
        // the style 2 case without it.
        if (c.ownSecondSheet) writeSheet(folder / "kbp1.jpg", 4, 5, kKbp1);
        CutCardSheets(app, folder.path, c.style);
        EXPECT_FLOAT_EQ(cardCellWidth, kCw);
        EXPECT_FLOAT_EQ(cardCellHeight, kCh);
        // Suits run from right to left and values from bottom to top: suit 1, value 8 lies in
        // column 3, row 0 of the main sheet, and suit 1, value 1 in row 7. On the second sheet
        // value 13 lies in row 0 and value 9 in row 4.
        for (int s = 1; s <= 4; ++s) {
            for (int v = 1; v <= 8; ++v) expectCell(s, v, 4 - s, 8 - v, c.mainMark);
            for (int v = 9; v <= 13; ++v) expectCell(s, v, 4 - s, 13 - v, c.secondMark);
        }
        // This is also the cell of suit 4, value 13, so both cards are cut from the same place.
        expectCell(1, 14, 0, 0, c.secondMark);  // the joker: the second sheet's top-left cell
    }
    // The reference size does not follow the fixture's cells of 16 x 24.
    EXPECT_EQ(cardRefWidth, 178);
    EXPECT_EQ(cardRefHeight, 290);
}

TEST_F(Sheets, PokerJackAndQueenComeFromTheirSheetInTheMainCells) {
    // The main sheet goes first: it sets the cell size used for qj.jpg and fills the pictures of
    // values 4 and 5 that the second cut replaces.
    CutCardSheets(app, folder.path, 1);
    CutPokerJackQueen(app, folder.path);
    for (int s = 1; s <= 4; ++s) {
        expectCell(s, 5, 4 - s, 0, kQj);  // queens in row 0
        expectCell(s, 4, 4 - s, 1, kQj);
        expectCell(s, 6, 4 - s, 2, kKb0);  // the rest stays
    }
}

TEST_F(Sheets, AMissingOrTooSmallSheetStopsWithItsName) {
    writeSheet(folder / "kbp.jpg", 4, 4, kKbp);  // a row short of the cards 2..6
    // The search is for the full path, so a message naming another sheet does not pass.
    EXPECT_NE(fatal([&] { CutCardSheets(app, folder.path, 1); }).find(folder / "kbp.jpg"), std::string::npos);
    writeSheet(folder / "qj.jpg", 3, 2, kQj);  // a column short
    writeSheet(folder / "kbp.jpg", 4, 5, kKbp);
    // Without a fatal wrapper an unexpected stop here fails the test. The main cut must succeed
    // before the narrow qj.jpg can be tried on its own.
    CutCardSheets(app, folder.path, 1);
    EXPECT_NE(fatal([&] { CutPokerJackQueen(app, folder.path); }).find(folder / "qj.jpg"), std::string::npos);
    std::filesystem::remove(folder / "kb1.jpg");
    EXPECT_NE(fatal([&] { CutCardSheets(app, folder.path, 2); }).find(folder / "kb1.jpg"), std::string::npos);
}

TEST(JackQueen, PokerPicturesOnlyForFrenchFacesWithEnglishTerms) {
    ShellFixture s;
    s.app->kbladen();
    for (int suit = 1; suit <= 4; ++suit)
        for (int v = 4; v <= 5; ++v) {
            // Invented texture numbers tell the source apart: suit 2, value 5 is 125 from the
            // standard set and 225 from the poker set.
            cardJQTexStd[suit][v] = 100 + 10 * suit + v;
            cardJQTexPoker[suit][v] = 200 + 10 * suit + v;
        }
    // Marks the poker pictures as prepared, so in the loop below qjladen only has to choose
    // between the two sets.
    pokerJQReady = true;
    struct Case {
        int kind, faceStyle;
        bool german, poker;
    };
    // The first case meets all three conditions: kind 7, face style 1 and English terms. The
    // others break one or two of them and must fall back to the standard pictures.
    const Case cases[] = {{7, 1, false, true}, {7, 1, true, false}, {7, 2, false, false},
                          {7, 2, true, false}, {3, 1, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " style " + std::to_string(c.faceStyle) +
                     (c.german ? " German" : " English"));
        cg->GameKind = std::uint8_t(c.kind);
        envparam.faceStyle = c.faceStyle;
        cg->gs.rules.German = c.german;
        const int loads = s.app->texcount;
        s.app->qjladen();
        EXPECT_EQ(s.app->texcount, loads) << "the prepared pictures are not cut again";
        for (int suit = 1; suit <= 4; ++suit)
            for (int v = 4; v <= 5; ++v)
                EXPECT_EQ(cardFaceTex[suit][v], (c.poker ? 200 : 100) + 10 * suit + v);
    }
    // The last case left face style 1 and English terms behind, so the kind is the one condition
    // still to be restored.
    cg->GameKind = 7;
    // the first English poker hand prepares them once: the eight pictures of qj.jpg
    pokerJQReady = false;
    cg->gs.rules.German = 0;
    const int loads = s.app->texcount;
    s.app->qjladen();
    EXPECT_TRUE(pokerJQReady);
    EXPECT_EQ(s.app->texcount - loads, 8);
    // The tables are global, so the invented numbers must not stay behind for a later test.
    clearSceneTextures();
}

// The number of texture names GL holds among the first n.
int liveTextures(int n = 6000) {
    // Needs a current GL context. glIsTexture is true only for a name that has been bound at least
    // once, and names above n are missed, so two counts can be compared only while all names stay
    // within the limit.
    int live = 0;
    for (int i = 1; i <= n; ++i) live += glIsTexture(GLuint(i)) ? 1 : 0;
    return live;
}

TEST(CardTextures, MissingBacksKeepTheirTextureAndMissingMirrorBacksGiveNone) {
    GLTestApp gl(64, 64);
    if (!gl.ok()) GTEST_SKIP() << "no display";
    TempFolder folder;
    writeSheet(folder / "kb0.jpg", 4, 8, kKb0);
    writeSheet(folder / "kbp.jpg", 4, 5, kKbp);
    // File numbers start at 0 and styles at 1: h0 and h1 are the backs of styles 1 and 2, hr0 the
    // mirror back of style 1. Left out on purpose are h2, hr1 and hr2.
    for (const char* name : {"s0.jpg", "h0.jpg", "h1.jpg", "hr0.jpg"}) writeSheet(folder / name, 1, 1, kQj);
    clearSceneTextures();
    const std::uint8_t px[3] = {1, 2, 3};
    // Two tiny textures play the part of an earlier load: one in a slot that must keep it, one in
    // a slot that must give it up.
    const int earlierBack = gl->ltexUpload(1, 1, px, 0), earlierMirror = gl->ltexUpload(1, 1, px, 0);
    cardBackTex[3] = std::int16_t(earlierBack);
    cardBackTexR[2] = std::int16_t(earlierMirror);
    CutCardSheets(*gl, folder.path, 1);
    // Style 3 is chosen as the current back, the very one without a file, so cardBackCur has to
    // end up on the kept texture.
    UploadCardTextures(*gl, folder.path, false, 3);
    EXPECT_EQ(cardBackTex[3], earlierBack) << "no h2.jpg: style 3 keeps its back";
    EXPECT_EQ(cardBackCur, earlierBack);
    EXPECT_NE(cardBackTex[1], 0);
    EXPECT_NE(cardBackTex[2], 0);
    EXPECT_NE(cardBackTexR[1], 0);
    EXPECT_EQ(cardBackTexR[2], 0) << "no hr1.jpg";
    EXPECT_FALSE(glIsTexture(GLuint(earlierMirror))) << "the replaced mirror back is released";
    EXPECT_TRUE(glIsTexture(GLuint(earlierBack)));
    for (int s = 2; s <= 4; ++s) EXPECT_EQ(cardFaceTex[s][14], cardFaceTex[1][14]) << "one joker";
    EXPECT_NE(cardFaceTex[1][14], 0);
    clearSceneTextures();
}

TEST(CardTextures, ReloadsReleaseWhatTheyReplace) {
    GLTestApp gl(64, 64);
    if (!gl.ok()) GTEST_SKIP() << "no display";
    const std::string folder = kPictures + "/1";
    clearSceneTextures();
    // Counted after clearing, so textures that belong to the context itself do not disturb the
    // comparison.
    const int start = liveTextures();
    // One full round in the order standard faces, poker jacks and queens, surroundings. The second
    // cut replaces pictures of the first, so the standard upload has to come before it.
    const auto reload = [&] {
        CutCardSheets(*gl, folder, 1);
        UploadCardTextures(*gl, folder, false, 1);
        CutPokerJackQueen(*gl, folder);
        UploadCardTextures(*gl, folder, true, 1);
        LoadEnvTextures(*gl, folder + "/env1");
    };
    reload();
    const int once = liveTextures();
    // Four suits of 13 and one joker make 53 pictures; the bound of 60 lies above that, so the
    // faces alone are not enough.
    EXPECT_GT(once, start + 60);
    // Ten rounds make a leak plain: a single texture forgotten per round would leave ten too many.
    for (int i = 0; i < 10; ++i) reload();
    EXPECT_EQ(liveTextures(), once);
    clearSceneTextures();
}

// Mean colour of a rectangle of a picture whose rows are stored bottom first.
std::array<double, 3> meanOf(const std::uint8_t* px, int stride, int channels, int x0, int y0, int w, int h,
                             int height, bool bottomFirst) {
    std::array<double, 3> sum{};
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            // The rectangle is counted from the top in either case; the flag only says how the
            // rows are stored. The stride is in bytes, and a fourth channel is stepped over but
            // not summed.
            const int row = bottomFirst ? height - 1 - y : y;
            const std::uint8_t* p = px + std::size_t(row) * stride + std::size_t(x) * channels;
            for (int c = 0; c < 3; ++c) sum[std::size_t(c)] += p[c];
        }
    for (double& v : sum) v /= double(w) * h;
    return sum;
}

TEST(CardTextures, EveryFaceAndBackDrawnInAGrid) {
    // Fourteen columns hold values 1 to 14, four rows the suits and the fifth the backs, which
    // makes a window of 896 x 520.
    constexpr int kW = 64, kH = 104, kCols = 14;
    GLTestApp gl(kW * kCols, kH * 5);
    if (!gl.ok()) GTEST_SKIP() << "no display";
    const std::string folder = kPictures + "/1";
    clearSceneTextures();
    CutCardSheets(*gl, folder, 1);
    UploadCardTextures(*gl, folder, false, 1);

    gl.clear(0, 0, 0);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // One unit is one pixel and y runs downwards, so the grid rows count from the top like the
    // rectangles given to meanOf.
    glOrtho(0, gl.width(), gl.height(), 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // Everything that could tint, hide or drop a pixel is switched off, and the colour is white,
    // so the screen shows the plain texture colours.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_TEXTURE_2D);
    glColor4f(1, 1, 1, 1);
    const auto draw = [&](int tex, int col, int row) {
        glBindTexture(GL_TEXTURE_2D, GLuint(tex));
        const float x = float(col * kW), y = float(row * kH);
        glBegin(GL_QUADS);
        // Texture row 1 goes to the upper edge because the pictures are stored bottom first;
        // exchanging 0 and 1 would turn every card upside down.
        glTexCoord2f(0, 1), glVertex2f(x, y);
        glTexCoord2f(1, 1), glVertex2f(x + kW, y);
        glTexCoord2f(1, 0), glVertex2f(x + kW, y + kH);
        glTexCoord2f(0, 0), glVertex2f(x, y + kH);
        glEnd();
    };
    for (int s = 1; s <= 4; ++s)
        for (int v = 1; v <= 14; ++v)
            if (v < 14 || s == 1) draw(cardFaceTex[s][v], v - 1, s - 1);
    for (int k = 1; k <= 3; ++k) draw(cardBackTex[k], k - 1, 4);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glDisable(GL_TEXTURE_2D);
    // The saved picture is for looking at; the comparison below works on the pixels read from the
    // window.
    EXPECT_TRUE(gl.savePng("card_textures_grid.png"));

    // each quarter of a drawn face has the mean colour of that quarter of its cut picture:
    // every card in its place and the right way up
    const std::vector<std::uint8_t> screen = gl.pixels();
    for (int s = 1; s <= 4; ++s)
        for (int v = 1; v <= 14; ++v) {
            // The joker is drawn once, in the row of suit 1, so the last column is empty for the
            // other suits.
            if (v == 14 && s > 1) continue;
            const RgbPicture& pic = cardCellImages[s][v];
            for (int q = 0; q < 4; ++q) {
                // Quarter 3 is the lower right one. For suit 2, value 3 it starts at x = 2 * 64 +
                // 32 = 160 and y = 104 + 52 = 156.
                const int qx = q % 2, qy = q / 2;
                const auto drawn = meanOf(screen.data(), gl.width() * 4, 4, (v - 1) * kW + qx * kW / 2,
                                          (s - 1) * kH + qy * kH / 2, kW / 2, kH / 2, gl.height(), false);
                const auto cut = meanOf(pic.rgb.data(), pic.width * 3, 3, qx * pic.width / 2, qy * pic.height / 2,
                                        pic.width / 2, pic.height / 2, pic.height, true);
                // Means are compared because a drawn card and its cut may differ in size, so
                // single pixels have no partner; 8 steps allow for the filtering.
                for (int c = 0; c < 3; ++c)
                    EXPECT_NEAR(drawn[std::size_t(c)], cut[std::size_t(c)], 8)
                        << "suit " << s << " value " << v << " quarter " << q;
            }
        }
    clearSceneTextures();
}

TEST(PictureFiles, TheProgramFolderHoldsEveryFileTheLoadersRead) {
    for (int d = 1; d <= 3; ++d) {
        const std::string dir = kPictures + "/" + std::to_string(d);
        SCOPED_TRACE(dir);
        // The list leaves out kbp1.jpg: without it the English faces take their second sheet from
        // kbp.jpg.
        std::vector<std::string> files = {"kb0.jpg", "kb1.jpg", "kbp.jpg",   "qj.jpg",    "s0.jpg",
                                          "chips.jpg", "chipk.jpg", "_echips.jpg", "_echipk.jpg", "chips2.jpg",
                                          "chipk2.jpg"};
        for (int k = 0; k <= 2; ++k) {
            files.push_back("h" + std::to_string(k) + ".jpg");
            files.push_back("hr" + std::to_string(k) + ".jpg");
        }
        for (int env = 1; env <= 9; ++env)
            for (const char* name : {"param.txt", "wandlm.jpg", "bodenlm.jpg", "wand.jpg", "boden.jpg", "tisch.jpg",
                                     "tischlm.jpg"})
                files.push_back("env" + std::to_string(env) + "/" + name);
        // An expectation and not an assertion, so one run names every absent file.
        for (const std::string& f : files) EXPECT_TRUE(FileExists(dir + "/" + f)) << f;

        // the second sheets and qj.jpg are cut in the main sheet's cells
        TTexture kb, kbp, qj;
        // An empty string means the file was loaded. The sizes below mean nothing without all
        // three pictures, so a failure stops the test here.
        ASSERT_EQ(kb.load(false, dir + "/kb0.jpg"), "");
        ASSERT_EQ(kbp.load(false, dir + "/kbp.jpg"), "");
        ASSERT_EQ(qj.load(false, dir + "/qj.jpg"), "");
        EXPECT_EQ(kb.width % 4, 0);
        EXPECT_EQ(kb.height % 8, 0);
        EXPECT_EQ(kbp.width, kb.width);
        // Five rows against eight with equal cell height, multiplied out so that no integer
        // division hides a remainder: cells 290 high give 1450 * 8 = 2320 * 5.
        EXPECT_EQ(kbp.height * 8, kb.height * 5);
        EXPECT_EQ(qj.width, kb.width);
        // Two rows of the main sheet's eight are a quarter of its height.
        EXPECT_EQ(qj.height * 4, kb.height);

        // every param.txt reads with the loader's own reader
        CreateGameState();
        for (int env = 1; env <= 9; ++env)
            EXPECT_EQ(ReadEnvParamsFile(dir + "/env" + std::to_string(env) + "/param.txt", false), "");
    }
}

}  // namespace
