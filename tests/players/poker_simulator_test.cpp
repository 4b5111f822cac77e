// The tournament simulator on scripted hand results: drop-outs, the refill of the real
// table, merges with their cash correction, ranks, standings, names, seating and the
// check of a saved state block.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/action_texts.h"
#include "engine/chips.h"
#include "engine/engine_host.h"
#include "engine/game_state.h"
#include "engine/poker_options.h"
#include "engine/saved_games.h"
#include "engine/seats_blinds.h"
#include "engine/selfplay_table.h"
#include "engine/services_shell.h"
#include "platform/files.h"
#include "platform/random.h"
#include "players/poker_simulator.h"
#include "tests/common/temp_folder.h"

using namespace hlc;

namespace {

// The hand results come from a list (0 once it is used up).
struct ScriptedSimulator : TPokerSimulator {
    std::deque<int> outcomes;
    // Counts the calls even after the list has run out, so a table of six that played shows as 6
    // draws.
    int draws = 0;
    std::int32_t DrawOutcome() override {
        ++draws;
        if (outcomes.empty()) return 0;
        const int x = outcomes.front();
        outcomes.pop_front();
        return x;
    }
};

struct SelfPlayShell : ShellService {
    bool selfPlay() override { return true; }
};

// All three kinds of call go into one list, so a test can check their order as well as their
// values.
struct PlateCalls : DialogService {
    std::vector<std::string> calls;
    void SetCaption(int d, int e, const std::string& text) override {
        calls.push_back("caption " + std::to_string(d) + " " + std::to_string(e) + " " + text);
    }
    void SetVisible(int d, int e, bool f) override {
        calls.push_back("visible " + std::to_string(d) + " " + std::to_string(e) + " " + std::to_string(f));
    }
    void SetEnabled(int d, int e, bool f) override {
        calls.push_back("enabled " + std::to_string(d) + " " + std::to_string(e) + " " + std::to_string(f));
    }
};

constexpr int kBigBlind = 4;

// Six seats at the real table, a tournament with 100 chips each and a big blind of 4. Table 0 in
// the simulator's state stands for the real table and the tables from 1 on for the simulated ones,
// whose players fill free seats at the real table.
class PokerSimulator : public ::testing::Test {
protected:
    void SetUp() override {
        CreateGameState();
        offlineEngineHost().reset();
        ClearTable();
        for (int p = 1; p <= 10; ++p) InitPlace(p, true, 6);
        anzspieler = 6;
        cg->SeatCount = 6;
        TGameStateData& g = cg->gs;
        g.ModeFlags[9] = 1;
        g.rules.StartMoney = 100;
        g.bet.BigBlind = kBigBlind;
        // Comes back as the BustHand of an emptied seat.
        g.HandsPlayed = 7;
        // The setup draws random names, so a fixed seed keeps the runs alike.
        RandSeed(3);
    }
    void TearDown() override { anzspieler = 0; }

    // Real seats 1..6 with these chips; below the big blind is busted.
    void seatReal(const std::vector<int>& money) {
        // A negative amount leaves the seat empty, 0 to 3 marks it as busted although still in the
        // hand, and 4 or more gives a seat that plays on. The list needs six entries, because the
        // loop reads one for each seat.
        for (int s = 1; s <= 6; ++s) {
            TSitz& z = seat(s);
            const int m = money[s - 1];
            z.Status = m < 0 ? kSeatEmpty : kSeatInHand;
            z.Busted = m >= 0 && m < kBigBlind;
            InitPlace(s, true, 4);
            if (m > 0) AddChipsForAmount(s, m);
            cg->gs.PlayerNames[s] = "Seat" + std::to_string(s);
        }
    }
    TSimTable& table(int t) { return sim.state.tables[t]; }
    TSimPlayer& player(int t, int k) { return sim.state.tables[t].players[k]; }
    // Leaves exactly these slots active, with the money given.
    void activeSlots(int t, const std::vector<std::pair<int, int>>& slots) {
        // All eight slots are cleared first, so no money or active flag of the setup remains in
        // those not named. totalCash is left alone: tables whose money does not add up to it are
        // what the merge tests use.
        for (int k = 1; k <= 8; ++k) player(t, k).active = 0, player(t, k).money = 0;
        for (const auto& [k, m] : slots) player(t, k).active = 1, player(t, k).money = m;
        table(t).active = int(slots.size());
    }

