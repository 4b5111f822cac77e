// The table layout: seat poses against a golden table, the hand fans, the piles and board
// after a new deck, the hand pose and the seat order.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/game_state.h"
#include "engine/services_shell.h"
#include "framework/aspect_classes.h"
#include "framework/hlc_application.h"
#include "platform/random.h"
#include "table/table_layout.h"
#include "table/table_service.h"
#include "tests/common/temp_folder.h"

using namespace hlc;

namespace {

// Runs the layout on the global stacks with the real table service installed. The globals outlive
// each fixture object, so SetUp resets what the tests change and TearDown leaves no seats behind.
class TableLayout : public ::testing::Test {
protected:
    void SetUp() override {
        CreateGameState();
        clearCardStacks();
        envparam = TEnvParam();
        anzspieler = 8;
        // Stacks are numbered from 1 in both the current and the target layout; setplayerpos gets
        // just the stack, so the number has to be in place before a test calls it.
        for (int s = 1; s <= kStackCount; ++s) spieler[s].number = spieler2[s].number = s;
        app.workdir = folder.path;  // where the app writes its option files at its end
    }
    void TearDown() override { anzspieler = 0; }

    // An unknown class name falls through to 4:3.
    void screen(const std::string& cls) {
        const AspectClass c = cls == "16:9"       ? AspectClass::k16x9
                              : cls == "16:10"    ? AspectClass::k16x10
                              : cls == "1024x600" ? AspectClass::k1024x600
                                                  : AspectClass::k4x3;
        setAspectClass(app.appoptions, c);
    }

    // Declared before app, so it is destroyed after it and still exists when app writes its option
    // files.
    TempFolder folder;
    THLCApplication app;
    TTableService table;
    // Declared after table, so the service is uninstalled before the table it points to is
    // destroyed.
    ScopedService<TableService> slot{table};
};

// The two overloads give both pose types one index order, position first and then angles, so
// expectPose can compare either with a golden row.
float poseValue(const TPose& p, int i) { return p.v[i]; }

float poseValue(const TCardPose& p, int i) {
    const float v[6] = {p.x, p.y, p.z, p.ax, p.ay, p.az};
    return v[i];
}

// want must point to six values. The tolerance absorbs the rounding of numbers stored as text.
template <class P>
void expectPose(const P& got, const float* want, const std::string& what) {
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(poseValue(got, i), want[i], 1e-3) << what << " value " << i;
}

}  // namespace

// The golden table is written by seat_poses_golden.py beside it.
TEST_F(TableLayout, SeatPosesAndFansMatchTheGoldenTable) {
    std::ifstream in(std::string(HOLDEM_SOURCE_DIR) + "/tests/table/seat_poses_golden.txt");
    // Without this stop a missing file would just skip the loop and fail later on the row counts.
    ASSERT_TRUE(in.good());
    std::string line;
    int seats = 0, fans = 0;
    while (std::getline(in, line)) {
        std::istringstream row(line);
        std::string what, family;
        row >> what >> family;
        // Any family other than "poker" is laid out with table model 1.
        envparam.tableModel = family == "poker" ? 3 : 1;
        float want[6];
        // A row that doesn't begin with "seat" is read as a fan row, so the golden file may hold
        // just these two kinds.
        if (what == "seat") {
            std::string cls, mode;
            int n, s;
            row >> cls >> n >> s >> mode;
            for (float& v : want) row >> v;
            screen(cls);
            anzspieler = n;
            TSpieler& sp = spieler[s];
            if (mode == "base") {
                // Stacks are reused from row to row; clearing the pose keeps an earlier row's
                // values from passing for this one's.
                sp.basePose = TPose{};
                setplayerpos(sp, 0, 0);
                expectPose(sp.basePose, want, line);
            } else {
                TPose hand{};
                cardtable().gethandpos(s, s, hand);
                expectPose(hand, want, line);
            }
            ++seats;
        } else {
            int s, card, count, open;
            row >> s >> card >> count >> open;
            for (float& v : want) row >> v;
            screen("4:3");
            // Both flags are set together, and to 0 as well, so an open row doesn't affect the
            // closed rows after it.
            gs().ModeFlags[10] = gs().tut.ShowAllCards = std::uint8_t(open);
            TSpieler& sp = spieler[s];
            sp.count = count;
            setplayerpos(sp, 0, float(count));
            expectPose(sp.cards[card].pose, want, line);
            EXPECT_EQ(sp.cards[card].pose.bendAxis, 1);
            EXPECT_FLOAT_EQ(sp.cards[card].pose.bendSqueeze, 0.4f);
            EXPECT_FLOAT_EQ(sp.cards[card].pose.bendAmount, 6.0f);
            ++fans;
        }
    }
    // Two families, four screen classes and two modes, times 35 seats: 2 + 3 + ... + 8 for tables
    // of two to eight.
    EXPECT_EQ(seats, 2 * 4 * 35 * 2);
    EXPECT_GT(fans, 0);
}

