// The computer players' remarks: the gate to the sound container and the reactions at
// the end of a hand, against a recording sound container.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/card_stacks.h"
#include "engine/cards.h"
#include "engine/chips.h"
#include "engine/engine_host.h"
#include "engine/game_state.h"
#include "engine/pots.h"
#include "engine/selfplay_table.h"
#include "engine/services_net.h"
#include "engine/services_shell.h"
#include "platform/random.h"
#include "players/computer_player.h"

using namespace hlc;

namespace {

// The defaulted comparison lets a test match whole call lists, which checks the number, order and
// arguments of the calls at once.
struct Emotion {
    int seat, kind, weight, upper, base;
    bool operator==(const Emotion&) const = default;
};

// Lets a failed expectation print the fields of a call instead of its raw bytes.
std::ostream& operator<<(std::ostream& o, const Emotion& e) {
    return o << "{seat " << e.seat << ", kind " << e.kind << ", weight " << e.weight << ", " << e.upper << ", "
             << e.base << "}";
}

struct RecordingSound : SoundService {
    std::vector<Emotion> calls;
    bool answer = true;
    // The call is recorded before the answer is given, so a refused remark still shows up in
    // calls.
    bool PlayEmotion(int seat, int kind, int weight, int upper, int base) override {
        calls.push_back({seat, kind, weight, upper, base});
        return answer;
    }
};

struct OnlineSeats : NetService {
    bool seat_online(int s) override { return s == 2; }
};

class Remarks : public ::testing::Test {
protected:
    // Tests also call this themselves to start a new hand. It leaves sound.calls alone, so they
    // have to clear the list where old calls would disturb the count. The state has to be created
    // first, as the later lines write into it.
    void SetUp() override {
        CreateGameState();
        offlineEngineHost().reset();
        ClearTable();
        anzspieler = cg->SeatCount = 4;
        for (int s = 1; s <= 4; ++s) seat(s).Status = kSeatInHand;
        gs().bet.BigBlind = 20;
        gs().rules.StartMoney = 1000;
        ShowdownWeakHandFlag = ShowdownHoleCardFlag = false;
    }
    void TearDown() override {
        anzspieler = 0;
        ShowdownWeakHandFlag = ShowdownHoleCardFlag = false;
    }
    // seat s won amount from the main pot with money left and a chance in percent
    void winner(int s, int amount, int money, double percent, int potOrder = 1) {
        seat(s).AmountWon = amount;
        seat(s).PotOrder = potOrder;
        seat(s).Winner = 1;
        // The engine keeps the chance on a scale of 0 to 255: 45 % is stored as 114.75.
        seat(s).WinChance = float(percent * 2.55);
        AddChipsForAmount(s, money);
    }
    void loser(int s, int setSum, int money, double percent, float ev) {
        // Unlike winner(), this sets a stake and an expected value, as the loser's remark depends
        // on what was put in and on whether the seat had reason to hope.
        seat(s).SetSum = setSum;
        seat(s).WinChance = float(percent * 2.55);
        seat(s).LastEV = ev;
        AddChipsForAmount(s, money);
    }
    // Has to be declared before soundSlot, which refers to it. Members are destroyed in reverse
    // order, so the slot is gone before the recorder.
    RecordingSound sound;
    ScopedService<SoundService> soundSlot{sound};
    TComputerPlayer player;
};

}  // namespace

TEST_F(Remarks, CodesMapToTheSoundContainer) {
    struct Row {
        int code;
        std::vector<Emotion> expect;
    };
    // Codes 1 to 3 and 11 to 13 become kind 0 with a range of levels, positive or negative. The
    // phrases become kind 3 with the code itself as both bounds. Codes with an empty list must not
    // reach the container.
    const Row rows[] = {
        {1, {{3, 0, 70, 2, 1}}},   {2, {{3, 0, 70, 3, 2}}},   {3, {{3, 0, 70, 3, 3}}},
        {11, {{3, 0, 70, -1, -2}}}, {12, {{3, 0, 70, -2, -3}}}, {13, {{3, 0, 70, -3, -3}}},
        {22, {{3, 3, 70, 22, 22}}}, {25, {{3, 3, 70, 25, 25}}}, {39, {{3, 3, 70, 39, 39}}},
        {40, {{3, 3, 70, 40, 40}}}, {36, {}}, {37, {}}, {38, {}}, {0, {}}, {4, {}}, {26, {}},
    };
    for (const Row& r : rows) {
        // The phrase rows mark the hand as used. Without this reset, each phrase row after the
        // first would stay silent.
        gs().bet.RemarkMade = 0;
        sound.calls.clear();
        const bool spoken = player.PlayerRemark(r.code, 3, 70);
        EXPECT_EQ(sound.calls, r.expect) << r.code;
        EXPECT_EQ(spoken, !r.expect.empty()) << r.code;
    }
}

