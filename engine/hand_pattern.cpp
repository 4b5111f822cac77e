// The pattern search that defines a hand result: categories tried from the Royal Flush
// down, each one's run of cards searched in the sorted list.
#include "engine/hand_eval.h"

namespace hlc {

// Finds the best hand by trying category patterns from strongest to weakest against a sorted card
// list. HandPattern describes a category, MatchHandPattern collects cards that satisfy it through
// fits, and EvaluateHandByPattern turns the first match into ranks and kickers. The order matters,
// because a weaker pattern also matches stronger hands: a pair is found inside three of a kind.
// Card lists count from 1.
int HandCategoryToInt(THandCategory c) {
    const int n = static_cast<int>(c);
    return n >= 1 && n <= 10 ? n : 0;
}

THandCategory HandCategoryFromInt(int n) {
    return n >= 1 && n <= 10 ? static_cast<THandCategory>(n) : THandCategory::None;
}

// None yields size 0 and no conditions. HighCard asks for one card of any kind, so it matches
// every list that is not empty.
THandPattern HandPattern(THandCategory c) {
    THandPattern p;
    p.category = c;
    switch (c) {
        case THandCategory::RoyalFlush:
            p.size = 5, p.consecutive = true, p.sameSuit = true, p.aceFirst = true;
            break;
        case THandCategory::StraightFlush:
            p.size = 5, p.consecutive = true, p.sameSuit = true;
            break;
        case THandCategory::FourOfAKind:
            p.size = 4, p.sameValue = true;
            break;
        case THandCategory::FullHouse:
            // sameValue holds inside each group only; the second group starts afresh with any
            // value.
            p.size = 5, p.twoGroups = true, p.firstGroup = 3, p.secondGroup = 2, p.sameValue = true;
            break;
        case THandCategory::Flush:
            p.size = 5, p.sameSuit = true;
            break;
        case THandCategory::Straight:
            p.size = 5, p.consecutive = true;
            break;
        case THandCategory::ThreeOfAKind:
            p.size = 3, p.sameValue = true;
            break;
        case THandCategory::TwoPairs:
            p.size = 4, p.twoGroups = true, p.firstGroup = 2, p.secondGroup = 2, p.sameValue = true;
            break;
        case THandCategory::Pair:
            p.size = 2, p.sameValue = true;
            break;
        case THandCategory::HighCard:
            p.size = 1;
            break;
        case THandCategory::None:
            break;
    }
    return p;
}

namespace {

bool fits(const THandPattern& p, const THand& m, TKarte c) {
    // The first card of a group has no predecessor to compare with, so only the ace requirement
    // can reject it.
    if (m.count == 0 || (p.twoGroups && m.count == p.firstGroup)) return !(p.aceFirst && c.value != kAce);
    const TKarte prev = m.cards[m.count];
    // CardValueIndex steps from the two to the ace, so the wheel runs 5-4-3-2-A
    if (p.consecutive && c.value != CardValueIndex(prev.value)) return false;
    if (p.sameValue && c.value != prev.value) return false;
    if (p.sameSuit && c.suit != prev.suit) return false;
    return true;
}

// The flush belongs here because, as with straights, all five matched cards decide and no kicker
// comes from the rest.
bool isStraightKind(THandCategory c) {
    return c == THandCategory::Straight || c == THandCategory::Flush ||
           c == THandCategory::StraightFlush || c == THandCategory::RoyalFlush;
}

}  // namespace

bool MatchHandPattern(const THandPattern& p, const THand& sorted, THand& matched, THand& rest) {
    THand& w = rest;
    THand& m = matched;
    w = sorted;
    // The copy a failed pass restores from; it needs the same reordering as w, or nextStart would
    // point at the wrong card.
    THand w2 = sorted;
    if (p.category == THandCategory::Straight || p.category == THandCategory::StraightFlush) {
        handacelow(w);
        handacelow(w2);
    }
    if (p.category == THandCategory::Flush) {
        handsortsuit(w);
        handsortsuit(w2);
    }
    m = THand{};
    THand g{};
    if (w.count <= 0) return false;

    bool found = false;
    bool secondPhase = false;
    int i = 1;
    int start = 1;
    int nextStart = 0;
    do {
        const TKarte c = w.cards[i];
        if (fits(p, m, c)) {
            handaddk(m, c);
            // The following card moves into place i, so i is not advanced.
            handdeli(w, i);
        } else {
            if (nextStart == 0) {
                // c's position in the list a failed pass restores
                nextStart = m.count + i - g.count;
                if (nextStart == 0) nextStart = 1;
            }
            if (i < w.count) {
                ++i;
            } else {
                i = nextStart;
                // Forces progress, since restarting at the same card would repeat the failed pass
                // forever.
                if (i == start) ++i;
                start = i;
                nextStart = 0;
                w = w2;
                m = g;
            }
        }
        if (m.count == p.size) found = true;
        if (p.twoGroups && !secondPhase && m.count == p.firstGroup) {
            // the first group is kept; a failed pass now restores only the second
            secondPhase = true;
            nextStart = 0;
            i = 1;
            start = 1;
            g = m;
            w2 = w;
        }
    } while (!found && i <= w.count && w.count > 0);
    return found;
}

// Sorts its own copy, so the caller's order does not matter. For K-K-Q, n = 1 gives the king's
// rank, n = 2 the queen's and n = 3 gives 0.
std::int32_t DecidingRank(const THand& h, int n) {
    THand s = h;
    handsort(s);
    int distinct = 0;
    for (int i = 1; i <= s.count; ++i) {
        if (i == 1 || s.cards[i].value != s.cards[i - 1].value) ++distinct;
        if (distinct == n) return CardRank(s.cards[i]);
    }
    return 0;
}

THandResult EvaluateHandByPattern(const THand& h, bool fill, bool tutorial) {
    THandResult r;
    THand sorted = h;
    handsort(sorted);
    if (sorted.count <= 0) return r;

    THand m{};
    THand rest{};
    THandPattern p;
    for (int n = 10; n >= 1; --n) {
        p = HandPattern(HandCategoryFromInt(n));
        // A list with cards matches at n = 1 at the latest, so p, m and rest describe a real match
        // after the loop.
        if (MatchHandPattern(p, sorted, m, rest)) break;
    }
    r.category = p.category;
    r.categoryNumber = HandCategoryToInt(p.category);
    r.rank1 = DecidingRank(m, 1);
    r.rank2 = DecidingRank(m, 2);
    if (isStraightKind(p.category)) {
        // Kickers follow the collected order. The wheel, collected as 5-4-3-2-A, has the ace and
        // five as ranks 1 and 2 and 3-2-A as kickers.
        for (int j = 1; j <= 3; ++j) r.kickers[j] = CardRank(m.cards[j + 2]);
    } else {
        // DecidingRank orders by value, not group size: 2-2-2-A-A would give the ace as rank 1.
        // Counting equal cards puts the three's rank first and the pair's second.
        if (p.category == THandCategory::FullHouse) {
            bool haveThree = false;
            bool haveTwo = false;
            for (int i = 1; i <= m.count; ++i) {
                const int same = handcountw2(m, m.cards[i].value);
                if (same == 3 && !haveThree) r.rank1 = CardRank(m.cards[i]), haveThree = true;
                if (same == 2 && !haveTwo) r.rank2 = CardRank(m.cards[i]), haveTwo = true;
            }
        }
        // Pattern and kickers together make five: a pair gets three kickers, four of a kind one, a
        // full house none.
        for (int j = 1; p.size + j <= 5; ++j) r.kickers[j] = DecidingRank(rest, j);
    }
    if (fill) {
        r.bestHand = m;
        // a list of fewer than five cards has no more to give
        if (!tutorial)
            while (r.bestHand.count < 5 && rest.count > 0) handaddk(r.bestHand, handdeli(rest, 1));
    }
    return r;
}

}  // namespace hlc