    ScriptedSimulator sim;
};

TEST_F(PokerSimulator, HandResultsEvenOutAndDropPlayersBelowTheBigBlind) {
    sim.SetupTournament(1, 6);
    seatReal({100, 100, 100, 100, 100, 100});
    activeSlots(1, {{1, 50}, {2, 6}, {3, 5}, {4, 100}, {5, 100}, {6, 100}});
    // the first loses more than he has: exactly his 50; the sum 15 is shared as -2
    // (15 / 6 = 2.5, halves to even)
    sim.outcomes = {-80, 0, 0, 0, 0, 65};
    // The one draw decides whether the table plays in this step; 0.1 is a yes.
    RandomScript script{0.1};
    sim.SimulateTables(false);
    EXPECT_EQ(script.left(), 0u);
    // Player 1 loses 50 and 2 more and stops at 0. Player 2 keeps 6 - 2 = 4, exactly one big
    // blind, and stays in. Player 3 falls to 5 - 2 = 3 and is out with 0. The winner gets 65 - 2
    // on top of his 100.
    const int want[6] = {0, 4, 0, 98, 98, 163};
    const bool active[6] = {false, true, false, true, true, true};
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(player(1, k).money, want[k - 1]) << k;
        EXPECT_EQ(player(1, k).active != 0, active[k - 1]) << k;
    }
    EXPECT_EQ(table(1).active, 4);
    EXPECT_EQ(table(1).simulated, 1);
}

TEST_F(PokerSimulator, SimulatedFlagsLetEveryTablePlayOncePerHand) {
    sim.SetupTournament(2, 6);
    seatReal({100, 100, 100, 100, 100, 100});
    {
        RandomScript script{0.1, 0.5};  // table 1 plays, table 2 does not
        sim.SimulateTables(false);
    }
    EXPECT_EQ(sim.draws, 6);
    {
        RandomScript script{0.1};  // table 1 is not asked again
        sim.SimulateTables(false);
        EXPECT_EQ(script.left(), 0u);
    }
    EXPECT_EQ(sim.draws, 12);
    // the forced step plays neither, and clears both flags
    sim.SimulateTables(true);
    EXPECT_EQ(sim.draws, 12);
    EXPECT_EQ(table(1).simulated + table(2).simulated, 0);
    // The forced step before had nothing to catch up on, as both tables had played, and closed the
    // hand by clearing the flags. This one finds them clear and lets both tables play: 12 + 6 + 6
    // = 24.
    sim.SimulateTables(true);
    EXPECT_EQ(sim.draws, 24);
}