TEST_F(TableLayout, OpenTableHandPoseMovesTowardsTheViewer) {
    TPose closed{}, open{};
    gethandpos(3, closed);
    // Set after the closed pose is taken, so the flags are the one difference between the two
    // calls.
    gs().ModeFlags[10] = gs().tut.ShowAllCards = 1;
    gethandpos(3, open);
    EXPECT_NEAR(open.v[0], closed.v[0] - 60, 1e-3);
    EXPECT_NEAR(open.v[2], closed.v[2] + 120, 1e-3);
}

TEST_F(TableLayout, NewDeckEmptiesThePilesAndSetsTheBoardSlots) {
    for (int detail : {1, 5}) {
        app.appoptions.gdetail = detail;
        RandSeed(7);
        // A non-zero count shows that the new deck really empties these piles.
        for (int st = 11; st <= 16; ++st) spieler[st].count = 9;
        cardtable().buildlayout(true);
        EXPECT_EQ(highgeometry, detail == 5);
        for (int st = 11; st <= 16; ++st) EXPECT_EQ(spieler[st].count, 0) << st;
        const float xs[5] = {-350, -170, 10, 190, 370};
        const int lo[5] = {135, 130, 135, 124, 124}, hi[5] = {140, 135, 140, 135, 135};
        for (int i = 1; i <= 5; ++i) {
            const TCardPose& c = spieler[kBoardStack].cards[i].pose;
            EXPECT_FLOAT_EQ(c.x, xs[i - 1]) << i;
            EXPECT_GE(c.y, lo[i - 1]) << i;
            EXPECT_LE(c.y, hi[i - 1]) << i;
            float z = -97;
            // A card bent the negative way is lifted to match: a bend of -5 on axis 1 gives -97 +
            // 16 = -81. Below detail 5 cards stay flat at -97.
            if (detail == 5 && c.bendAmount < 0) z -= (c.bendAxis == 1 ? 3.2f : 5.2f) * c.bendAmount;
            if (detail != 5) {
                EXPECT_EQ(c.bendAmount, 0.0f);
            }
            EXPECT_FLOAT_EQ(c.z, z) << i;
        }
        // the deck's cards lie face down, one above the other
        const TCardPose& d = spieler[kDeckStack].cards[3].pose;
        EXPECT_EQ(d.ax, 180.0f);
        EXPECT_EQ(d.az, 12.0f);
        EXPECT_EQ(d.z, 6.0f);
    }
}