TEST_F(Remarks, OnePhrasePerHandSpokenOrNot) {
    sound.answer = false;  // the container decides to say nothing
    EXPECT_FALSE(player.PlayerRemark(24, 3, 90));
    // The phrase counts as made even though the container refused it.
    EXPECT_EQ(gs().bet.RemarkMade, 1);
    sound.answer = true;
    // The limit holds for the whole table: seat 3 made the phrase, and seat 4 is blocked.
    EXPECT_FALSE(player.PlayerRemark(22, 4, 90));
    EXPECT_FALSE(player.PlayerRemark(40, 4, 90));
    EXPECT_EQ(sound.calls.size(), 1u);
    // moods are not limited
    EXPECT_TRUE(player.PlayerRemark(2, 4, 90));
    EXPECT_TRUE(player.PlayerRemark(12, 3, 90));
    // The refused phrase and the two moods; the two blocked phrases never reached the container.
    EXPECT_EQ(sound.calls.size(), 3u);
}

TEST_F(Remarks, AConnectedHumanNeverSpeaks) {
    OnlineSeats net;
    ScopedService<NetService> netSlot{net};
    // An online seat alone is not enough. The same seat speaks again at the end of the test, where
    // isHost is false.
    net.isHost = true;
    EXPECT_FALSE(player.PlayerRemark(2, 2, 100));
    EXPECT_FALSE(player.PlayerRemark(23, 2, 100));
    EXPECT_TRUE(sound.calls.empty());
    // A rejected phrase of a connected human must not use up the one phrase of the hand, or the
    // computer seats would lose theirs.
    EXPECT_EQ(gs().bet.RemarkMade, 0);
    // the computer seat beside it does
    EXPECT_TRUE(player.PlayerRemark(2, 3, 100));
    // offline the same seat is a computer seat
    net.isHost = false;
    EXPECT_TRUE(player.PlayerRemark(2, 2, 100));
}

TEST_F(Remarks, SplitMainPotGivesNoWinnerRemark) {
    // Both winners keep the default pot order 1, the main pot, so neither is its single winner.
    winner(2, 400, 1000, 45);
    winner(3, 400, 1000, 45);
    EXPECT_FALSE(player.HandEndReactions());
    EXPECT_TRUE(sound.calls.empty());
    // a side-pot winner beside the one main-pot winner does not split it
    SetUp();
    winner(2, 400, 1000, 45);
    // Pot order 2 makes this a side-pot win, so the main pot has one winner again, seat 2.
    winner(3, 400, 1000, 45, 2);
    EXPECT_TRUE(player.HandEndReactions());
    ASSERT_EQ(sound.calls.size(), 1u);
    EXPECT_EQ(sound.calls[0].seat, 2);
}

