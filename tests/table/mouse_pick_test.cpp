// Mouse picking: the name decode, the nearest hit, the gate of the game state, the
// keyboard-control rule, the restored projection and clear colour, and a real selection
// render of seat 1's cards with the gate opened.
#include <gtest/gtest.h>

#include <array>

#include "framework/gl_setup.h"
#include "table/mouse_pick.h"
#include "tests/table/card_test_env.h"

using namespace hlc;

namespace {

using TMatrix = std::array<GLdouble, 16>;

TMatrix projection() {
    TMatrix m{};
    glGetDoublev(GL_PROJECTION_MATRIX, m.data());
    return m;
}

std::array<GLfloat, 4> clearColour() {
    std::array<GLfloat, 4> c{};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, c.data());
    return c;
}

// Prepares a dealt table on which a pick is allowed: seat 1 is the acting human, card input is
// awaited and selection is on. The tests start from this open gate and change what they need,
// while scene keeps the projection that pickobject has to bring back.
class MousePick : public CardTable {
protected:
    int width() const override { return 1024; }
    int height() const override { return 768; }
    void SetUp() override {
        CardTable::SetUp();
        // A skip in the base SetUp returns from that function alone, so without this check the GL
        // calls below would run with no usable window.
        if (IsSkipped()) return;
        glClearStencil(0);
        pickedcard = drawpickStack = drawpickIndex = lastpick = 0;
        dealHand();
        // the human is to act and may select hand cards
        cg->gs.akspi = 1;
        cg->StackCards[1].PlayerKind = 0;
        cg->gs.bl.AllowCardInput = 1;
        aStatus = asEingabe;
        diIPanel = 7;
        // This gray differs from the black of the pick render, so a clear colour left behind by
        // pickobject shows up in the comparison.
        setgray(30);
        applyProjection(width(), height(), 4.0 / 3.0);
        scene = projection();
    }
    void TearDown() override {
        aStatus = asNone;
        // TearDown runs after a skipped SetUp too, so the window may be missing. The base TearDown
        // comes last because this block still needs gl_.
        if (gl_ && gl_->ok()) {
            gl_->app->kcon = false;
            gl_->app->kcDIndex = gl_->app->kcEIndex = 0;
        }
        CardTable::TearDown();
    }
    // The window point of the middle of card index of seat 1's hand.
    std::pair<int, int> seat1Card(int index) { return cardPixel(1, index, 0.5f, 0.6f); }
    // A point of the cloth far from every card.
    std::pair<int, int> cloth() { return {40, 300}; }
    int pick(std::pair<int, int> p) { return pickobject(p.first, p.second); }

    TMatrix scene{};
};

}  // namespace

TEST(PickNames, DecodeIntoTheCardPickAndTheDrawPick) {
    struct Case {
        std::uint32_t name;
        int card, stack, index;
    };
    // Names below 100 decode to nothing. From 101 to 1999 the card is the name minus 100, so 103
    // gives 3, while 100 and 2000 to 2200 stay as they are. Above 2200 the deck counts from 2200,
    // the board from 2400 and stack 13 from 2600, so 2405 is board card 5. The largest name would
    // exceed an int and is capped at INT32_MAX.
    for (const Case c : {Case{0, 0, 0, 0}, Case{15, 0, 0, 0}, Case{99, 0, 0, 0}, Case{100, 100, 0, 0},
                         Case{101, 1, 0, 0}, Case{103, 3, 0, 0}, Case{1999, 1899, 0, 0}, Case{2000, 2000, 0, 0},
                         Case{2100, 2100, 0, 0}, Case{2200, 2200, 0, 0}, Case{2201, 0, kDeckStack, 1},
                         Case{2252, 0, kDeckStack, 52}, Case{2400, 0, kBoardStack, 0}, Case{2405, 0, kBoardStack, 5},
                         Case{2601, 0, 13, 1}, Case{0xFFFFFFFFu, 0, 13, INT32_MAX}}) {
        const TPickDecode d = DecodePickName(c.name);
        EXPECT_EQ(d.card, c.card) << c.name;
        EXPECT_EQ(d.drawStack, c.stack) << c.name;
        EXPECT_EQ(d.drawIndex, c.index) << c.name;
    }
}

