// The category-by-category count of a seat's winning chance, its opponent model, the
// draw chances and the time slicing of the long count.
#include "players/win_probability.h"

#include <algorithm>
#include <cmath>

#include "engine/card_stacks.h"
#include "engine/game_state.h"
#include "engine/hand_eval.h"
#include "engine/hand_rank.h"
#include "engine/seat_queries.h"
#include "engine/services_ai.h"
#include "players/computer_player.h"
#include "players/count_frames.h"
#include "players/poker_counter.h"
#include "players/preflop_table.h"

namespace hlc {

namespace {

// The place below the two that only an ace fills, and no rank at all.
constexpr int kLowAce = 100;
constexpr int kNoRank = 0;

// Cards of each category's pattern.
constexpr int kPatternCards[11] = {0, 1, 2, 4, 3, 5, 5, 5, 4, 5, 5};

constexpr float kNoDrawChance = 1e-7f;  // the long count skips the opponents of targets below it
constexpr float kSmallBlindShare = 0.18f;
constexpr float kBigBlindShare = 0.28f;

bool straightCategory(int c) { return c == 5 || c == 9 || c == 10; }
bool suitTargets(int c) { return c == 6 || c == 9 || c == 10; }
bool pairTargets(int c) { return c == 3 || c == 7; }
int firstGroup(int c) { return c == 7 ? 3 : 2; }

// Lists count from 1, and room for one more card is the caller's duty.
void add(THand& h, TKarte k) { h.cards[++h.count] = k; }

int find(const THand& h, TKarte k) {
    for (int i = 1; i <= h.count; ++i)
        if (h.cards[i].sameCard(k)) return i;
    return 0;
}

void removeAt(THand& h, int i) {
    for (int j = i; j < h.count; ++j) h.cards[j] = h.cards[j + 1];
    --h.count;
}

void remove(THand& h, TKarte k) {
    if (const int i = find(h, k)) removeAt(h, i);
}

int countValue(const THand& h, int value) {
    int n = 0;
    for (int i = 1; i <= h.count; ++i) n += h.cards[i].value == value;
    return n;
}

int countSuit(const THand& h, int suit) {
    int n = 0;
    for (int i = 1; i <= h.count; ++i) n += h.cards[i].suit == suit;
    return n;
}

// The rank-only value of a list of up to seven cards, which orders lists as
// CompareHandCards does, a repeated card included (a pattern may take one unseen card
// for two places); false for a longer list.
bool rankValue(const THand& h, std::uint32_t& value) {
    if (h.count > 7) return false;
    TRankCode codes[7];
    for (int i = 1; i <= h.count; ++i) codes[i - 1] = RankCode(h.cards[i]);
    value = RankCards(codes, h.count);
    return true;
}

// 1 when a's best hand beats b's, as CompareHandCards.
int compareHands(const THand& a, const THand& b) {
    std::uint32_t va, vb;
    if (rankValue(a, va) && rankValue(b, vb)) return va > vb ? 1 : va < vb ? 2 : 0;
    return CompareHandCards(a, b);
}

int categoryOf(const THand& h) {
    std::uint32_t v;
    if (rankValue(h, v)) return RankValueCategory(v);
    return HandCategoryToInt(EvaluateHand(h, false).category);
}

// C(d, j) the way the count forms it: d (d - 1) .. (d - j + 1), divided in turn by 1 .. j.
float choose(int d, int j) {
    // Multiplying first keeps each division exact: choose(5, 2) forms 20, then 10.
    long long c = 1;
    for (int i = 0; i < j; ++i) c *= d - i;
    for (int i = 1; i <= j; ++i) c /= i;
    return float(c);
}

// The marked count at draw s: the first two draws carry the weight.
float marked(float g, int s, float wt) { return s < 2 ? g * wt : g; }

// One target's pattern: its cards, the unseen cards it needs, and what is left of the known.
struct TPattern {
    THand m{};
    THand needed{};
    THand rest{};
};

class TCount {
public:
    // Keeps a reference, so the situation must outlive the object.
    TCount(const TCountSituation& s, bool weighted) : s_(s), weighted_(weighted) {}

