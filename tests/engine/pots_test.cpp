// The pot split: main and side pots, ties and odd chips, folded over-contributors and
// the unmatched excess that goes back to its seat.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine_host.h"
#include "engine/pots.h"

using namespace hlc;

namespace {

// A seat of a split case: strength of its hand (higher wins), what it put in, folded.
struct CaseSeat {
    int strength;
    int setSum;
    bool folded;
};

struct SplitCase {
    const char* name;
    std::vector<CaseSeat> seats;
    std::vector<int> pay;    // whole chips won, per seat
    // Holds the first pot a seat wins from, 0 if it wins none. In the case with two side pots,
    // seat 2 shares pot 1 and also wins pot 2, so it keeps 1.
    std::vector<int> first;  // pot order
    // Stakes handed back rather than won. Pay and refund together must add up to what the seats
    // put in.
    std::vector<int> refund;
};

// Turns the list, which counts from 0, into the engine's seats counted from 1. A potExtra other
// than 0 makes the pot disagree with the stakes on purpose.
TSplitOutcome split(const std::vector<CaseSeat>& seats, int potExtra = 0) {
    TSplitInput in;
    in.seats = int(seats.size());
    for (int s = 1; s <= in.seats; ++s) {
        const CaseSeat& c = seats[s - 1];
        in.candidate[s] = !c.folded;
        // Folded seats count as contributors too: their chips stay in the pot although they cannot
        // win it.
        in.contributor[s] = true;
        in.setSum[s] = c.setSum;
        in.pot += c.setSum;
    }
    in.pot += potExtra;
    auto best = [&](const TSeatSet& cand) {
        TSeatSet w{};
        // Lies below every strength used here, so any candidate beats it. With no candidate the
        // result is an empty set.
        int top = -1;
        for (int s = 1; s <= in.seats; ++s)
            if (cand[s] && seats[s - 1].strength > top) top = seats[s - 1].strength;
        // Every candidate with the top strength is marked, which is how ties arise. A folded seat
        // with strength 9 stays out, because it is not in the candidate set.
        for (int s = 1; s <= in.seats; ++s) w[s] = cand[s] && seats[s - 1].strength == top;
        return w;
    };
    return SplitAmounts(in, best);
}

// In the last case the first 20 of all six seats make 120, shared as 60 each by seats 1 and 2. The
// next 40 of five seats give seat 2 200 more, the next 40 of four give seat 3 160, and the next
// 100 of three give seats 4 and 5 150 each. The last 50 of seat 6 is unmatched and goes back.
const SplitCase kCases[] = {
    {"all-in best, second hand takes the side pot",
     {{3, 100, false}, {2, 300, false}, {1, 300, false}}, {300, 400, 0}, {1, 2, 0}, {0, 0, 0}},
    {"tie with an odd chip: the later seat gets it",
     {{5, 10, false}, {5, 10, false}, {9, 5, true}}, {12, 13, 0}, {1, 1, 0}, {0, 0, 0}},
    {"three-way tie, the remainder to the last paid seat",
     {{4, 100, false}, {4, 100, false}, {4, 100, false}, {1, 50, true}}, {116, 116, 118, 0}, {1, 1, 1, 0},
     {0, 0, 0, 0}},
    {"folded seat above the all-in winner: its excess to the best hand that put in more",
     {{3, 100, false}, {2, 300, false}, {9, 400, true}}, {300, 400, 0}, {1, 2, 0}, {0, 0, 100}},
    {"only an all-in seat left: the folded excess goes back",
     {{1, 100, false}, {9, 300, true}, {9, 300, true}}, {300, 0, 0}, {1, 0, 0}, {0, 200, 200}},
    {"two side pots with a tie in the main pot",
     {{7, 50, false}, {7, 150, false}, {5, 300, false}, {4, 300, false}}, {100, 400, 300, 0}, {1, 1, 3, 0},
     {0, 0, 0, 0}},
    {"three side pots, ties in the first and the last",
     {{8, 20, false}, {8, 60, false}, {6, 100, false}, {3, 200, false}, {3, 200, false}, {9, 250, true}},
     {60, 260, 160, 150, 150, 0}, {1, 1, 3, 4, 4, 0}, {0, 0, 0, 0, 0, 50}},
};

}  // namespace

TEST(SplitAmounts, CasesPayEveryChipToTheRightSeat) {
    for (const SplitCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // Clears the message boxes, so that the check at the end of the loop sees only those of
        // this case.
        offlineEngineHost().reset();
        const TSplitOutcome out = split(c.seats);
        ASSERT_TRUE(out.ok);
        int total = 0, paid = 0;
        for (std::size_t i = 0; i < c.seats.size(); ++i) {
            const int s = int(i) + 1;
            // The amount in pay counts only where paid is set; otherwise the seat is taken to have
            // won 0.
            EXPECT_EQ(out.paid[s] ? out.pay[s] : 0, c.pay[i]) << "seat " << s;
            EXPECT_EQ(out.first[s], c.first[i]) << "seat " << s;
            EXPECT_EQ(out.refund[s], c.refund[i]) << "seat " << s;
            total += c.seats[i].setSum;
            paid += (out.paid[s] ? out.pay[s] : 0) + out.refund[s];
        }
        EXPECT_EQ(paid, total);
        // The text after the check is evaluated only on failure, so front() is not called on an
        // empty list.
        EXPECT_TRUE(offlineEngineHost().boxes.empty()) << offlineEngineHost().boxes.front().text;
    }
}

TEST(SplitAmounts, PotThatDoesNotMatchTheStakesIsReportedAndGivenUp) {
    offlineEngineHost().reset();
    // Stakes of 200 and 50 extra make the pot of 250 that both messages must name.
    const TSplitOutcome out = split({{2, 100, false}, {1, 100, false}}, 50);
    EXPECT_FALSE(out.ok);
    bool inconsistency = false, failed = false;
    for (const auto& b : offlineEngineHost().boxes) {
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix and leaves the rest of the message open.
        inconsistency |= b.text.rfind("ACHTUNG! Fehler: Potaufteilung Inkonsistenz, Potsum:250", 0) == 0;
        failed |= b.text.rfind("ACHTUNG! Fehler: Potaufteilung nicht gelungen, Potsum:250", 0) == 0;
    }
    EXPECT_TRUE(inconsistency);
    EXPECT_TRUE(failed);
    offlineEngineHost().reset();
}