TEST_F(PokerSimulator, RefillCutsTheSmallestTableToTheFreeSeatsAndSeatsItsPlayers) {
    sim.SetupTournament(3, 6);
    // Seats 3 to 6 hold less than 4 chips and will be freed. Tables 2 and 3 both have five players
    // left for these four seats.
    seatReal({100, 100, 2, 3, 0, 1});
    activeSlots(1, {{1, 100}, {2, 100}, {3, 100}, {4, 100}, {5, 100}, {6, 100}});
    activeSlots(2, {{2, 100}, {3, 100}, {4, 100}, {5, 100}, {6, 100}});
    activeSlots(3, {{1, 100}, {2, 100}, {3, 100}, {4, 100}, {6, 100}});
    const std::string names[] = {player(2, 3).name.str(), player(2, 4).name.str(), player(2, 5).name.str(),
                                 player(2, 6).name.str()};
    sim.SimulateTables(true);

    // four seats were free; table 2 is the first of the smallest and loses its slot 2
    EXPECT_EQ(player(2, 2).money, 0);
    EXPECT_EQ(player(2, 2).active, 0);
    EXPECT_EQ(table(2).inUse, 0);
    // the merge gives back what the table lost: 600 - 4 x 100 to its first player
    EXPECT_EQ(table(0).totalCash, 1200);
    const int money[] = {300, 100, 100, 100};
    for (int s = 3; s <= 6; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(seat(s).Status, kSeatWaiting);
        EXPECT_EQ(cg->gs.PlayerNames[s].str(), names[s - 3]);
        EXPECT_EQ(PlaceMoney(s), money[s - 3]);
    }
    EXPECT_EQ(table(0).active, 6);
    EXPECT_EQ(cg->gs.ModeFlags[12], 1);  // the seats were in the hand
    ASSERT_EQ(offlineEngineHost().boxes.size(), 1u);
    EXPECT_EQ(offlineEngineHost().boxes[0].title, "Turnier");
    const std::string text = "Neue Spieler am Tisch:\n\r\n\r" + names[0] + "  (" + MoneyText(300, false) + ")\n\r" +
                             names[1] + "  (" + MoneyText(100, false) + ")\n\r" + names[2] + "  (" +
                             MoneyText(100, false) + ")\n\r" + names[3] + "  (" + MoneyText(100, false) + ")\n\r";
    EXPECT_EQ(offlineEngineHost().boxes[0].text, text);
    EXPECT_FALSE(NewPlayersBoxOpen);
    // tables 1 (6) and 3 (5) do not fit together
    EXPECT_EQ(table(1).inUse + table(3).inUse, 2);
}

TEST_F(PokerSimulator, BustedSeatsAreEmptiedWithTheirHand) {
    sim.SetupTournament(1, 6);
    // the human is out as well, so nobody comes to the table
    seatReal({1, 100, -1, 100, 2, -1});
    seat(4).Busted = 1;  // marked at the last hand, but back above the big blind
    seat(5).StatusLine = "Paar";
    spieler[5].count = 2;
    activeSlots(1, {{1, 100}, {2, 100}, {3, 100}, {4, 100}, {5, 100}, {6, 100}});
    sim.SimulateTables(true);
    for (int s : {1, 5}) {
        SCOPED_TRACE(s);
        EXPECT_EQ(seat(s).Status, kSeatEmpty);
        EXPECT_EQ(seat(s).BustHand, 7);
        EXPECT_EQ(seat(s).StatusLine.length(), 0u);
        EXPECT_EQ(spieler[s].count, 0);
        EXPECT_EQ(spieler2[s].count, 0);
    }
    EXPECT_EQ(seat(4).Busted, 0);
    EXPECT_EQ(seat(4).Status, kSeatInHand);
    // four free seats: the table is cut to four, its first two players out with nothing
    EXPECT_EQ(table(1).inUse, 1);
    EXPECT_EQ(table(1).active, 4);
    EXPECT_EQ(player(1, 1).active + player(1, 2).active, 0);
    EXPECT_EQ(player(1, 1).money + player(1, 2).money, 0);
    EXPECT_EQ(cg->gs.ModeFlags[12], 1);  // the hand had seats in it
}

TEST_F(PokerSimulator, TablesMergeInOrderWithTheCashCorrection) {
    sim.SetupTournament(4, 6);
    seatReal({100, 100, 100, 100, 100, 100});
    activeSlots(1, {{1, 100}, {2, 100}});
    // table 2 holds 650 of its 600: the 50 too many come off the first player above
    // 4 big blinds + 50
    activeSlots(2, {{2, 60}, {4, 300}, {6, 290}});
    // A merged table may have six players. Table 1 grows to 2 + 3 = 5 and has no room for the two
    // of table 3, which then takes the four of table 4: 2 + 4 = 6.
    activeSlots(3, {{1, 100}, {2, 100}});
    activeSlots(4, {{1, 100}, {2, 100}, {3, 100}, {4, 100}});
    const std::string moved = player(2, 4).name.str();
    sim.SimulateTables(true);
    // (1, 2) fit; then 1 has five and takes nobody more; (3, 4) fit
    EXPECT_EQ(table(1).inUse, 1);
    EXPECT_EQ(table(2).inUse, 0);
    EXPECT_EQ(table(3).inUse, 1);
    EXPECT_EQ(table(4).inUse, 0);
    EXPECT_EQ(table(1).active, 5);
    EXPECT_EQ(table(3).active, 6);
    EXPECT_EQ(table(1).totalCash, 1200);
    // The limit is 4 x 4 + 50 = 66, so the player with 60 is passed over and the 300 of the next
    // one pays the 50.
    EXPECT_EQ(player(1, 3).money, 60);
    EXPECT_EQ(player(1, 4).money, 250);
    EXPECT_EQ(player(1, 4).name.str(), moved);
    EXPECT_EQ(player(1, 5).money, 290);
    EXPECT_EQ(player(1, 6).active, 0);
    // a full real table takes nobody
    EXPECT_TRUE(offlineEngineHost().boxes.empty());
}

