// The cards on a hidden 1024 x 768 window with the card tool's sheets: an eight-seat hand
// with a folded seat, five board cards and the deck at effects 0, 3 and 4, saved as
// build/cards_*.png, with pixel checks of faces, backs, the fold blend, the shadows and
// the mirror. And the sheets themselves: sizes and distinct cells.
#include <cmath>
#include <map>
#include <set>

#include "tests/table/card_sheets.h"
#include "tests/table/card_test_env.h"
#include "tests/table/scene_test_env.h"

using namespace hlc;

namespace {

#ifdef HOLDEM_SANITIZED
// A sanitized build takes detail 1. Its 64 x 128 cells hold a quarter of the pixels of the 128 x
// 256 cells at detail 2.
constexpr int kDetail = 1;
#else
constexpr int kDetail = 2;
#endif

// One averaged pixel with channels of 0..255, so sum() runs from 0 to 765. The ints leave room for
// at() to add up nine samples before it divides.
struct Px {
    int r, g, b;
    int sum() const { return r + g + b; }
};

// CardTable's table drawn with the real sheets instead of numbered texture ids. The base SetUp
// calls width() and height() to size the window, so these overrides must agree with the pixel
// bounds written into the tests.
class CardRender : public CardTable {
protected:
    int width() const override { return 1024; }
    int height() const override { return 768; }
    void SetUp() override {
        CardTable::SetUp();
        // GTEST_SKIP in the base SetUp only leaves that function. Without this return the GL calls
        // below would run with no usable context.
        if (IsSkipped()) return;
        glClearStencil(0);
        ASSERT_TRUE(ApplyParams(kDetail, 1));
        LoadEnvTextures(*gl_->app, kDetail, 1);
        // Must be set before loadCardSheets, which picks cardBackCur from cardBackTex by this
        // index.
        envparam.backStyle = 1;
        ASSERT_TRUE(loadCardSheets(kDetail));
        options().gdetail = 4;
        options().tdetail = kDetail;
        options().shadows = 1;
        options().reflection = 1;
        envparam.tableReflection = 1;
        // Drains errors left by the loading, so that the glGetError check in frame() speaks for
        // the painted frame alone.
        while (glGetError() != GL_NO_ERROR) {
        }
    }
    void TearDown() override {
        // TearDown also runs after a skipped SetUp, hence both tests of gl_. The release needs the
        // context, so it comes before the base TearDown destroys it.
        if (gl_ && gl_->ok()) ReleaseEnvTextures();
        CardTable::TearDown();
    }
    // Paints one whole frame with the given effects level and reads it back as four bytes a pixel.
    // Clearing first makes frames independent of each other, and also wipes the depth that
    // cardPixel leaves behind when it paints with the colour mask off.
    std::vector<std::uint8_t> frame(std::uint8_t effects) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        paintframe(effects, false);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "effects " << int(effects);
        return gl_->pixels();
    }
    // Averages the 3 x 3 block around p, so that a single odd pixel does not decide a check.
    // Nothing is clamped: p must lie at least one pixel inside the window. For p = (10, 5) the
    // first sample is (9, 4), at byte (4 * 1024 + 9) * 4 = 16420.
    Px at(const std::vector<std::uint8_t>& px, std::pair<int, int> p) {
        Px m{0, 0, 0};
        for (int y = p.second - 1; y <= p.second + 1; ++y)
            for (int x = p.first - 1; x <= p.first + 1; ++x) {
                const std::uint8_t* q = &px[(std::size_t(y) * width() + x) * 4];
                m.r += q[0], m.g += q[1], m.b += q[2];
            }
        return {m.r / 9, m.g / 9, m.b / 9};
    }
};

// A point of the card's paper between its corner indices: bright and neutral on a face;
// the blue back shows blue.
bool looksFace(Px p) { return p.sum() > 3 * 150 && std::abs(p.r - p.b) < 40; }
// Neutral paper fails this however bright it is, since blue has to lead red by more than 30.
bool looksBack(Px p) { return p.b > p.r + 30; }

}  // namespace