TEST_F(Remarks, WinnerSizeBands) {
    // big blind 20, start money 1000; m = money + SetSum of the winner (SetSum 0 here)
    struct Row {
        const char* name;
        int won, money;
        double p;
        Emotion expect;  // seat 0: none
    };
    // The weight is a base for the size of the win plus a level for the chance. At 45 % the level
    // is +5, so 10 big blinds give 85 + 5 = 90, and at 39 % they give 85 + 10 = 95. Money of 5000
    // keeps the bands measured by m out of reach, which leaves the start money and the big blind
    // to decide.
    const Row rows[] = {
        {"3 m <= w", 300, 100, 45, {2, 0, 97, 3, 3}},
        {"2 start money <= w", 2000, 5000, 45, {2, 0, 97, 3, 3}},
        {"30 BB <= w", 600, 5000, 45, {2, 0, 97, 3, 3}},
        {"2 m <= w", 200, 100, 45, {2, 0, 93, 3, 2}},
        {"m <= w", 100, 100, 45, {2, 0, 90, 2, 1}},
        {"2 w >= start money", 500, 5000, 45, {2, 0, 90, 2, 1}},
        {"10 BB <= w", 200, 5000, 45, {2, 0, 90, 2, 1}},
        {"small win: none", 100, 5000, 50, {0, 0, 0, 0, 0}},
        {"below 3 BB: none", 59, 10, 50, {0, 0, 0, 0, 0}},
        // the level by the winner's chance
        {"p 39: +10", 200, 5000, 39, {2, 0, 95, 2, 1}},
        {"p 61: 0", 200, 5000, 61, {2, 0, 85, 2, 1}},
        {"p 74: -3", 200, 5000, 74, {2, 0, 82, 2, 1}},
        {"p 90: -6", 200, 5000, 90, {2, 0, 79, 2, 1}},
    };
    for (const Row& r : rows) {
        // Every row needs a fresh hand, or the chips and the result of the row before would count
        // as well.
        SetUp();
        sound.calls.clear();
        winner(2, r.won, r.money, r.p);
        seat(3).AmountWon = 0;
        player.HandEndReactions();
        // Seat 0 marks a row that expects silence. For 59 chips that holds although they are over
        // five times the money left, because the floor of 3 big blinds, 60 chips, comes first.
        if (r.expect.seat == 0) {
            EXPECT_TRUE(sound.calls.empty()) << r.name;
        } else {
            ASSERT_EQ(sound.calls.size(), 1u) << r.name;
            EXPECT_EQ(sound.calls[0], r.expect) << r.name;
        }
    }
}

TEST_F(Remarks, LoserSizeBands) {
    // the loser had an EV of at least 2 BB; m = money + SetSum
    struct Row {
        const char* name;
        int setSum, money;
        double p;
        float ev;
        Emotion expect;
    };
    // At 50 % the level is 0, so the first rows show the bare bases 95, 92 and 88. Most stakes sit
    // exactly on their limit: with 100 put in and 300 left, m is 400, just 4 x 100. A stake of 39
    // stays silent even when all in, as it is below 40, and so does an expected value of 39.
    const Row rows[] = {
        {"all in: m <= s", 100, 0, 50, 40, {3, 0, 95, -3, -3}},
        {"start money <= s", 1000, 5000, 50, 40, {3, 0, 95, -3, -3}},
        {"20 BB <= s", 400, 5000, 50, 40, {3, 0, 95, -3, -3}},
        {"m <= 2 s", 100, 100, 50, 40, {3, 0, 92, -2, -3}},
        {"12 BB <= s", 240, 5000, 50, 40, {3, 0, 92, -2, -3}},
        {"m <= 4 s", 100, 300, 50, 40, {3, 0, 88, -1, -2}},
        {"6 BB <= s", 120, 5000, 50, 40, {3, 0, 88, -1, -2}},
        {"small loss: none", 100, 5000, 50, 40, {0, 0, 0, 0, 0}},
        {"below 2 BB: none", 39, 0, 50, 40, {0, 0, 0, 0, 0}},
        {"expected to lose: none", 400, 5000, 50, 39, {0, 0, 0, 0, 0}},
        {"p 76: +10", 120, 5000, 76, 40, {3, 0, 98, -1, -2}},
        {"p 61: +5", 120, 5000, 61, 40, {3, 0, 93, -1, -2}},
        {"p 31: -4", 120, 5000, 31, 40, {3, 0, 84, -1, -2}},
        {"p 29: -8", 120, 5000, 29, 40, {3, 0, 80, -1, -2}},
    };
    for (const Row& r : rows) {
        SetUp();
        sound.calls.clear();
        // the winner's 50 chips stay below its remark
        winner(2, 50, 5000, 50);
        // The seat that must speak is 3. Seat 2 won 50 chips, below the 60 that a winner's remark
        // needs, so a recorded call can come only from the loser.
        loser(3, r.setSum, r.money, r.p, r.ev);
        player.HandEndReactions();
        if (r.expect.seat == 0) {
            EXPECT_TRUE(sound.calls.empty()) << r.name;
        } else {
            ASSERT_EQ(sound.calls.size(), 1u) << r.name;
            EXPECT_EQ(sound.calls[0], r.expect) << r.name;
        }
    }
}