TEST_F(PokerSimulator, NobodyIsSeatedOnceTheHumanIsOut) {
    sim.SetupTournament(2, 6);
    seatReal({-1, 100, -1, -1, -1, -1});
    activeSlots(1, {{1, 100}, {2, 100}, {3, 100}, {4, 100}, {5, 100}, {6, 100}});
    activeSlots(2, {{1, 100}, {2, 100}, {3, 100}});
    sim.SimulateTables(true);
    for (int s : {1, 3, 4, 5, 6}) EXPECT_EQ(seat(s).Status, kSeatEmpty) << s;
    EXPECT_EQ(table(2).inUse, 1);
    EXPECT_EQ(table(2).active, 3);
    EXPECT_TRUE(offlineEngineHost().boxes.empty());
}

TEST_F(PokerSimulator, SelfPlayShowsNoBoxForTheNewPlayers) {
    SelfPlayShell shellFake;
    // Puts the fake in place until the end of the test; without it the step would show the box
    // that the refill test above expects.
    ScopedService<ShellService> guard(shellFake);
    sim.SetupTournament(1, 6);
    seatReal({100, 100, -1, -1, -1, -1});
    // Three players for four free seats: all of them move, so the table is given up and one seat
    // stays free.
    activeSlots(1, {{1, 100}, {2, 100}, {3, 100}});
    sim.SimulateTables(true);
    EXPECT_EQ(table(1).inUse, 0);
    EXPECT_EQ(seat(3).Status, kSeatWaiting);
    EXPECT_TRUE(offlineEngineHost().boxes.empty());
}

TEST_F(PokerSimulator, WithoutOtherTablesAStepChangesNothing) {
    sim.SetupTournament(0, 6);
    seatReal({100, 1, 100, -1, 100, 100});
    const auto before = std::make_unique<TSimulatorState>(sim.state);
    const auto game = std::make_unique<TCG>(*cg);
    // Seat 2 is below the big blind and still keeps its state: with no other table neither the
    // forced nor the unforced step touches the seats.
    sim.SimulateTables(true);
    sim.SimulateTables(false);
    EXPECT_EQ(std::memcmp(&sim.state, before.get(), sizeof(TSimulatorState)), 0);
    EXPECT_EQ(std::memcmp(&cg->gs.sitz, &game->gs.sitz, sizeof(cg->gs.sitz)), 0);
    EXPECT_EQ(sim.draws, 0);
    EXPECT_TRUE(offlineEngineHost().boxes.empty());
}

