// Winners, the split of the pot among the seats, the showdown outcome and sound, the
// pot announcement, the hand result and the face-up rule for hole cards.
#include <algorithm>

#include "engine/action_texts.h"
#include "engine/chips.h"
#include "engine/engine_host.h"
#include "engine/poker_options.h"
#include "engine/results.h"
#include "engine/game_state.h"
#include "engine/hand_eval.h"
#include "engine/pots.h"
#include "engine/seat_queries.h"
#include "engine/seats_blinds.h"
#include "engine/services_ai.h"
#include "engine/services_net.h"
#include "engine/services_shell.h"
#include "platform/random.h"
#include "engine/card_stacks.h"

namespace hlc {

namespace {

// Ranks the hands still in play and turns the ranking into seat flags, amounts, text, a sound and
// the net result of the hand. pickWinners is the core: SplitPot and Showdown both pass it a
// SeatHands cache, so a seat's cards are evaluated once per search however often winners are asked
// for. Results travel between the functions in the seat records, not in return values. Since
// Winners and Showdown clear AmountWon, the amounts read by PotResultText and EndOfHandResult must
// come from a SplitPot that runs after them.
int seatCount() { return std::clamp(int(anzspieler), 0, 8); }

// The evaluated hands of the seats, made once per search.
struct SeatHands {
    std::array<THandResult, 9> result{};
    // An entry of result counts only where this is true. The cache does not notice changed cards,
    // so it must not outlive one search.
    TSeatSet evaluated{};
};

// HandValues follows the order of GetSeatCards, hole cards first, but counts from 0 while the
// hand's cards count from 1, hence the i + 1 below.
void evaluateSeat(int s, SeatHands& hands) {
    THand h;
    GetSeatCards(s, h);
    EvaluateHand(h, true, hands.result[s]);
    const THand& best = hands.result[s].bestHand;
    TSitz& z = seat(s);
    for (int i = 0; i < 7; ++i) {
        z.HandValues[i] = 0;
        // Before the board is complete there are fewer than seven cards; the missing places stay
        // 0.
        if (i >= h.count) continue;
        for (int k = 1; k <= std::min<int>(best.count, kHandCap); ++k)
            if (best.cards[k].sameCard(h.cards[i + 1])) z.HandValues[i] = 1;
    }
    hands.evaluated[s] = true;
}

// Winner flags for the best hands of the set among the seats in the hand.
TSeatSet pickWinners(const TSeatSet& set, SeatHands& hands) {
    TSeatSet won{};
    const int n = seatCount();
    // Clears all eight records, not just the seats in play, so no flag or amount of an earlier
    // search survives.
    for (int s = 1; s <= 8; ++s) {
        seat(s).Winner = 0;
        seat(s).AmountWon = 0;
    }
    int best = 0;
    for (int s = 1; s <= n; ++s) {
        if (!set[s] || seat(s).Status != kSeatInHand) continue;
        if (!hands.evaluated[s]) evaluateSeat(s, hands);
        // The first hand examined counts as better than nothing. A better hand drops every winner
        // found so far, and an equal one joins them.
        const int c = best ? CompareHands(hands.result[s], hands.result[best]) : 1;
        if (c == 1) {
            won.fill(false);
            best = s;
        }
        if (c == 1 || c == 0) won[s] = true;
    }
    // The flags show only the latest search. During a split that is the latest side pot, which is
    // why SplitPot writes Winner again from the outcome.
    for (int s = 1; s <= n; ++s) seat(s).Winner = won[s];
    return won;
}

}  // namespace

// Entries with value 0 are skipped and the rest close up. HandValues[0] and [1], as well as hole1
// and hole2 in Showdown, rely on the hole cards being added before the board.
void GetSeatCards(int s, THand& hand) {
    handinit(hand);
    const TSpieler& own = spieler[s];
    for (int i = 1; i <= std::min(own.count, kStackCap); ++i)
        if (own.cards[i].card.value != 0) handaddk(hand, own.cards[i].card);
    const TSpieler& board = spieler[kBoardStack];
    for (int i = 1; i <= std::min(board.count, kStackCap); ++i)
        if (board.cards[i].card.value != 0) handaddk(hand, board.cards[i].card);
}

void Winners(const TSeatSet& set) {
    SeatHands hands;
    pickWinners(set, hands);
}

void WinnersAll() {
    TSeatSet all;
    all.fill(true);
    Winners(all);
}

bool SplitPot(bool keepCandidates) {
    const int n = seatCount();
    TSplitInput in;
    in.seats = n;
    in.pot = cg->gs.bet.Pot;
    in.keepCandidates = keepCandidates;
    for (int s = 1; s <= n; ++s) {
        const TSitz& z = seat(s);
        in.candidate[s] = z.Status == kSeatInHand;
        // Folded seats feed the pots but cannot win them, so their chips are counted without their
        // cards being compared.
        in.contributor[s] = z.Status == kSeatInHand || z.Status == kSeatFolded;
        in.setSum[s] = z.SetSum;
    }
    SeatHands hands;
    // Every round of the split calls pickWinners, which resets Winner and AmountWon in the
    // records; the outcome can therefore be stored only after the split has returned.
    const TSplitOutcome out = SplitAmounts(in, [&](const TSeatSet& c) { return pickWinners(c, hands); });
    if (!out.ok) return false;
    for (int s = 1; s <= n; ++s) {
        TSitz& z = seat(s);
        z.Winner = out.paid[s];
        z.PotOrder = out.first[s];
        // A folded seat that gets its excess back has an AmountWon without being marked as Winner.
        z.AmountWon = (out.paid[s] ? out.pay[s] : 0) + out.refund[s];
    }
    return true;
}

namespace {

std::string winnerList(bool mainPot) {
    std::string list;
    for (int s = 1; s <= seatCount(); ++s) {
        const TSitz& z = seat(s);
        if (z.Status != kSeatInHand || !z.Winner) continue;
        // A seat is listed once, under the first pot it won, with its whole amount. One that won
        // the main pot and a side pot appears only in the main list.
        if (mainPot ? z.PotOrder != 1 : z.PotOrder <= 1) continue;
        if (!list.empty()) list += ", ";
        list += PlayerName(s, false, "") + " (" + MoneyText(z.AmountWon, false) + ")";
    }
    return list;
}

// Hole cards of the seat that are among its best five.
int holeCardsPlaying(int s) { return seat(s).HandValues[0] + seat(s).HandValues[1]; }

bool isQueenKingOrAce(TKarte k) { return k.value == kQueen || k.value == kKing || k.value == kAce; }

}  // namespace

// More than a text builder: it also passes the hand on to the clusterer and rewrites every Busted
// flag, so it needs Winner to be set beforehand.
void PotResultText(std::string& text, bool flag) {
    (void)flag;  // the text is the same for every caller
    const int n = seatCount();
    for (int s = 1; s <= n; ++s)
        if (seat(s).Winner) clusterer().CommitPending(s, false);
    if (clusterer().deleteMode)
        for (int s = 1; s <= n; ++s)
            if (!seat(s).Winner) clusterer().DeleteUsedCases(s);
    const std::string mainList = winnerList(true);
    const std::string sideList = winnerList(false);
    text.clear();
    if (!mainList.empty()) text += "Pot geht an: " + mainList;
    if (!sideList.empty()) text += "\rSidepot: " + sideList;
    clusterer().CommitPending(0, true);
    int busted = 0;
    for (int s = 1; s <= 8; ++s) seat(s).Busted = 0;
    for (int s = 1; s <= n; ++s) {
        if (!SeatOccupied(s) || PlaceMoney(s) >= cg->gs.bet.BigBlind) continue;
        seat(s).Busted = 1;
        // The first name follows a full stop and later ones a comma, giving for two seats ". A, B
        // sind ausgeschieden."
        text += (busted++ == 0 ? ". " : ", ") + PlayerName(s, false, "");
    }
    if (busted == 1) text += " ist ausgeschieden.";
    if (busted > 1) text += " sind ausgeschieden.";
}

std::string PotWinnersText() {
    std::string text;
    PotResultText(text, false);
    return text;
}

void Showdown() {
    const int n = seatCount();
    const TBetting& b = cg->gs.bet;
    const TPokerRules& r = cg->gs.rules;
    const bool tutorial = cg->gs.ModeFlags[10] != 0;
    SeatHands hands;
    TSeatSet all;
    all.fill(true);
    pickWinners(all, hands);

    int o = 0;
    const TSitz& me = seat(1);
    if (me.Winner) {
        int k = 1;
        for (int s = 2; s <= n; ++s) k += seat(s).Winner;
        // An even share of the whole pot, without regard to side pots: a pot of 900 with three
        // winners and a SetSum of 200 gives 100.
        const int net = b.Pot / k - me.SetSum;
        // Each step needs both limits, so high blinds demand a larger win. With StartMoney 1000
        // and a big blind of 20, a net of 300 misses 1000 but passes 250 and 80, so o becomes 3.
        if (net >= r.StartMoney && net >= 8 * b.BigBlind)
            o = 4;
        else if (net >= r.StartMoney / 4 && net >= 4 * b.BigBlind)
            o = 3;
        else if (net >= r.StartMoney / 8 && net >= 2 * b.BigBlind)
            o = 2;
        else if (net > 0)
            o = 1;
    }
    std::string unused;
    // Called for its effects on the clusterer and the Busted flags; the text is dropped. It has to
    // follow pickWinners because it reads Winner.
    PotResultText(unused, false);

    THand h;
    GetSeatCards(1, h);
    THandResult mine;
    EvaluateHand(h, false, mine);
    const int category = HandCategoryToInt(mine.category);
    const TKarte hole1 = h.count >= 1 ? h.cards[1] : TKarte{};
    const TKarte hole2 = h.count >= 2 ? h.cards[2] : TKarte{};
    // A playing hole card that gives the hand its deciding rank. The comparison values
    // are ranks, so the card's rank is compared, not its engine value byte.
    auto decides = [&](TKarte k) {
        if (k.value <= 0 || k.suit <= 0) return false;
        const int rank = CardRank(k);
        return rank == mine.rank1 || rank == mine.rank2;
    };
    const bool strong =
        category >= 4 && ((me.HandValues[0] && decides(hole1)) || (me.HandValues[1] && decides(hole2)));
    const bool weak =
        (category == 1 || holeCardsPlaying(1) == 0) && !isQueenKingOrAce(hole1) && !isQueenKingOrAce(hole2);
    ShowdownHoleCardFlag = strong;
    ShowdownWeakHandFlag = weak;

    // strong needs a category of at least 4 and a playing hole card, while weak needs category 1
    // or no playing hole card. They exclude each other, so at most one of the next two lines
    // applies.
    const bool lost = me.Status == kSeatInHand && !me.Winner;
    if (lost && strong && me.SetSum >= r.StartMoney / 4 && me.SetSum >= 2 * b.BigBlind) o = -2;
    if (lost && weak && me.SetSum >= r.StartMoney / 3 && me.SetSum >= 4 * b.BigBlind) o = -1;

    const int inHand = CountInHand();
    bool someonePlays = false;
    int clash = 0;
    int winnersInHand = 0;
    for (int s = 1; s <= n; ++s) {
        if (!SeatInHand(s)) continue;
        winnersInHand += seat(s).Winner;
        const int c = HandCategoryToInt(hands.result[s].category);
        const int d = holeCardsPlaying(s);
        if (c > 1 && d > 0) someonePlays = true;
        // Adds up how many strong hands meet. Two seats with category 7 and both hole cards
        // playing give 4 + 4 = 8, enough for o = -3 and, from 7 upwards, for effect 37.
        if (d == 2 && c >= 8)
            clash += 7;
        else if (d == 1 && c >= 8)
            clash += 4;
        else if (d == 2 && c == 7)
            clash += 4;
        else if (d == 2 && (c == 6 || c == 5))
            clash += 2;
        else if (d == 1 && c == 7)
            clash += 1;
    }
    // With exactly two seats in the hand this happens only about half the time; with more it
    // always does.
    if (inHand > 1 && !someonePlays && (inHand > 2 || Random() < 0.5)) o = -4;
    // Replaces a win or loss outcome set above, and the tutorial line after it overrides
    // everything, leaving effect at 0.
    if (clash > 3 && inHand > 1) o = -3;
    if (tutorial) o = 0;

    int effect = 0;
    switch (o) {
        case -4: effect = 41 + RandomInt(4); break;
        case -3: effect = clash >= 7 ? 37 : 34 + RandomInt(3); break;
        case -1: effect = 41 + RandomInt(2); break;
        case -2: effect = 40; break;
        default:
            // A large shared pot takes precedence over the sound for the size of seat 1's win.
            if (winnersInHand > 1 && b.Pot >= r.StartMoney / 3 && b.Pot >= 4 * b.BigBlind && !tutorial)
                effect = 34 + RandomInt(3);
            else if (o == 1)
                effect = 25;
            else if (o == 2)
                effect = 26;
            else if (o == 3)
                effect = 27;
            else if (o == 4)
                effect = 17;
            break;
    }
    if (effect) snd().PlayEffect(effect, 0, 0);
}

void EndOfHandResult() {
    const int n = seatCount();
    TGameResult res;
    res.kind = 0;
    for (int s = 1; s <= 8; ++s) {
        const TSitz& z = seat(s);
        res.net[s] = s <= n ? z.AmountWon - z.SetSum : 0;
        // With several winners the highest seat number remains, and its status line becomes the
        // winner text.
        if (s <= n && z.Winner) res.winner = s;
    }
    if (res.winner) res.winnerText = seat(res.winner).StatusLine.str();
    if (shell().selfPlay())
        for (int s = 1; s <= n; ++s) pokersimulator().RecordOutcome(res.net[s]);
    if (IsNetworkGame()) {
        for (int s = 1; s <= n; ++s) {
            const int slot = netz1().seattoslot(s);
            if (slot < 1 || slot > 8 || netz1().seat_empty(s)) continue;
            // A place is stored once per slot; a busted seat that already has one keeps it in
            // later hands.
            if (netz1().reportedPlace[slot] != 0 || !SeatBusted(s)) continue;
            netz1().reportedPlace[slot] = netz1().playingseatcount();
            seat(s).Place = netz1().reportedPlace[slot];
        }
    }
    // Stored before EndOfRound runs, as ShowResultTable later fills the list from this copy.
    LastGameResult = res;
    EndOfRound(res, false);
}

bool ShowHoleCardsAtShowdown(int s) {
    // Tested first, so it also holds for seat 1 and when fewer than two seats reach the showdown.
    if (cg->gs.ModeFlags[10] && cg->gs.tut.ShowAllCards) return true;
    if (s == 1 || CountShowdown() < 2) return false;
    if (IsNetworkGame() && netz1().revealLock) return false;
    return seat(s).ShowdownStatus == kSeatInHand && cg->gs.StepCounter > 8;
}

bool ShowHoleCards(int s) {
    // This tournament mode uses the showdown count; otherwise two seats in the hand are enough.
    if (IsTournament() && cg->gs.ModeFlags[12]) return ShowHoleCardsAtShowdown(s);
    if (cg->gs.ModeFlags[10] && cg->gs.tut.ShowAllCards) return true;
    if (s == 1 || CountInHand() < 2) return false;
    return seat(s).ShowdownStatus == kSeatInHand && cg->gs.StepCounter > 8;
}

}  // namespace hlc
