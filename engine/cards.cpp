// Card codes, ranks, comparison and the list routines on hands, stacks and table stacks.
#include "engine/cards.h"

#include <utility>

#include "engine/engine_host.h"
#include "engine/game_state.h"
#include "platform/cp1252.h"
#include "platform/random.h"
#include "engine/card_stacks.h"

namespace hlc {

namespace {

// Poker rank of each value code 1..14 (seven .. joker).
constexpr std::int32_t kRankOfValue[14] = {14, 15, 16, 18, 19, 20, 17, 21, 9, 10, 11, 12, 13, 22};

// Every suit gets the same ranks, so comparisons never depend on suit. The table is needed because
// value codes do not follow poker order: code 7 has rank 17, below code 4 with rank 18.
TArray1<TArray1<std::int32_t, 14>, 4> filledRankTable() {
    TArray1<TArray1<std::int32_t, 14>, 4> t{};
    for (int s = 1; s <= 4; ++s)
        for (int v = 1; v <= 14; ++v) t[s][v] = kRankOfValue[v - 1];
    return t;
}

const char kRangeMessage[] = "ACHTUNG! handaddk: Fehler bei Bereichsüberprüfung";

// Zero in either field means an empty card, which must not reach RankTable because its indexes
// start at 1.
bool validCard(TKarte k) { return k.value > 0 && k.suit > 0; }

// The card belongs to the suit; suit 6 asks for the trumps.
bool inSuit(TKarte k, int suit) { return suit == kTrumpSuit ? istrumpfdk(k) : (k.suit == suit && !istrumpfdk(k)); }

// What hands and stacks do alike: a THand or a TStapel, its cards at 1..count.

template <typename List>
void addCard(List& l, TKarte k) {
    // A full list stays unchanged and the card is dropped after the message.
    if (l.count >= static_cast<int>(l.cards.size())) {
        ShowMessage(W(kRangeMessage));
        return;
    }
    ++l.count;
    l.cards[l.count] = k;
}

template <typename List>
TKarte deleteAt(List& l, int i) {
    TKarte k = l.cards[i];
    // Deleting position 2 of 4 moves 3 to 2 and 4 to 3. Slot 4 keeps its old card, but the lowered
    // count puts it outside the list.
    for (int j = i; j < l.count; ++j) l.cards[j] = l.cards[j + 1];
    if (i <= l.count) --l.count;
    return k;
}

template <typename List>
void initList(List& l) {
    l.count = 0;
    // Slots above 10 keep old cards; it is the count of 0 that makes them unused.
    for (int i = 1; i <= 10; ++i) l.cards[i].value = l.cards[i].suit = 0;
}

// The target initialised, then the source's tag, count and cards.
template <typename From, typename To>
void copyList(const From& from, To& to) {
    // Only tag, count and cards are written, so a target stack keeps its meld data.
    initList(to);
    to.tag = from.tag;
    to.count = from.count;
    for (int i = 1; i <= from.count; ++i) to.cards[i] = from.cards[i];
}

// The last position of the card by value and suit, 0 when there is none.
template <typename List>
int lastSameCard(const List& l, TKarte k) {
    for (int i = l.count; i >= 1; --i)
        if (l.cards[i].sameCard(k)) return i;
    return 0;
}

// The last position of exactly the card (its identity too), else by value and suit.
template <typename List>
int findCard(const List& l, TKarte k) {
    for (int i = l.count; i >= 1; --i)
        if (l.cards[i] == k) return i;
    return lastSameCard(l, k);
}

// Bubble sort: exchange (j, j+1) when "j+1 ranks above j" differs from the flag; a count
// of 0 sorts the whole list.
template <typename List>
void sortList(List& l, int start, int count, bool ascending) {
    // Otherwise count is the length of the range, not its end: start 3 with count 4 sorts
    // positions 3 to 6, and the last pair compared is 5 and 6.
    if (count == 0) {
        start = 1;
        count = l.count;
    }
    // The number of passes is fixed because an ascending sort also exchanges equal ranks;
    // repeating until nothing moves would never end. Equal cards may therefore change order when
    // ascending, but keep it when descending.
    for (int pass = 0; pass < count; ++pass)
        for (int j = start; j <= start + count - 2; ++j)
            if (gtool.mehrwertn(l.cards[j + 1], l.cards[j]) != ascending) swapcard(l.cards[j], l.cards[j + 1]);
}

}  // namespace

TArray1<TArray1<std::int32_t, 14>, 4> RankTable = filledRankTable();
TGTool gtool;

void InitRankTable() { RankTable = filledRankTable(); }

std::int32_t CardRank(TKarte k) { return RankTable[k.suit][k.value]; }

// The suit is lost in a rank, so the result has suit 1: rank 18 gives value code 4 of suit 1. The
// joker's rank 22 is not searched for and, like an unknown rank, gives the empty card.
TKarte RankToCard(std::int32_t rank) {
    for (int s = 1; s <= 4; ++s)
        for (int v = 1; v <= 13; ++v)
            if (RankTable[s][v] == rank) return makecard(v, 1);
    return TKarte{};
}

// Gives the next lower value in poker order, which subtracting 1 from the code would not. The two
// is followed by the ace, so the steps form a circle of 13; other values give kNoValue.
std::int8_t CardValueIndex(std::int8_t value) {
    switch (value) {
        case kAce: return kKing;
        case kKing: return kQueen;
        case kQueen: return kJack;
        case kJack: return kTen;
        case kTen: return kNine;
        case kNine: return kEight;
        case kEight: return kSeven;
        case kSeven: return kSix;
        case kSix: return kFive;
        case kFive: return kFour;
        case kFour: return kThree;
        case kThree: return kTwo;
        case kTwo: return kAce;
        default: return kNoValue;
    }
}

// The comparison is strict: equal ranks give false both ways round. An empty card also gives
// false, after a message.
bool TGTool::mehrwertn(TKarte a, TKarte b) const {
    if (!validCard(a) || !validCard(b)) {
        ShowMessage("ACHTUNG! gtool.mehrwertn: Bereichsfehler beim vergleichen von Kartenwerten");
        return false;
    }
    return CardRank(a) > CardRank(b);
}

bool TGTool::mehrwert(const TKartenObjekt& a, const TKartenObjekt& b) const {
    TKarte ka = makecard(a.card.value, a.card.suit);
    TKarte kb = makecard(b.card.value, b.card.suit);
    if (!validCard(ka) || !validCard(kb)) {
        ShowMessage("ACHTUNG! gtool.mehrwert: Bereichsfehler beim vergleichen von Kartenwerten");
        return false;
    }
    return CardRank(ka) > CardRank(kb);
}

TKarte makecard(int value, int suit) {
    return TKarte{static_cast<std::int8_t>(value), static_cast<std::int8_t>(suit), 0};
}

void swapcard(TKarte& a, TKarte& b) { std::swap(a, b); }

// No card is a trump here, so counting or keeping kTrumpSuit finds nothing and the other suits go
// by the card's suit alone.
bool istrumpf(TKarte) { return false; }
bool istrumpfdk(TKarte k) { return istrumpf(k); }

// ---- hands

void handaddk(THand& h, TKarte k) { addCard(h, k); }

TKarte handdeli(THand& h, int i) { return deleteAt(h, i); }

void handdelk(THand& h, TKarte k) {
    for (int i = 1; i <= h.count; ++i)
        if (h.cards[i].sameCard(k)) {
            // Only the first match goes; a second copy of the card stays in the hand.
            handdeli(h, i);
            return;
        }
}

void handclear(THand& h) { h.count = 0; }

void handinit(THand& h) { initList(h); }

void handaddhand(THand& h, const THand& other) {
    for (int i = 1; i <= other.count; ++i) handaddk(h, other.cards[i]);
}

void handappend(THand& h, const THand& other) {
    // The count rises only after the loop because the target slots are reckoned from the old one:
    // 3 cards added to 2 fill slots 3 to 5.
    for (int i = 1; i <= other.count; ++i) h.cards[h.count + i] = other.cards[i];
    h.count = static_cast<std::int16_t>(h.count + other.count);
}

void handkeepf(THand& h, int suit) {
    // Starting from a copy keeps the hand's other fields, and the cards that stay keep their
    // order.
    THand kept = h;
    kept.count = 0;
    for (int i = 1; i <= h.count; ++i) {
        TKarte k = h.cards[i];
        if (inSuit(k, suit)) kept.cards[++kept.count] = k;
    }
    h = kept;
}

int handfindk(const THand& h, TKarte k) { return findCard(h, k); }

int handcountf2(const THand& h, int suit) {
    int n = 0;
    for (int i = 1; i <= h.count; ++i)
        if (inSuit(h.cards[i], suit)) ++n;
    return n;
}
int handcountf(THand h, int suit) { return handcountf2(h, suit); }

int handcountw2(const THand& h, int value) {
    int n = 0;
    for (int i = 1; i <= h.count; ++i)
        if (h.cards[i].value == value) ++n;
    return n;
}
int handcountw(THand h, int value) { return handcountw2(h, value); }

bool handhask(const THand& h, TKarte k) {
    for (int i = 1; i <= h.count; ++i)
        if (h.cards[i].sameCard(k)) return true;
    return false;
}

bool handhasw(const THand& h, int value) { return handcountw2(h, value) > 0; }

void handsort(THand& h, int start, int count, bool ascending) { sortList(h, start, count, ascending); }

// Moves leading aces to the end when two to five are all present, so A A 5 4 3 2 becomes 5 4 3 2 A
// A in two rotations. Only position 1 is tested, so the hand must already be sorted with high
// cards first.
void handacelow(THand& h) {
    // At most as many rotations as there are aces, so a hand of aces cannot loop.
    for (int guard = h.count; guard > 0; --guard) {
        if (h.count < 1 || h.cards[1].value != kAce) return;
        if (!(handhasw(h, kTwo) && handhasw(h, kThree) && handhasw(h, kFour) && handhasw(h, kFive)))
            return;
        TKarte ace = h.cards[1];
        for (int j = 1; j < h.count; ++j) h.cards[j] = h.cards[j + 1];
        h.cards[h.count] = ace;
    }
}

// Only a strictly smaller suit moves forward, so cards of one suit keep their order. Sorting by
// rank first therefore leaves each suit ordered by rank.
void handsortsuit(THand& h) {
    for (int pass = 0; pass < h.count; ++pass)
        for (int j = 1; j < h.count; ++j)
            if (h.cards[j + 1].suit < h.cards[j].suit) swapcard(h.cards[j], h.cards[j + 1]);
}

// ---- stacks

void stackaddk(TStapel& s, TKarte k) { addCard(s, k); }

TKarte stackdeli(TStapel& s, int i) { return deleteAt(s, i); }

void stackinit(TStapel& s) { initList(s); }

void stackclear(TStapel& s) {
    s.count = 0;
    // In Canasta the meld data outlives the clearing of the cards.
    if (cg->GameKind == kGameCanasta) return;
    for (auto& b : s.meldBytes) b = 0;
    for (auto& row : s.meldTable)
        for (auto& b : row) b = 0;
}

void stacktohand(const TStapel& s, THand& h) { copyList(s, h); }

void handtostack(const THand& h, TStapel& s) { copyList(h, s); }

// Numbering by position lets exact comparison tell two equal cards apart.
void stacknumber(TStapel& s) {
    for (int i = 1; i <= s.count; ++i) s.cards[i].identity = static_cast<std::uint16_t>(i);
}

void stackaddstack(TStapel& s, const TStapel& other) {
    int n = other.count;  // the same stack may be appended to itself
    for (int i = 1; i <= n; ++i) stackaddk(s, other.cards[i]);
}

int stackfindw(const TStapel& s, int value) {
    for (int i = s.count; i >= 1; --i)
        if (s.cards[i].value == value) return i;
    return 0;
}

int stackfindk(const TStapel& s, TKarte k) { return findCard(s, k); }

int stackfindwf(const TStapel& s, TKarte k) { return lastSameCard(s, k); }

// Identity counts here, unlike in handhask. stackfindk may still return a position when this is
// false, because it falls back to value and suit.
bool stackhask(const TStapel& s, TKarte k) {
    for (int i = 1; i <= s.count; ++i)
        if (s.cards[i] == k) return true;
    return false;
}

void stacksort(TStapel& s, int start, int count, bool ascending) { sortList(s, start, count, ascending); }

TKarte stackrandk(TStapel& s) {
    // The empty card tells the caller that nothing was drawn, and nothing is removed.
    if (s.count <= 0) return TKarte{};
    return stackdeli(s, RandomInt(s.count) + 1);
}

void stackshuffle(TStapel& s) {
    // Fisher-Yates: every order equally likely.
    for (int i = s.count; i >= 2; --i) swapcard(s.cards[i], s.cards[RandomInt(i) + 1]);
}

std::string prozent(std::int64_t a, std::int64_t b, int digits) {
    std::int64_t q = b > 0 ? (a * 100) / b : 0;
    // The digits come from the integer remainder, so the result is cut off, not rounded: 2 of 3
    // with one digit gives 66.6%.
    std::int64_t rest = a * 100 - b * q;
    for (int i = 0; i < digits; ++i) rest *= 10;
    std::int64_t f = b > 0 ? rest / b : 0;
    std::string frac = std::to_string(f);
    std::size_t width = digits > 0 ? static_cast<std::size_t>(digits) : 1;
    // Leading zeros are restored here: 1 of 99 with two digits leaves f = 1, which must read
    // 1.01%, not 1.1%. With digits 0 one zero is still shown.
    if (frac.size() < width) frac.insert(0, width - frac.size(), '0');
    return std::to_string(q) + "." + frac + "%";
}

// ---- table stacks

void spielerpack(TSpieler& sp) {
    for (int i = 1; i <= sp.count; ++i) {
        sp.packed.cards[i] = sp.cards[i].card;
        // The identity records the position before any shuffle, and only in the packed copy until
        // spielerunpack writes it back.
        sp.packed.cards[i].identity = static_cast<std::uint16_t>(i);
    }
    sp.packed.count = static_cast<std::int16_t>(sp.count);
    sp.packedSeat = sp.number;
}

void spielerunpack(TSpieler& sp) {
    // Only the cards return to the records; poses, tags and flights stay with their positions.
    for (int i = 1; i <= sp.packed.count; ++i) sp.cards[i].card = sp.packed.cards[i];
    sp.count = sp.packed.count;
}

void spielershuffle(TSpieler& sp) {
    // Packing must come first, since the shuffle works on the packed copy and unpacking overwrites
    // the records from it.
    spielerpack(sp);
    stackshuffle(sp.packed);
    spielerunpack(sp);
}

namespace {
// Pose and flight belong to the place on the table, so only the card and its tag change places.
void swapRecordCards(TKartenObjekt& a, TKartenObjekt& b) {
    std::swap(a.card, b.card);
    std::swap(a.pose.identityTag, b.pose.identityTag);
}
}  // namespace

void spielersort(TSpieler& sp, int start, int count, bool ascending) {
    if (count == 0) {
        start = 1;
        count = sp.count;
    }
    for (int pass = 0; pass < count; ++pass)
        for (int j = start; j <= start + count - 2; ++j)
            if (gtool.mehrwert(sp.cards[j + 1], sp.cards[j]) != ascending)
                swapRecordCards(sp.cards[j], sp.cards[j + 1]);
}

// Expects a stack sorted from high to low and puts the card behind its equals: rank 18 into 21,
// 18, 18, 14 gives position 4. An empty stack gives 1.
int spielerinspos(const TSpieler& sp, TKarte k) {
    for (int i = 1; i <= sp.count; ++i)
        if (gtool.mehrwertn(k, sp.cards[i].card)) return i;
    return sp.count + 1;
}

void spielerinsk(TSpieler& sp, const TKartenObjekt& rec, bool front) {
    if (sp.count >= kStackCap) {
        ShowMessage(W(kRangeMessage));
        return;
    }
    int at = sp.count + 1;
    if (front) {
        // Running from the top down keeps each card from being overwritten before it has moved up.
        for (int i = sp.count; i >= 1; --i) {
            sp.cards[i + 1].card = sp.cards[i].card;
            sp.cards[i + 1].pose.identityTag = sp.cards[i].pose.identityTag;
        }
        at = 1;
    }
    sp.cards[at].card = rec.card;
    sp.cards[at].pose.identityTag = rec.pose.identityTag;
    ++sp.count;
}

int spielerfindk(const TKartenObjekt& rec, const TSpieler& sp) {
    for (int i = 1; i <= sp.count; ++i) {
        const TKartenObjekt& c = sp.cards[i];
        if (c.card.sameCard(rec.card) && c.pose.identityTag == rec.pose.identityTag) return i;
    }
    // Without a match the last position is returned, or 0 for an empty stack, so the result does
    // not prove that the card is there.
    return sp.count;
}

}  // namespace hlc
