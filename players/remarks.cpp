// The computer players' remarks: the one gate to the sound container's remark, and the
// winner's and the loser's reaction at the end of a hand.
#include <algorithm>

#include "engine/chips.h"
#include "engine/game_state.h"
#include "engine/hand_eval.h"
#include "engine/pots.h"
#include "engine/seat_queries.h"
#include "engine/services_net.h"
#include "engine/services_shell.h"
#include "platform/random.h"
#include "players/computer_player.h"

namespace hlc {

namespace {

constexpr int kKindMood = 0;
constexpr int kKindPhrase = 3;
constexpr int kTauntHoleCard = 39;
constexpr int kTauntStrongHand = 40;
constexpr int kTauntWeight = 97;

// Links a mood code to the two bounds handed to PlayEmotion; the codes from 11 on, used for
// losers, carry negative ones.
struct TMood {
    int code, upper, base;
};
constexpr TMood kMoods[] = {{1, 2, 1}, {2, 3, 2}, {3, 3, 3}, {11, -1, -2}, {12, -2, -3}, {13, -3, -3}};

bool isPhrase(int code) { return (code >= 22 && code <= 25) || code == kTauntHoleCard || code == kTauntStrongHand; }

// The clamp keeps the loop over the seats within 1 to 8.
int seatCount() { return std::clamp(int(anzspieler), 0, 8); }

// Scales 255 to 100, the percent that the two level functions expect.
double chanceOf(int s) { return seat(s).WinChance / 2.55; }

// The categories a taunt over a weak human hand needs: three of a kind, straight,
// flush, four of a kind, straight flush, royal flush.
bool tauntCategory(int category) {
    return category == 4 || category == 5 || category == 6 || category >= 8;
}

// A win with a poor chance raises the intensity, a win with a good one lowers it: 35 gives 10, 80
// gives -6.
int winnerLevel(double p) {
    if (p <= 40) return 10;
    if (p <= 50) return 5;
    if (p <= 62) return 0;
    if (p <= 75) return -3;
    if (p <= 100) return -6;
    return 0;
}

// Runs the other way from winnerLevel: losing with a high chance raises the intensity.
int loserLevel(double p) {
    if (p >= 75) return 10;
    if (p >= 60) return 5;
    if (p >= 45) return 0;
    if (p >= 30) return -4;
    return -8;
}

}  // namespace

bool TComputerPlayer::PlayerRemark(int code, int s, int intensity) {
    if (IsNetworkGame() && netz1().seat_online(s)) return false;
    // Moods return here without touching RemarkMade, so only phrases use up the hand's single
    // slot.
    for (const TMood& m : kMoods)
        if (m.code == code) return snd().PlayEmotion(s, kKindMood, intensity, m.upper, m.base);
    if (!isPhrase(code)) return false;
    TBetting& b = gs().bet;
    // one phrase per hand, spoken or not
    const bool spoken = b.RemarkMade == 0 && snd().PlayEmotion(s, kKindPhrase, intensity, code, code);
    b.RemarkMade = 1;
    return spoken;
}

bool TComputerPlayer::HandEndReactions() {
    const TGameStateData& g = gs();
    // At least 1, since a blind of zero would let the limits in big blinds below pass for nothing.
    const int bb = std::max(1, int(g.bet.BigBlind));
    const std::int64_t startMoney = g.rules.StartMoney;
    const int inHand = CountInHand();

    int w = 0, winners = 0, l = 0;
    for (int s = 1; s <= seatCount(); ++s) {
        const TSitz& z = seat(s);
        if (!SeatInHand(s)) continue;
        // Equal amounts go to the later seat; w == 0 is tested first so that seat(0) is not read.
        if (z.AmountWon > 0 && z.PotOrder == 1) {
            ++winners;
            if (w == 0 || z.AmountWon >= seat(w).AmountWon) w = s;
        }
        if (z.AmountWon == 0 && (l == 0 || z.SetSum >= seat(l).SetSum)) l = s;
    }

    bool spoken = false;
    // A shared first pot gets no winner's remark, and a win with nobody else left in the hand
    // depends on a random draw.
    if (winners == 1 && seat(w).AmountWon >= 3LL * bb && (inHand > 1 || Random() > 0.5)) {
        const std::int64_t won = seat(w).AmountWon;
        const int b = inHand == 1 ? -20 : winnerLevel(chanceOf(w));
        const std::int64_t m = std::int64_t(PlaceMoney(w)) + seat(w).SetSum;
        const TSitz& human = seat(1);
        bool taunted = false;
        if (!human.Winner && SeatInHand(1) && human.Raises >= 1 && human.SetSum >= 4LL * bb) {
            THand cards;
            GetSeatCards(w, cards);
            if (ShowdownWeakHandFlag && tauntCategory(HandCategoryToInt(EvaluateHand(cards, false).category))) {
                // Frees the slot so that the taunt can be played even if a phrase was used earlier
                // in the hand; PlayerRemark takes it again.
                gs().bet.RemarkMade = 0;
                spoken = PlayerRemark(kTauntStrongHand, w, kTauntWeight);
                // Set even when nothing was played, so no mood follows a failed taunt.
                taunted = true;
            } else if (ShowdownHoleCardFlag) {
                gs().bet.RemarkMade = 0;
                spoken = PlayerRemark(kTauntHoleCard, w, kTauntWeight);
                taunted = true;
            }
        }
        if (!taunted) {
            // With bb 10, StartMoney 1000, m = 600 and won = 350, the limits 1800 and 2000 are
            // missed but 300 is reached, so mood 3 is chosen.
            if (3 * m <= won || 2 * startMoney <= won || 30LL * bb <= won)
                spoken = PlayerRemark(3, w, std::min(100, b + 92));
            else if (2 * m <= won || startMoney <= won)
                spoken = PlayerRemark(2, w, std::min(100, b + 88));
            else if (m <= won || 2 * won >= startMoney || 10LL * bb <= won)
                spoken = PlayerRemark(1, w, std::min(100, b + 85));
        }
    }

    if (l != 0 && seat(l).SetSum >= 2LL * bb && seat(l).LastEV >= 2.0 * bb) {
        const std::int64_t s = seat(l).SetSum;
        const int b = loserLevel(chanceOf(l));
        const std::int64_t m = std::int64_t(PlaceMoney(l)) + s;
        bool said = false;
        // m includes s, so m <= s means no money is left, m <= 2 * s that at least half is gone, m
        // <= 4 * s at least a quarter.
        if (m <= s || startMoney <= s || 20LL * bb <= s)
            said = PlayerRemark(13, l, std::min(100, b + 95));
        else if (m <= 2 * s || 2 * s >= startMoney || 12LL * bb <= s)
            said = PlayerRemark(12, l, std::min(100, b + 92));
        else if (m <= 4 * s || 4 * s >= startMoney || 6LL * bb <= s)
            said = PlayerRemark(11, l, std::min(100, b + 88));
        // Winner and loser can both speak in one call; either one makes the result true.
        spoken = spoken || said;
    }
    return spoken;
}

}  // namespace hlc