TEST(PickNames, TheNearestHitByUnsignedDepthWins) {
    // An OpenGL hit record with one name: the name count, the nearest depth, the farthest depth,
    // the name. That makes four entries, so the records start at 0, 4, 8 and 12.
    auto record = [](int at, std::uint32_t zmin, std::uint32_t name) {
        selectbuffer[at] = 1, selectbuffer[at + 1] = zmin, selectbuffer[at + 2] = zmin + 5, selectbuffer[at + 3] = name;
    };
    record(0, 0x90000000u, 101);  // negative as a signed depth
    record(4, 0x20000000u, 102);
    record(8, 0x20000000u, 2252);  // as near: the first of equal ones stays
    record(12, 0x30000000u, 103);
    EXPECT_EQ(NearestPickName(4), 102u);
    EXPECT_EQ(NearestPickName(1), 101u);
    EXPECT_EQ(NearestPickName(-1), 101u) << "an overflow counts as one hit";
    // The old records are still in the buffer, so the hit count alone decides here.
    EXPECT_EQ(NearestPickName(0), 0u);
    // a record that claims more names than the buffer holds ends the walk
    selectbuffer[4] = 200;
    // The walk ends at the second record, so 102 and 103 don't count and 101 stands although it is
    // the farthest.
    EXPECT_EQ(NearestPickName(4), 101u);
    for (int i = 0; i < kSelectEntries; ++i) selectbuffer[i] = 0;
}

TEST_F(MousePick, TheCursorOverSeatOnesSecondCardPicksIt) {
    const auto colour = clearColour();
    EXPECT_EQ(pick(seat1Card(2)), 2);
    EXPECT_EQ(pickedcard, 2);
    EXPECT_EQ(lastpick, 2);
    EXPECT_EQ(drawpickStack, 0);
    EXPECT_EQ(pick(seat1Card(1)), 1);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(projection(), scene) << "the scene's projection comes back";
    EXPECT_EQ(clearColour(), colour) << "the pick render's black clear colour stays behind";
    EXPECT_EQ(pickmode, 0);
    // nothing under the cursor: no pick
    EXPECT_EQ(pick(cloth()), 0);
    EXPECT_EQ(lastpick, 0);
    // the deck and the board are never drawn for picking in poker
    EXPECT_EQ(pick(cardPixel(kBoardStack, 3, 0.5f, 0.5f)), 0);
    // The index equals the card count, which is the deck's top card.
    EXPECT_EQ(pick(cardPixel(kDeckStack, spieler[kDeckStack].count, 0.5f, 0.5f)), 0);
    EXPECT_EQ(drawpickStack, 0);
}

TEST_F(MousePick, KeyboardControlInTheInfoPanelKeepsThePickUntilAHit) {
    THLCApplication& app = *gl_->app;
    // Stands for a card chosen by keyboard. A pick without hits may clear it only when the focus
    // is outside the info panel.
    pickedcard = 2;
    app.kcon = true;
    app.kcDIndex = diIPanel;
    app.kcEIndex = 12;
    EXPECT_EQ(pick(cloth()), 2) << "a pick without hits keeps the keyboard's card";
    EXPECT_TRUE(app.kcon);
    app.kcDIndex = diIPanel + 1;  // the focus elsewhere
    EXPECT_EQ(pick(cloth()), 0);
    app.kcDIndex = diIPanel;
    EXPECT_EQ(pick(seat1Card(1)), 1);
    EXPECT_FALSE(app.kcon) << "a hit hands the control back to the mouse";
    EXPECT_EQ(app.kcEIndex, 0);
}

TEST_F(MousePick, WhileTheGateIsClosedThePicksStayAndTheProjectionIsRestored) {
    struct Case {
        const char* why;
        int kind;
        std::uint8_t status, cardInput, drawPick;
        bool picks;
    };
    for (const Case c : {Case{"a computer player acts", 1, asEingabe, 1, 0, false},
                         Case{"a remote player acts", 2, asEingabe, 1, 0, false},
                         Case{"no card input awaited", 0, asNone, 1, 0, false},
                         Case{"a card moves", 0, asAnimation, 1, 0, false},
                         Case{"no card selection", 0, asEingabe, 0, 0, false},
                         Case{"draw picks allowed", 0, asEingabe, 0, 1, true}}) {
        SCOPED_TRACE(c.why);
        cg->StackCards[1].PlayerKind = static_cast<std::uint8_t>(c.kind);
        aStatus = c.status;
        cg->gs.bl.AllowCardInput = c.cardInput;
        cg->gs.bl.AllowPick = c.drawPick;
        // Planted values that differ from card 2 under the cursor, so they survive only if
        // pickobject leaves the picks alone.
        pickedcard = 9;
        drawpickStack = kBoardStack, drawpickIndex = 4;
        glMatrixMode(GL_PROJECTION);
        // Wipes the scene's projection first, so the equality below shows that pickobject sets it
        // again even when the gate is closed.
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        const int got = pick(seat1Card(2));
        EXPECT_EQ(projection(), scene);
        // The gate is open here but the seat cards are not drawn, so the planted picks are
        // replaced by 0 and the checks for a closed gate don't apply.
        if (c.picks) {
            EXPECT_EQ(got, 0) << "seat cards are drawn only while card selection is allowed";
            EXPECT_EQ(drawpickStack, 0);
            continue;
        }
        EXPECT_EQ(got, 9);
        EXPECT_EQ(pickedcard, 9);
        EXPECT_EQ(drawpickStack, kBoardStack);
        EXPECT_EQ(drawpickIndex, 4);
    }
}