TEST_F(TableLayout, SeatPosesRepeatWhilePileDisorderDoesNot) {
    envparam.tableModel = 4;
    screen("16:10");
    // Two cards in each hand, so that cards[2], compared below, is laid out.
    for (int s = 1; s <= 8; ++s) spieler[s].count = 2;
    RandSeed(1);
    cardtable().buildlayout(true);
    auto first = std::make_unique<TArray1<TSpieler, kStackCount>>(spieler);
    RandSeed(2);
    cardtable().buildlayout(true);
    for (int s = 1; s <= 8; ++s) {
        // A byte comparison, so even a difference in the last bit between the two seeds fails.
        EXPECT_EQ(std::memcmp(&spieler[s].basePose, &(*first)[s].basePose, sizeof(TPose)), 0) << s;
        EXPECT_EQ(std::memcmp(&spieler[s].cards[2].pose, &(*first)[s].cards[2].pose, sizeof(TCardPose)), 0) << s;
        // the target layout starts as a copy of the seat
        EXPECT_EQ(std::memcmp(&spieler2[s], &spieler[s], sizeof(TSpieler)), 0) << s;
    }
    // Card 7 lies beyond the five board slots, and its place comes from the random numbers.
    EXPECT_NE(spieler[kBoardStack].cards[7].pose.x, (*first)[kBoardStack].cards[7].pose.x);
}

TEST_F(TableLayout, HandPoseLeavesTheStackUnchanged) {
    cardtable().buildlayout(true);
    spieler[4].count = 2;
    spieler[4].number = 9;  // gethandpos lays out a copy with the stack's own number
    // Copied after the count and number are changed, so the comparison covers those fields too.
    auto before = std::make_unique<TSpieler>(spieler[4]);
    TPose pose{};
    cardtable().gethandpos(4, 4, pose);
    EXPECT_EQ(std::memcmp(before.get(), &spieler[4], sizeof(TSpieler)), 0);
    // The hand pose must be worked out, not handed back as the seat's base pose.
    EXPECT_NE(std::memcmp(&pose, &spieler[4].basePose, sizeof(TPose)), 0);
}

// One card on pile 13 sits at the centre of its fan instead of dividing by zero.
TEST_F(TableLayout, SingleCardOnPile13) {
    spieler[13].count = 1;
    RandSeed(3);
    // false keeps the count of 1; a new deck would empty pile 13 again.
    cardtable().buildlayout(false);
    const TCardPose& c = spieler[13].cards[1].pose;
    EXPECT_TRUE(std::isfinite(c.az));
    // The centre is 363.6 degrees, with a random turn of up to 20 either way.
    EXPECT_GE(c.az, 180 + 180 * 1.02 - 20);
    EXPECT_LT(c.az, 180 + 180 * 1.02 + 20);
}

TEST_F(TableLayout, SeatOrderIsBackToFrontAndKeepsTies) {
    // The lowest z comes first and equal values keep seat order: in the third case seat 7 at -40
    // leads, then 3 and 5 at -30, then 2 and 4 at -10. Unused entries of shorter rows are zero and
    // not read.
    struct Case {
        int seats;
        float z[8];
        int order[8];
    } cases[] = {
        {4, {-100, -300, -300, -200}, {2, 3, 4, 1}},
        {5, {-50, -50, -50, -50, -50}, {1, 2, 3, 4, 5}},
        {8, {0, -10, -30, -10, -30, -5, -40, 10}, {7, 3, 5, 2, 4, 6, 1, 8}},
        {2, {5, -5}, {2, 1}},
    };
    for (const Case& c : cases) {
        anzspieler = c.seats;
        for (int s = 1; s <= c.seats; ++s) spieler[s].basePose.v[2] = c.z[s - 1];
        sortseatsbydepth();
        for (int i = 1; i <= c.seats; ++i) EXPECT_EQ(seatorder[i], c.order[i - 1]) << c.seats << " entry " << i;
    }
}

TEST_F(TableLayout, LayoutEndsWithTheSeatOrder) {
    envparam.tableModel = 3;
    anzspieler = 6;
    cardtable().buildlayout(true);
    // No sort is called here, so the order must come from buildlayout itself. The loop stops at 5
    // because it compares neighbours.
    for (int i = 1; i < 6; ++i)
        EXPECT_LE(spieler[seatorder[i]].basePose.v[2], spieler[seatorder[i + 1]].basePose.v[2]);
}