    // The winning chance against n opponents (and nB with the long count).
    void run(int nA, int nB, float& winA, float& winB, bool sliced);

    struct TCategoryResult {
        // The chance of the category itself or, with compare, of beating the reference; rA and rB
        // weigh it by the chance that no opponent is better.
        float r0 = 0;
        float rA = 0;
        float rB = 0;
    };
    TCategoryResult category(THand& u, const THand& board, const THand& own, int nA, int nB, bool compare,
                             bool withWin, int extra, int toCome, int c, const THand* reference);
    bool buildPattern(const THand& k, const THand& u, int free, int c, int rank1, int rank2, int suit,
                      TPattern& p) const;
    float drawChance(const TPattern& p, const THand& u, int d, int c, float wt) const;
    float compareShare(const TPattern& p, const THand& h5, const THand& u, int c, float d, const THand& reference) const;
    void opponents(int nA, int nB, const THand& u, const THand& board, const THand& h5, int h, float& pA,
                   float& pB);

private:

    const TCountSituation& s_;
    bool weighted_;  // the long count: opponent weighting and its skip of hopeless targets
};

// Fills the places one by one, taking a known card where one fits and an unseen one otherwise, and
// gives up when a place finds neither or more than free unseen cards are needed. p is reset first,
// so one object serves many targets.
bool TCount::buildPattern(const THand& k, const THand& u, int free, int c, int rank1, int rank2, int suit,
                          TPattern& p) const {
    p.rest = k;
    p.m.count = 0;
    p.needed.count = 0;
    int rem = free;
    int cur = rank1;
    auto fits = [&](TKarte card) {
        if (suitTargets(c) && card.suit != suit) return false;
        if (c == 6) return true;
        if (cur == kLowAce) return card.value == kAce;
        return cur != kNoRank && card.value == cur;
    };
    while (p.m.count < kPatternCards[c]) {
        // Two-group targets switch rank by the number of places filled: for the full house places
        // 0 to 2 take rank1, 3 and 4 take rank2.
        if (pairTargets(c)) cur = p.m.count < firstGroup(c) ? rank1 : rank2;
        int at = 0;
        for (int i = 1; i <= p.rest.count && !at; ++i)
            if (fits(p.rest.cards[i])) at = i;
        if (at) {
            add(p.m, p.rest.cards[at]);
            removeAt(p.rest, at);
        } else if (rem > 0) {
            int from = 0;
            for (int i = 1; i <= u.count && !from; ++i)
                if (fits(u.cards[i])) from = i;
            if (!from) return false;
            // the card stays unseen: a later place of the target may take it again
            add(p.m, u.cards[from]);
            add(p.needed, u.cards[from]);
            --rem;
        } else {
            return false;
        }
        // A straight walks down one rank per place. From five it runs 5, 4, 3, 2 and the low ace;
        // from four the place after the ace has no rank, so the build fails.
        if (straightCategory(c)) {
            if (cur == kLowAce)
                cur = kNoRank;
            else if (cur == kTwo) {
                if (c == 10) return false;
                cur = kLowAce;
            } else {
                cur = CardValueIndex(std::int8_t(cur));
            }
        }
    }
    // Category 10 also gets starting ranks below the ace; they are turned down here or on reaching
    // the two.
    if (c == 10 && countValue(p.m, kAce) == 0) return false;
    return true;
}

// Must see u before category takes the needed card out, since both the matching cards and the deck
// size are counted in it.
float TCount::drawChance(const TPattern& p, const THand& u, int d, int c, float wt) const {
    const int k = p.needed.count;
    const float n = float(u.count);
    if (c == 1 || k == 0) return 1;
    switch (c) {
        case 2:
        case 4:
        case 8: return DrawAtLeastWeighted(float(countValue(u, p.m.cards[1].value)), n, d, k, wt);
        case 3:
        case 7: {
            const float g1 = float(countValue(u, p.needed.cards[1].value));
            if (k == 1) return DrawAtLeastWeighted(g1, n, d, 1, wt);
            if (k >= 3) return 0;
            if (p.needed.cards[1].value == p.needed.cards[2].value) return DrawAtLeastWeighted(g1, n, d, 2, wt);
            return DrawGroupsWeighted(g1, float(countValue(u, p.needed.cards[2].value)), n, d, wt);
        }
        case 5: {
            const float g = float(countValue(u, p.needed.cards[1].value));
            return k == 1 ? DrawGroupsWeighted(g, n, d, wt) : DrawAtLeastWeighted(g, n, d, k, wt);
        }
        case 6: {
            const float g = float(countSuit(u, p.needed.cards[1].suit));
            // No weight here, matching category, which sets wt to 1 for flushes.
            return k == 1 ? DrawGroups(g, n, d) : DrawAtLeast(g, n, d, k);
        }
        default:  // 9, 10
            return k == 1 ? DrawGroupsWeighted(1, n, d, wt) : DrawAtLeastWeighted(float(k), n, d, k, wt);
    }
}

// The share of the opponent's completions of this target that beat the own hand.
float TCount::compareShare(const TPattern& p, const THand& h5, const THand& u, int c, float d,
                           const THand& reference) const {
    const int k = p.needed.count;
    if (c == 6) {
        if (k == 0) return d;
        const TKarte first = p.needed.cards[1];
        int wins = compareHands(p.m, reference) == 1;
        // Starts at 1 for the pattern itself, which also keeps the division defined. Then each
        // other unseen card of the suit takes the first needed card's place, and the share that
        // wins scales d.
        int tries = 1;
        THand m = p.m;
        const int place = find(m, first);
        for (int i = 1; i <= u.count; ++i) {
            const TKarte card = u.cards[i];
            if (card.suit != first.suit || find(p.needed, card)) continue;
            m.cards[place] = card;
            wins += compareHands(m, reference) == 1;
            ++tries;
        }
        return d * float(wins) / float(tries);
    }
    if (kPatternCards[c] < 5) {
        bool shared = true;
        for (int i = 1; i <= p.m.count && shared; ++i) shared = find(reference, p.m.cards[i]) != 0;
        if (shared) {
            // the same pattern on both sides: the next card decides
            THand l = reference;
            // l keeps the own hand's cards outside the pattern; with 8 of 45 unseen cards above
            // the highest of them, d counts for 8/45.
            for (int i = 1; i <= p.m.count; ++i) remove(l, p.m.cards[i]);
            handsort(l);
            const std::int32_t bar = CardRank(l.cards[1]);
            int above = 0;
            for (int i = 1; i <= u.count; ++i) above += CardRank(u.cards[i]) > bar;
            return d * float(above) / float(u.count);
        }
    }
    return compareHands(h5, reference) == 1 ? d : 0;
}

// Walks the targets of category c and adds up their chances. u is changed for the caller: cards
// taken out here stay out for later targets and categories.
TCount::TCategoryResult TCount::category(THand& u, const THand& board, const THand& own, int nA, int nB,
                                         bool compare, bool withWin, int extra, int toCome, int c,
                                         const THand* reference) {
    TCategoryResult r;
    THand k = board;
    for (int i = 1; i <= own.count; ++i) add(k, own.cards[i]);
    handsort(k);
    // For an opponent extra is 2, the hidden hole cards, on top of the cards to come; for the own
    // hand it is 0.
    const int free = toCome + extra;
    int rank1 = kAce, rank2 = kKing, suit = 1;
    TPattern p;
    for (;;) {
        const bool possible = !suitTargets(c) || free + countSuit(k, suit) >= 5;
        if (possible && buildPattern(k, u, free, c, rank1, rank2, suit, p)) {
            THand h5 = p.m;
            // Side cards come from the front of the sorted rest, then from the deck by position,
            // until the hand has five.
            while (h5.count < 5) {
                if (p.rest.count > 0) {
                    add(h5, p.rest.cards[1]);
                    removeAt(p.rest, 1);
                } else {
                    add(h5, u.cards[h5.count]);
                }
            }
            const float wt = weighted_ && c != 6 ? OpponentCardWeight(s_, p.needed, extra == 2) : 1.0f;
            float d = drawChance(p, u, free, c, wt);
            // A target waiting for one card uses that card up, so that later targets cannot take
            // it again; its drawing chance is already formed above.
            if (p.needed.count == 1) remove(u, p.needed.cards[1]);
            // Keeps the sum from passing 1, as targets can overlap and their chances are simply
            // added.
            if (r.r0 + d >= 1) d = 1 - r.r0;
            if (!compare)
                r.r0 += d;
            else
                r.r0 += compareShare(p, h5, u, c, d, *reference);
            // the opponents of a target that cannot come add nothing
            if (withWin && (weighted_ ? d > kNoDrawChance : d != 0)) {
                // The opponents share the drawn cards, so these join the board. At most toCome are
                // needed when extra is 0, so the board stays within five.
                THand b2 = board;
                for (int i = 1; i <= p.needed.count; ++i) add(b2, p.needed.cards[i]);
                THand u2 = u;
                for (int i = 1; i <= p.m.count; ++i) remove(u2, p.m.cards[i]);
                // Rated by the pattern, which may rank above c: a straight that happens to be of
                // one suit is a 9, and then only categories 9 and 10 are searched for rivals.
                const int h = categoryOf(p.m);
                float pA = 0, pB = 0;
                opponents(nA, nB, u2, b2, h5, h, pA, pB);
                r.rA += d * pA;
                r.rB += d * pB;
            }
        }
        // the next target
        if (pairTargets(c)) {
            if (rank1 == kThree && rank2 == kTwo) break;
            if (rank2 == kTwo) {
                rank1 = CardValueIndex(std::int8_t(rank1));
                // Two pairs run from (ace, king) and (ace, queen) down to (three, two), rank2
                // starting below rank1 so that no pair comes twice. The full house restarts rank2
                // at the ace and skips rank1, because it matters which rank is the triple.
                rank2 = c == 7 ? int(kAce) : int(CardValueIndex(std::int8_t(rank1)));
            } else {
                rank2 = CardValueIndex(std::int8_t(rank2));
                if (rank2 == rank1) rank2 = CardValueIndex(std::int8_t(rank2));
            }
        } else if (c == 6) {
            if (++suit > 4) break;
        } else {
            if (suitTargets(c) && ++suit <= 4) continue;
            suit = 1;
            if (rank1 == kTwo) break;
            rank1 = CardValueIndex(std::int8_t(rank1));
        }
    }
    return r;
}

// Treats the n opponents as independent: x = 0.1 and n = 3 give 1 - 0.729 = 0.271. An n of 1 or
// less returns x.
float combined(float x, int n) { return n > 1 ? 1 - std::pow(1 - x, float(n)) : x; }

// Only categories from h up can beat h5, and h itself goes through the comparison. work lets the
// categories share used-up cards without touching the caller's deck.
void TCount::opponents(int nA, int nB, const THand& u, const THand& board, const THand& h5, int h, float& pA,
                       float& pB) {
    THand work = u;
    const THand none{};
    pA = pB = 1;
    float vA = 1, vB = 1;
    for (int c = 10; c >= h; --c) {
        // withWin is false, which ends the recursion between category and opponents.
        const float x = category(work, board, none, 1, 1, c == h, false, 2, 5 - board.count, c, &h5).r0;
        const float xA = combined(x, nA), xB = combined(x, nB);
        // vA is the chance that no higher category has come: an xA of 0.1 and then 0.2 takes it
        // from 1 to 0.9 to 0.72.
        pA -= xA * vA;
        vA -= vA * xA;
        pB -= xB * vB;
        vB -= vB * xB;
    }
}

// Builds the unseen deck once and lets the categories use it up together. They must run from the
// highest down, since w is the chance that nothing higher came and weighs each category's result.
void TCount::run(int nA, int nB, float& winA, float& winB, bool sliced) {
    TFrameSlicer slicer;
    if (sliced) slicer.start();
    THand u{};
    FillPokerDeck(u);
    for (int i = 1; i <= s_.board.count; ++i) remove(u, s_.board.cards[i]);
    for (int i = 1; i <= s_.own.count; ++i) remove(u, s_.own.cards[i]);
    const int toCome = 5 - s_.board.count;
    float w = 1;
    winA = winB = 0;
    for (int c = 10; c >= 1; --c) {
        // once nothing is left to win, the later categories add nothing
        if (w > 0) {
            const TCategoryResult r = category(u, s_.board, s_.own, nA, nB, false, true, 0, toCome, c, nullptr);
            winA += r.rA * w;
            winB += r.rB * w;
            w -= w * r.r0;
        }
        if (sliced) slicer.afterStep();
    }
    if (sliced) slicer.finish();
}

// What the count reads of the game state, taken once at its start.
TCountSituation situationOf(int seat) {
    TCountSituation s;
    auto cards = [](int stack, THand& h) {
        const TSpieler& sp = spieler[stack];
        h.count = 0;
        for (int i = 1; i <= sp.count && h.count < kHandCap; ++i) {
            TKarte k = sp.cards[i].card;
            k.identity = std::uint16_t(i);
            add(h, k);
        }
    };
    cards(kBoardStack, s.board);
    cards(seat, s.own);
    const TGameStateData& g = gs();
    // Whole division: StepCounter 3 gives 2, 5 gives 3 and 7 gives 4.
    s.street = g.StepCounter / 2 + 1;
    s.strong = PlayerStrength(seat) == 3;
    const int sb = g.rules.SmallBlindSeat, bb = g.rules.BigBlindSeat;
    s.smallBlindIn = sb >= 1 && sb <= 8 && sb != seat && SeatInHand(sb);
    s.bigBlindIn = bb >= 1 && bb <= 8 && bb != seat && SeatInHand(bb);
    if (pokc)
        for (int street = 2; street <= 4; ++street)
            for (int v = 1; v <= 13; ++v) s.weights[street][v] = pokc->weights[street][v];
    return s;
}

}  // namespace

// Sums the chances of exactly j hits for j from k to d. Each product takes the hits first; choose
// supplies the other orders. With g = 2, n = 47, d = 2, k = 1 and wt = 1 one hit gives 0.0833 and
// two give 0.0009, together 0.0842.
float DrawAtLeastWeighted(float g, float n, int d, int k, float wt) {
    if (d < k) return 0;
    float sum = 0;
    for (int j = k; j <= d; ++j) {
        float p = 1;
        int i = 0;
        for (int s = 0; s < d; ++s) {
            const float left = n - float(s);
            const float good = marked(g, s, wt) - float(i);
            if (s < j) {
                p *= good / left;
                ++i;
            } else {
                p *= (left - good) / left;
            }
        }
        sum += choose(d, j) * p;
    }
    return sum;
}

float DrawAtLeast(float g, float n, int d, int k) { return DrawAtLeastWeighted(g, n, d, k, 1.0f); }

// At least one hit, found as 1 minus all misses: 9 of 47 in two unweighted draws give 1 - 38/47 *
// 37/46, about 0.35.
float DrawGroupsWeighted(float a, float n, int d, float wt) {
    if (d <= 0) return 0;
    if (d == 1) return a * wt / n;
    float none = 1;
    for (int s = 0; s < d; ++s) none *= (n - float(s) - marked(a, s, wt)) / (n - float(s));
    return 1 - none;
}

float DrawGroups(float a, float n, int d) { return DrawGroupsWeighted(a, n, d, 1.0f); }

// Serves two needed cards of different groups and divides by n - 1, so n must exceed 1. Beyond two
// draws the result is the mean of q and the product of two at-least-one chances, the second from a
// deck one card smaller.
float DrawGroupsWeighted(float a, float e, float n, int d, float wt) {
    if (d <= 0) return 0;
    if (d == 1) return a * wt / n;
    const float q = (a * wt / n) * (wt * e / (n - 1));
    if (d == 2) return q;
    return (q + DrawGroupsWeighted(a, n, d, wt) * DrawGroupsWeighted(e, n - 1, d - 1, wt)) / 2;
}

float DrawGroups(float a, float e, float n, int d) { return DrawGroupsWeighted(a, e, n, d, 1.0f); }

// Answers the neutral 1 unless a strong seat weighs an opponent's cards on streets 2 to 4.
// Otherwise only the part f of the average weight applies: an average of 1.5 with both blinds in
// gives 1.5 * 0.54 + 0.46 = 1.27.
float OpponentCardWeight(const TCountSituation& s, const THand& needed, bool opponentModel) {
    if (!opponentModel || !s.strong || s.street < 2 || s.street > 4 || needed.count == 0) return 1.0f;
    float a = 0;
    for (int i = 1; i <= needed.count; ++i) {
        const int v = needed.cards[i].value;
        a += v >= 1 && v <= 13 ? s.weights[s.street][v] : 1.0f;
    }
    a /= float(needed.count);
    float f = 1;
    if (s.smallBlindIn) f -= kSmallBlindShare;
    if (s.bigBlindIn) f -= kBigBlindShare;
    return a * f + (1 - f);
}

float CountChance2(const TCountSituation& s, int n) {
    // Without a board the table answers, so own must hold two cards. Later the count runs
    // unweighted and in one go.
    if (s.board.count == 0) return float(PreflopStrength(s.own.cards[1], s.own.cards[2], n));
    TCount count(s, false);
    float a = 0, b = 0;
    count.run(n, n, a, b, false);
    return a;
}

// Both chances come from a single weighted pass, sliced because it is long; a separate run for
// each opponent count would repeat the own hand's work.
void CountChance3(const TCountSituation& s, int nA, int nB, TWinChance2& out) {
    if (s.board.count == 0) {
        out.a = float(PreflopStrength(s.own.cards[1], s.own.cards[2], nA));
        out.b = float(PreflopStrength(s.own.cards[1], s.own.cards[2], nB));
        return;
    }
    TCount count(s, true);
    count.run(nA, nB, out.a, out.b, true);
}

// reference must be set when compare is true. u loses cards as in a full count, so a caller who
// still needs it must pass a copy.
TCategoryChance CategoryChance(THand& u, const THand& board, const THand& own, int n, bool compare, bool withWin,
                               int extra, int toCome, int c, const THand* reference) {
    const TCountSituation plain;
    TCount count(plain, false);
    const auto r = count.category(u, board, own, n, n, compare, withWin, extra, toCome, c, reference);
    return {r.r0, r.rA};
}

// Both counts get the same n, so pB equals pA and is dropped; u stays as it was.
float NoBetterOpponent(int n, const THand& u, const THand& board, const THand& h5, int h) {
    const TCountSituation plain;
    TCount count(plain, false);
    float pA = 0, pB = 0;
    count.opponents(n, n, u, board, h5, h, pA, pB);
    return pA;
}

// The temporary situation lives until the call returns, which covers the reference held by TCount.
float GETWKT2(int seat, int n) { return CountChance2(situationOf(seat), n); }

void GETWKT3(int seat, int nA, int nB, TWinChance2& out) { CountChance3(situationOf(seat), nA, nB, out); }

}  // namespace hlc