TEST_F(Remarks, TheLoserIsTheLaterOfEqualStakes) {
    winner(1, 50, 5000, 50);
    loser(2, 400, 5000, 50, 40);
    loser(4, 400, 5000, 50, 40);
    // Filled in last and one chip short. Seat 4 has to win the choice by its stake and its seat
    // number, not by the order in which the test sets the seats.
    loser(3, 399, 5000, 50, 40);
    player.HandEndReactions();
    ASSERT_EQ(sound.calls.size(), 1u);
    EXPECT_EQ(sound.calls[0].seat, 4);
}

TEST_F(Remarks, TauntsSpeakAfterTheHandsPhrase) {
    // the human raised, put in 100 and lost; the winner holds three of a kind
    auto setUp = [this] {
        // Also clears the showdown flags, so each part below sets just the one it needs, after
        // this call.
        SetUp();
        winner(2, 200, 5000, 45);
        seat(1).Raises = 1;
        seat(1).SetSum = 100;
        seat(1).WinChance = 0;
        // The card stacks count from 1. The two sevens in hand and the one on the board make the
        // three of a kind.
        spieler[2].count = 2;
        spieler[2].cards[1].card = makecard(kSeven, 1);
        spieler[2].cards[2].card = makecard(kSeven, 2);
        spieler[kBoardStack].count = 5;
        const TKarte board[5] = {makecard(kSeven, 3), makecard(kKing, 1), makecard(kTwo, 2), makecard(kNine, 4),
                                 makecard(kFour, 3)};
        for (int i = 0; i < 5; ++i) spieler[kBoardStack].cards[i + 1].card = board[i];
        // PlayerRemark refuses a second phrase, as shown above. The taunts are expected all the
        // same, so the reactions have to get past this mark.
        gs().bet.RemarkMade = 1;  // a phrase was made in this hand
    };
    setUp();
    ShowdownWeakHandFlag = true;
    EXPECT_TRUE(player.HandEndReactions());
    ASSERT_EQ(sound.calls.size(), 1u);
    // The weak-hand flag leads to phrase 40, the hole-card flag further down to phrase 39.
    EXPECT_EQ(sound.calls[0], (Emotion{2, 3, 97, 40, 40}));

    setUp();
    // The new hand does not empty the list, and the count of one below refers to this hand alone.
    sound.calls.clear();
    ShowdownHoleCardFlag = true;
    EXPECT_TRUE(player.HandEndReactions());
    ASSERT_EQ(sound.calls.size(), 1u);
    EXPECT_EQ(sound.calls[0], (Emotion{2, 3, 97, 39, 39}));

    // a weak human hand against a pair only: no taunt, the size remark
    setUp();
    sound.calls.clear();
    ShowdownWeakHandFlag = true;
    // Replaces the seven on the board, which leaves the winner a pair of sevens.
    spieler[kBoardStack].cards[1].card = makecard(kEight, 3);
    player.HandEndReactions();
    ASSERT_EQ(sound.calls.size(), 1u);
    // With no taunt the size band answers: 200 chips are 10 big blinds, at 45 % weight 85 + 5 =
    // 90.
    EXPECT_EQ(sound.calls[0], (Emotion{2, 0, 90, 2, 1}));

    // a human who never raised is not taunted
    setUp();
    sound.calls.clear();
    ShowdownHoleCardFlag = true;
    seat(1).Raises = 0;
    player.HandEndReactions();
    ASSERT_EQ(sound.calls.size(), 1u);
    // Kind 0 is a mood by the size of the win; a taunt would be kind 3.
    EXPECT_EQ(sound.calls[0].kind, 0);
}

TEST_F(Remarks, AWinnerAloneInTheHandSpeaksByChance) {
    // Everyone but the winner has folded, so the hand ends without a showdown.
    for (int s = 1; s <= 4; ++s) seat(s).Status = kSeatFolded;
    seat(2).Status = kSeatInHand;
    winner(2, 200, 5000, 45);
    {
        // The inner block ends this script before the next one starts. The hand itself is not
        // reset, as nothing was said in it.
        RandomScript script{0.5};  // not above 0.5: nothing
        EXPECT_FALSE(player.HandEndReactions());
    }
    RandomScript script{0.6};
    EXPECT_TRUE(player.HandEndReactions());
    ASSERT_EQ(sound.calls.size(), 1u);
    // The level of -20 takes the place of the +5 that a 45 % chance would give: 85 - 20 = 65.
    EXPECT_EQ(sound.calls[0], (Emotion{2, 0, 65, 2, 1}));  // level -20
}
