// The chip layer: the mirror's bands of three, the removal of departed chips and buttons,
// and which places get which label, offline and over the network.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>

#include "engine/action_texts.h"
#include "engine/game_state.h"
#include "engine/poker_table.h"
#include "engine/service_slot.h"
#include "engine/services_net.h"
#include "table/chip_layer.h"
#include "tests/table/scene_test_env.h"

using namespace hlc;

namespace {

// Answers the seat questions from sets that a test can fill, so a lost player needs no connection.
// The second argument of seat_lost is ignored.
struct FakeNet : NetService {
    std::set<int> lost, online;
    bool seat_lost(int s, bool) override { return lost.count(s) != 0; }
    bool seat_online(int s) override { return online.count(s) != 0; }
    std::string netgametitle() override { return "Runde"; }
};

// The GL window is created once for the suite, while the scene, the table and four seated players,
// P1 to P4, are set up afresh for each test.
class ChipLayer : public ::testing::Test {
protected:
    static void SetUpTestSuite() { app_ = std::make_unique<GLTestApp>(64, 48); }
    static void TearDownTestSuite() { app_.reset(); }
    void SetUp() override {
        if (!app_->ok()) GTEST_SKIP() << "no display";
        ResetScene(app_->app.get());
        envparam.tableScale = 1;
        ClearTable();
        anzspieler = 4;
        cg->SeatCount = 4;
        for (int s = 1; s <= 4; ++s) {
            seat(s).Status = kSeatInHand;
            cg->gs.PlayerNames[s] = "P" + std::to_string(s);
        }
        netlabelmode = 0;
    }
    // This runs after a skipped SetUp too, so it touches only globals and not the app.
    void TearDown() override {
        anzspieler = 0;
        netlabelmode = 0;
    }
    // n resting chips of a type at a place, slots 0..n-1.
    static TChipStapel& fill(int place, int type, int n) {
        // Writes the slots directly instead of moving chips, so nothing is in flight. The place's
        // departed counter is not touched; a test that marks chips as left has to set it.
        TChipStapel& st = ChipPlaces[place].stacks[type];
        st.count = n;
        for (int j = 0; j < n; ++j) {
            TChip& c = st.chips[j];
            c = TChip{};
            c.type = c.stackType = static_cast<std::uint8_t>(type);
            c.index = j;
            c.place = place;
            c.shade = 1;
            c.state = kChipResting;
            c.flight = -1;
            // The value remembers the original slot. When a stack closes up, index is renumbered
            // but value still tells which chip moved down.
            c.value = static_cast<std::int16_t>(j);
        }
        return st;
    }
    static std::unique_ptr<GLTestApp> app_;
};
std::unique_ptr<GLTestApp> ChipLayer::app_;

TEST_F(ChipLayer, MirrorBandsOfThreeAtStandard) {
    app_->app->appoptions.effectsnothigh = 1;
    using Drawn = std::vector<std::pair<int, bool>>;  // slot, band
    // Three full slots make one band, and the remainder is drawn chip by chip. With 7 chips, slots
    // 0 and 3 each stand for three and slot 6 is drawn alone; with 9, slot 6 starts a third band.
    const std::pair<int, Drawn> cases[] = {
        {7, {{0, true}, {3, true}, {6, false}}},
        {8, {{0, true}, {3, true}, {6, false}, {7, false}}},
        {9, {{0, true}, {3, true}, {6, true}}},
    };
    for (const auto& [count, want] : cases) {
        SCOPED_TRACE(count);
        const TChipStapel& st = fill(1, 0, count);
        Drawn got;
        for (int j = 0; j < count; ++j) {
            const TChipCull c = ChipCullFor(st.chips[j], count, 3);
            // The slots covered by a band report no draw, so got keeps just the slots that produce
            // geometry.
            if (!c.draw) continue;
            got.push_back({j, c.band});
            EXPECT_EQ(c.level, 2);
        }
        EXPECT_EQ(got, want);
    }
    // a band that stands above row 25 of its column is left out
    const TChipStapel& tall = fill(1, 0, 40);
    // Slots 27 and 24 are both multiples of three and would both start a band, so only the height
    // tells them apart.
    EXPECT_FALSE(ChipCullFor(tall.chips[27], 40, 3).draw);
    EXPECT_TRUE(ChipCullFor(tall.chips[24], 40, 3).draw);
}

TEST_F(ChipLayer, DepartedChipsAndButtonsGoInTheBookkeepingPass) {
    TChipStapel& st = fill(2, 1, 5);
    st.chips[1].state = kChipLeft;  // two neighbours: a walk that skips a refilled slot keeps one
    st.chips[2].state = kChipLeft;
    TChipStapel& m = fill(3, kMarkerType, 1);
    m.chips[0].state = kChipLeft;
    // The counters are set by hand to match the chips marked above: two at place 2 and one at
    // place 3.
    ChipPlaces[2].departed = 2;
    ChipPlaces[3].departed = 1;
    // Pass 6 does the bookkeeping: it closes the gaps in the stacks and resets the departed
    // counters.
    DrawChipLayer(6);
    ASSERT_EQ(st.count, 3);
    for (int j = 0; j < 3; ++j) {
        // Slots 0, 3 and 4 survive and become 0, 1 and 2, with their index renumbered to match.
        EXPECT_EQ(st.chips[j].index, j);
        EXPECT_EQ(st.chips[j].state, kChipResting);
    }
    EXPECT_EQ(st.chips[1].value, 3) << "the chips above closed the gap";
    EXPECT_EQ(ChipPlaces[2].departed, 0);
    // A marker stack does not shrink. Its slot stays as a placeholder, which is drawn neither in
    // the normal pass nor in the mirror.
    ASSERT_EQ(m.count, 1);
    EXPECT_EQ(m.chips[0].state, kChipPlaceholder);
    EXPECT_FALSE(ChipCullFor(m.chips[0], 1, 0).draw);
    EXPECT_FALSE(ChipCullFor(m.chips[0], 1, 3).draw);
}

// Plays the hover fade for a pointer resting on seat 3: 1 for seat 3, 0 for the other seats from 2
// to 8, and 1 for places outside that range, such as seat 1.
float hoverSeat3(int p) { return p == 3 ? 1.0f : (p >= 2 && p <= 8 ? 0.0f : 1.0f); }

// Keeps the order of the labels, so comparing the result checks the sequence as well as the set.
std::vector<int> placesOf(const std::vector<TPlaceLabel>& labels) {
    std::vector<int> v;
    for (const TPlaceLabel& l : labels) v.push_back(l.place);
    return v;
}

TEST_F(ChipLayer, LabelsOfflineAndOverTheNetwork) {
    // The bank gets chips so that its absence from the lists below means something. Seats 2 and 4
    // stay without chips and show how a seat with no money is labelled.
    AddChips(kPlaceBank, 2, 10, -1);
    AddChips(1, 2, 3, -1);
    AddChips(3, 1, 2, -1);
    // offline: seat 1, the hovered seat; the pot only while it holds money; never the bank
    EXPECT_EQ(placesOf(ChipLayerLabels(0, 0, hoverSeat3)), (std::vector<int>{1, 3}));
    AddChips(kPlacePot, 0, 4, -1);
    auto labels = ChipLayerLabels(0, 0, hoverSeat3);
    ASSERT_EQ(placesOf(labels), (std::vector<int>{kPlacePot, 1, 3}));
    // Labels follow the order of the places, so index 2 is seat 3. The leading "!" marks a centred
    // text.
    EXPECT_EQ(labels[2].text, "!P3: " + MoneyText(StackCount(3, kNoChipType), false));
    EXPECT_NE(labels[1].text[0], '!') << "seat 1's money is not centred";
    // the round result table names every occupied seat
    labels = ChipLayerLabels(0, 0.5f, hoverSeat3);
    EXPECT_EQ(placesOf(labels), (std::vector<int>{kPlacePot, 1, 2, 3, 4}));
    EXPECT_EQ(labels[2].text, "!P2");

    FakeNet net;
    net.isHost = true;
    // Puts the fake in as the network service for the rest of the test.
    ScopedService<NetService> scoped(net);
    cg->gs.StepState = 4;
    struct Mode {
        int mode;
        std::string seat2, seat3;
    } modes[] = {
        {1, "!P2", "!P3: "},  // names everywhere, money on the hovered seat
        {2, "!", "!"},        // money alone
        {3, "!P2: ", "!P3: "},
    };
    for (const Mode& m : modes) {
        SCOPED_TRACE(m.mode);
        netlabelmode = m.mode;
        // The alpha depends on the label mode and the StepState, so it is asked for after the mode
        // is set and then handed to ChipLayerLabels.
        const float alpha = ChipLayerNetAlpha();
        EXPECT_EQ(alpha, 1);
        labels = ChipLayerLabels(alpha, 0, hoverSeat3);
        ASSERT_EQ(placesOf(labels), (std::vector<int>{kPlacePot, 1, 2, 3, 4}));
        // Only the head of the text is compared, as long as the expected string is. What follows
        // it, such as an amount, is left open.
        EXPECT_EQ(labels[2].text.substr(0, m.seat2.size()), m.seat2);
        EXPECT_EQ(labels[3].text.substr(0, m.seat3.size()), m.seat3);
        EXPECT_EQ(labels[2].fade, 1);
    }
    cg->gs.StepState = 2;
    EXPECT_EQ(ChipLayerNetAlpha(), 0) << "transparent while the game state byte is 2";
    cg->gs.StepState = 4;
    // a lost player keeps a label with the lost sign
    netlabelmode = 0;
    // Seat 4 is lost but not hovered, and being lost alone brings no label. For the hovered seat
    // 3, further down, the sign and the name replace the money.
    net.lost = {4};
    labels = ChipLayerLabels(0, 0, hoverSeat3);
    ASSERT_EQ(placesOf(labels), (std::vector<int>{kPlacePot, 1, 3}));
    net.lost = {3};
    labels = ChipLayerLabels(0, 0, hoverSeat3);
    ASSERT_EQ(placesOf(labels), (std::vector<int>{kPlacePot, 1, 3}));
    EXPECT_EQ(labels[2].text, std::string("!\x8d  P3"));
}

}  // namespace