TEST_F(PokerSimulator, RanksByMoneyKeepTheOrderOfEqualsAndAnOutSeatHasNone) {
    sim.SetupTournament(1, 6);
    seatReal({150, 100, -1, 100, 100, 100});
    activeSlots(1, {{1, 100}, {2, 100}, {3, 100}, {4, 200}, {5, 100}, {6, 100}});
    // The pairs are table and place, with table 0 for the real one. Equal money keeps the order of
    // tables and places, so the four seats with 100 come at 2 to 5 and the simulated player in
    // slot 1 follows at 6.
    const auto list = sim.RankPlayers();
    ASSERT_EQ(list.size(), 11u);
    EXPECT_EQ(list[0], std::make_pair(1, 4));
    EXPECT_EQ(list[1], std::make_pair(0, 1));
    EXPECT_EQ(list[2], std::make_pair(0, 2));
    EXPECT_EQ(list[5], std::make_pair(0, 6));
    EXPECT_EQ(list[6], std::make_pair(1, 1));
    // Ranks count from 1, so seat 4 at list index 3 has rank 4; 0 means that the seat has no rank.
    EXPECT_EQ(sim.PlayerRank(1), 2);
    EXPECT_EQ(sim.PlayerRank(4), 4);
    EXPECT_EQ(sim.PlayerRank(3), 0);
    EXPECT_EQ(sim.CountPlayers(), 11);
    EXPECT_EQ(sim.CountTables(), 2);

    const std::string top = player(1, 4).name.str();
    // Twelve are the two tables of six from the setup; eleven are left because seat 3 is empty.
    EXPECT_EQ(sim.StandingsText(), "11 von 12 im Turnier\n\r" + BlindsCaption(kBigBlind) + "\n\r1. " + top + " (" +
                                       MoneyText(200, false) + ")\n\r2. Seat1 (" + MoneyText(150, false) +
                                       ")\n\r3. Seat2 (" + MoneyText(100, false) + ")\n\r");
    // with fewer than three players only those are listed
    activeSlots(1, {});
    seatReal({150, -1, -1, -1, -1, -1});
    EXPECT_EQ(sim.StandingsText(),
              "1 von 12 im Turnier\n\r" + BlindsCaption(kBigBlind) + "\n\r1. Seat1 (" + MoneyText(150, false) + ")\n\r");
}

TEST_F(PokerSimulator, NamesComeFromTheTablesByIndexOrAtRandom) {
    struct Case {
        int index;
        std::vector<double> draws;
        const char* name;
        bool female;
    };
    using R = RandomScript;
    // The first draw picks one of 56 names and the second one of 21 letters. Both are taken even
    // if the index names the player, so for index 29 the drawn 0 is overruled while the letter
    // stays. The change from female to male names lies between 29 and 30. The letters skip some of
    // the alphabet, as position 9 is already L.
    const Case cases[] = {
        {0, {R::pick(0, 56), R::pick(0, 21)}, "Jessica A.", true},
        {1, {R::pick(40, 56), R::pick(20, 21)}, "Sarah Z.", true},
        {29, {R::pick(0, 56), R::pick(9, 21)}, "Lucy L.", true},
        {30, {R::pick(0, 56), R::pick(10, 21)}, "Alexander M.", false},
        {55, {R::pick(0, 56), R::pick(0, 21)}, "Thomas A.", false},
        // beyond the table the random name stands
        {56, {R::pick(33, 56), R::pick(1, 21)}, "Kevin B.", false},
        {-3, {R::pick(29, 56), R::pick(1, 21)}, "Lucy B.", true},
    };
    for (const Case& c : cases) {
        RandomScript script;
        for (const double d : c.draws) script.push(d);
        const TNameRecord r = sim.RandomPlayerName(c.index);
        EXPECT_EQ(r.name.str(), c.name) << c.index;
        EXPECT_EQ(r.female != 0, c.female) << c.index;
        EXPECT_EQ(script.left(), 0u) << c.index;
    }
}

TEST_F(PokerSimulator, SetupFillsEveryTableAndNamesTheComputerSeats) {
    // Split limit selects row 1 of the statistics. Rule and row must be set before the setup,
    // which copies that row into the current histogram.
    cg->gs.rules.SplitLimit = 1;
    sim.state.rows[1].buckets[3] = 1000;
    sim.state.rows[1].total = 500;
    sim.SetupTournament(4, 6);
    EXPECT_EQ(sim.state.lastTable, 4);
    EXPECT_EQ(sim.state.playersPerTable, 6);
    for (int t = 0; t <= 4; ++t) {
        EXPECT_EQ(table(t).count, 6);
        EXPECT_EQ(table(t).active, 6);
        EXPECT_EQ(table(t).inUse, 1);
        EXPECT_EQ(table(t).totalCash, 600);
        for (int k = 1; k <= 6; ++k) {
            const TSimPlayer& p = player(t, k);
            EXPECT_EQ(p.money, 100);
            EXPECT_EQ(p.hundred, 100);
            EXPECT_GE(p.voice, 1);
            EXPECT_LE(p.voice, 6);
            EXPECT_GT(p.name.length(), 3u);
        }
    }
    // Seats 7 and 8 are named too, although six play. For seats 2 to 8 the mode flags hold whether
    // the player is female, and the voice has to agree with that.
    for (int s = 2; s <= 8; ++s) {
        const bool female = cg->gs.ModeFlags[s] != 0;
        EXPECT_EQ(cg->gs.Voices[s], female ? 1 : 4) << s;
        EXPECT_EQ(cg->gs.PlayerNames[s].str().back(), '.') << s;
    }
    EXPECT_EQ(sim.state.current.buckets[3], 1000);
    EXPECT_EQ(sim.state.current.total, 500);
}