TEST_F(CardRender, EightSeatHandLooksLikePlayingCards) {
    dealHand();
    seat(5).Status = 3;  // folded, the fade element hidden at once
    // This round only saves the pictures and lets frame() check for GL errors. The colours are
    // judged in the next loop, at effects 0 and 4.
    for (std::uint8_t fx : {0, 3, 4}) {
        frame(fx);
        EXPECT_TRUE(gl_->savePng("cards_hand_fx" + std::to_string(fx) + ".png"));
    }
    for (std::uint8_t fx : {0, 4}) {
        const std::vector<std::uint8_t> px = frame(fx);
        for (int i = 1; i <= 2; ++i) EXPECT_TRUE(looksFace(at(px, cardPixel(1, i, 0.12f, 0.5f)))) << "seat 1 card " << i;
        for (int i = 1; i <= 5; ++i)
            EXPECT_TRUE(looksFace(at(px, cardPixel(kBoardStack, i, 0.12f, 0.5f)))) << "board card " << i;
        for (int s = 2; s <= 8; ++s) {
            // The folded seat is see-through, so its colour depends on the cloth. It is measured
            // on its own below.
            if (s == 5) continue;
            const Px p = at(px, cardPixel(s, 2, 0.5f, 0.5f));
            EXPECT_TRUE(looksBack(p)) << "seat " << s << " fx " << int(fx) << " " << p.r << "," << p.g << "," << p.b;
        }
    }
    // the folded seat: between its opaque back and the cloth under it
    const auto foldPoint = cardPixel(5, 2, 0.5f, 0.5f);
    // Three frames are compared at one fixed pixel: the seat folded, the seat back in the hand,
    // and the cards hidden. Only the state of the cards changes between them, so opaque and cloth
    // are the two ends of the blend.
    const Px folded = at(frame(0), foldPoint);
    seat(5).Status = kSeatInHand;
    const Px opaque = at(frame(0), foldPoint);
    options().setSw(kDbgHideCards, true);
    const Px cloth = at(frame(0), foldPoint);
    // The cards must be visible again for the shadow frames below.
    options().setSw(kDbgHideCards, false);
    EXPECT_TRUE(looksBack(opaque));
    for (auto [f, o, c] : {std::tuple{folded.r, opaque.r, cloth.r}, {folded.g, opaque.g, cloth.g}, {folded.b, opaque.b, cloth.b}}) {
        // The fade is expected halfway, channel by channel. With an opaque blue of 180 and a cloth
        // blue of 40 the middle is 110, and 80 to 140 passes.
        EXPECT_NEAR(f, (o + c) / 2.0, 30) << "half blended with the cloth";
    }
    // Where back and cloth differ by less than 60 in a channel, an unblended card would pass the
    // check above too. This one demands that folding visibly changed the pixel.
    EXPECT_GT(std::abs(folded.b - opaque.b) + std::abs(folded.r - opaque.r), 20);

    // the shadows darken the cloth beside the seats' cards, and nothing lightens
    const std::vector<std::uint8_t> flat = frame(0), shaded = frame(2);
    int darker = 0;
    for (int s = 2; s <= 8; ++s)
        for (float X : {-0.4f, -0.2f, 1.2f, 1.4f})
            for (float Y : {-0.2f, 0.2f, 0.5f, 0.8f}) {
                // X below 0 or above 1 lies beside the card, where a shadow can fall on the cloth.
                // Seven seats with 4 x 4 points give 112 candidates.
                const auto p = cardPixel(s, 1, X, Y);
                // Leaves out points near or beyond the window's edge, because at() reads one pixel
                // further on every side.
                if (p.first < 2 || p.second < 2 || p.first > 1021 || p.second > 765) continue;
                const Px a = at(flat, p), b = at(shaded, p);
                // A drop of more than 30 in the sum is about 10 a channel, well beyond rounding.
                if (a.sum() - b.sum() > 30) ++darker;
                EXPECT_LE(b.b, a.b + 3) << "a shadow never greys the cloth, seat " << s;
            }
    EXPECT_GE(darker, 7) << "points beside the seat cards in a shadow";
}