TEST_F(PokerSimulator, ASeatedPlayerGetsSmallChipsOfEveryKindAndASpeakingVoice) {
    PlateCalls plates;
    ScopedService<DialogService> guard(plates);
    // Global dialog numbers; they are kept here and put back at the end so that later tests see
    // the old ones.
    const int panel = diIPanel, plate = elSeatPlate[3];
    diIPanel = 40;
    elSeatPlate[3] = 12;
    sim.SetupTournament(1, 6);
    seatReal({100, 100, -1, 100, 100, 100});
    struct Case {
        int voice, seated;
    };
    // Voices 3 and 6 are changed to 1 and 4, while 2 and 5 are taken over as they are. The slot is
    // filled anew for each case, and the checks after the loop see the last one.
    for (const Case c : {Case{3, 1}, Case{6, 4}, Case{2, 2}, Case{5, 5}}) {
        plates.calls.clear();
        player(1, 2).money = 437;
        player(1, 2).voice = c.voice;
        player(1, 2).name = "Nora K.";
        seat(3).LastEV = 5;
        sim.SeatSimulatedPlayer(3, 1, 2);
        EXPECT_EQ(cg->gs.Voices[3], c.seated) << c.voice;
    }
    EXPECT_EQ(seat(3).Status, kSeatWaiting);
    EXPECT_EQ(seat(3).LastAction, 11);
    EXPECT_EQ(seat(3).LastEV, 0.0f);
    EXPECT_EQ(cg->gs.PlayerNames[3].str(), "Nora K.");
    // ten each of 1, 5, 10 and 25, then 27 in one 25 and two 1
    EXPECT_EQ(PlaceMoney(3), 437);
    // In chips that is 10 x (1 + 5 + 10 + 25) = 410, then 25 + 1 + 1 = 27: 12 ones and 11 chips of
    // 25, none of kind 4.
    const int counts[5] = {12, 10, 10, 11, 0};
    for (int t = 0; t <= 4; ++t) EXPECT_EQ(StackCount(3, t), counts[t]) << t;
    EXPECT_EQ(plates.calls, (std::vector<std::string>{"caption 40 12 Nora K.", "visible 40 12 1", "enabled 40 12 1"}));
    diIPanel = panel;
    elSeatPlate[3] = plate;
}

TEST_F(PokerSimulator, ASavedStateIsCheckedRangeByRange) {
    sim.SetupTournament(4, 6);
    seatReal({100, 100, 100, 100, 100, 100});
    sim.SimulateTables(true);
    auto block = std::make_unique<TSimulatorState>(sim.state);
    const auto bytes = [](const TSimulatorState& s) { return reinterpret_cast<const std::uint8_t*>(&s); };
    EXPECT_EQ(sim.checkState(bytes(*block)), "");
    struct Case {
        const char* named;
        std::function<void(TSimulatorState&)> damage;
    };
    // The damaged values lie just outside their ranges or far beyond: 9 players are too many for
    // the 8 places of a table, 7 active ones too many at a table with count 6, and a voice of 7 is
    // above the highest, 6.
    const Case cases[] = {
        {"letzter Tisch = 21", [](TSimulatorState& s) { s.lastTable = 21; }},
        {"letzter Tisch = -1", [](TSimulatorState& s) { s.lastTable = -1; }},
        {"Spieler je Tisch = 9", [](TSimulatorState& s) { s.playersPerTable = 9; }},
        {"Tisch 2 Spieler = 9", [](TSimulatorState& s) { s.tables[2].count = 9; }},
        {"Tisch 4 aktiv = 7", [](TSimulatorState& s) { s.tables[4].active = 7; }},
        {"Tisch 0 aktiv = -1", [](TSimulatorState& s) { s.tables[0].active = -1; }},
        {"Tisch 1 besteht = 2", [](TSimulatorState& s) { s.tables[1].inUse = 2; }},
        {"Tisch 3 simuliert = 255", [](TSimulatorState& s) { s.tables[3].simulated = 255; }},
        {"Tisch 3 Platz 8 aktiv = 4", [](TSimulatorState& s) { s.tables[3].players[8].active = 4; }},
        {"Tisch 1 Platz 2 Stimme = 7", [](TSimulatorState& s) { s.tables[1].players[2].voice = 7; }},
    };
    const auto live = std::make_unique<TSimulatorState>(sim.state);
    for (const Case& c : cases) {
        *block = *live;
        c.damage(*block);
        const std::string why = sim.checkState(bytes(*block));
        EXPECT_NE(why.find(c.named), std::string::npos) << c.named << ": " << why;
        EXPECT_EQ(std::memcmp(&sim.state, live.get(), sizeof(TSimulatorState)), 0) << c.named;
    }
    // tables beyond the last one are not read
    *block = *live;
    block->tables[5].count = 99;
    EXPECT_EQ(sim.checkState(bytes(*block)), "");
}

TEST_F(PokerSimulator, ASavedGameTakesTheWholeStateBackAndRefusesABrokenOne) {
    TempFolder dir;
    // Saving and loading reach the simulator through this service, so the one under test has to be
    // installed first.
    ScopedService<PokerSimulatorService> installed(sim);
    sim.SetupTournament(4, 6);
    seatReal({100, 100, 100, 100, 100, 100});
    sim.state.current.buckets[7] = 123;
    sim.SimulateTables(true);
    NewShuffledDeck();
    const auto saved = std::make_unique<TSimulatorState>(sim.state);
    ASSERT_TRUE(SaveGame(*cg, dir / "spiel", "spiel", true)) << SavedGameError();

    // Wiped so that the comparison after loading can only succeed with the state taken from the
    // file.
    std::memset(static_cast<void*>(&sim.state), 0, sizeof(TSimulatorState));
    ASSERT_TRUE(LoadGame(*cg, dir / "spiel")) << SavedGameError();
    EXPECT_EQ(std::memcmp(&sim.state, saved.get(), sizeof(TSimulatorState)), 0);

    // the same file with a broken table count is refused, and the live state stays
    Bytes file = ReadWholeFile(dir / "spiel.pok").value();
    // The file starts with the GameKind member of TCG, hence the offsets are taken relative to it.
    // From there the sum leads to the simulator state, past tables 0 and 1 and to the count of
    // table 2.
    const std::size_t at = offsetof(TCG, gs) + offsetof(TGameStateData, SimulatorState) - offsetof(TCG, GameKind) +
                           offsetof(TSimulatorState, tables) + 2 * sizeof(TSimTable) + offsetof(TSimTable, count);
    file[at] = 12;
    ASSERT_TRUE(WriteWholeFile(dir / "spiel.pok", file));
    // A change made after saving: if the refused load had written the saved state over the live
    // one, this value would be gone.
    sim.state.tables[3].totalCash = 4711;
    const auto live = std::make_unique<TSimulatorState>(sim.state);
    offlineEngineHost().reset();
    EXPECT_FALSE(LoadGame(*cg, dir / "spiel"));
    EXPECT_NE(SavedGameError().find("Tisch 2 Spieler = 12"), std::string::npos) << SavedGameError();
    EXPECT_EQ(std::memcmp(&sim.state, live.get(), sizeof(TSimulatorState)), 0);
}

}  // namespace