TEST_F(CardRender, TheMirrorShowsNoFaceOfTheDeck) {
    // solid stand-ins: faces red, the plain face green, the back blue
    const GLuint red = solid(255, 0, 0), green = solid(0, 255, 0), blue = solid(0, 0, 255);
    // Replacing the textures by flat colours makes the picture tell which one was drawn: a single
    // red pixel betrays a card face.
    for (int s = 1; s <= 4; ++s)
        for (int v = 1; v <= 14; ++v) cardFaceTex[s][v] = std::int32_t(red);
    texS0 = std::int32_t(green);
    cardBackCur = std::int32_t(blue);
    cardBackTexR[1] = 0;
    envparam.reflection = 99;
    // On black, the background stays under the threshold of 40 and counts as neither red nor
    // green.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // Paints the cards alone in the mirror pass. No hand was dealt, so the cards are still in the
    // deck.
    paintpart(kPartCards, kPassMirror);
    const std::vector<std::uint8_t> px = gl_->pixels();
    EXPECT_TRUE(gl_->savePng("cards_deck_mirror.png"));
    int reds = 0, greens = 0;
    for (std::size_t i = 0; i < px.size(); i += 4) {
        // A pixel counts when its channel is above 40 and more than twice the other. Red 120 with
        // green 30 is a red; 120 with 120 is neither, so white or grey light does not count.
        reds += px[i] > 40 && px[i + 1] < px[i] / 2;
        greens += px[i + 1] > 40 && px[i] < px[i + 1] / 2;
    }
    EXPECT_EQ(reds, 0);
    // An empty picture would have no reds either. The greens prove that the deck was really drawn.
    EXPECT_GT(greens, 200) << "the mirrored deck shows the plain face";
    for (GLuint t : {red, green, blue}) glDeleteTextures(1, &t);
}

// Decoding needs no GL context, so this is a plain TEST and runs without a display.
TEST(CardPics, SheetsDecodeAtTheirCellSizesAndNoTwoCellsAreAlike) {
    for (int d = 1; d <= 3; ++d) {
        const int cw = 32 << d, ch = 64 << d;
        // Columns and rows of cells by sheet name. At detail 2, kb0 with {4, 8} must be 512 x 2048
        // pixels. The map iterates in name order, which also numbers the cells in the failure
        // message: h0 is cell 0 and kb0 starts at cell 6.
        std::map<std::string, std::pair<int, int>> grids = {{"kb0", {4, 8}}, {"kb1", {4, 8}}, {"kbp", {4, 5}},
                                                            {"qj", {4, 2}},  {"h0", {1, 1}},  {"h1", {1, 1}},
                                                            {"h2", {1, 1}},  {"hr0", {1, 1}}, {"hr1", {1, 1}},
                                                            {"hr2", {1, 1}}, {"s0", {1, 1}}};
        std::vector<std::vector<int>> seen;  // a coarse 8 x 16 grey grid of every cell
        for (const auto& [name, grid] : grids) {
            RgbPicture pic;
            ASSERT_TRUE(decode(sheetPath(d, name), pic)) << d << " " << name;
            EXPECT_EQ(pic.width, cw * grid.first) << d << " " << name;
            EXPECT_EQ(pic.height, ch * grid.second) << d << " " << name;
            for (int r = 0; r < grid.second; ++r)
                for (int c = 0; c < grid.first; ++c) {
                    const RgbPicture cl = cell(pic, c, r, cw, ch);
                    // Sums for 8 x 16 blocks with three channels each. At detail 1 the pixel x =
                    // 20, y = 50 falls in column 20 * 8 / 64 = 2 and row 50 * 16 / 128 = 6, so in
                    // block 6 * 8 + 2 = 50.
                    std::vector<int> sig(8 * 16 * 3, 0);
                    for (int y = 0; y < ch; ++y)
                        for (int x = 0; x < cw; ++x)
                            for (int k = 0; k < 3; ++k)
                                sig[std::size_t(((y * 16 / ch) * 8 + x * 8 / cw) * 3 + k)] +=
                                    cl.rgb[(std::size_t(y) * cw + x) * 3 + std::size_t(k)];
                    // Turns the sums into means, which lets one threshold serve all details: a
                    // block has 64 pixels at detail 1 and 1024 at detail 3.
                    for (int& v : sig) v /= (cw / 8) * (ch / 16);
                    for (std::size_t j = 0; j < seen.size(); ++j) {
                        // Takes the largest difference over all blocks and channels. One block
                        // that differs by more than 6 is enough to tell two cells apart.
                        int diff = 0;
                        for (std::size_t i = 0; i < sig.size(); ++i) diff = std::max(diff, std::abs(sig[i] - seen[j][i]));
                        EXPECT_GT(diff, 6) << "detail " << d << " " << name << " cell " << c << "," << r
                                           << " is like cell " << j;
                    }
                    seen.push_back(sig);
                }
        }
    }
}
