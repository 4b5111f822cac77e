// The fast hand evaluation on rank bit masks, the comparison of hand results.
#include "engine/hand_eval.h"

#include <bit>

#include "engine/game_state.h"

namespace hlc {

namespace {

// Bit of a value code in a rank mask: 0 the two .. 12 the ace; -1 for no poker card.
constexpr std::int8_t kBitOfValue[16] = {-1, 5, 6, 7, 9, 10, 11, 8, 12, 0, 1, 2, 3, 4, -1, -1};
// The rank table gives the two 9 and each higher value one more.
constexpr std::int32_t kRankOfBit0 = 9;
constexpr std::int32_t kAceRank = 21;
constexpr std::int32_t kFiveRank = 12;
constexpr int kAceBit = 12;
constexpr int kFiveBit = 3;

inline std::int32_t rankOfBit(int b) { return b + kRankOfBit0; }

// Per 13-bit rank mask: nibbles 0..4 hold its five highest bits, highest first, as
// bit + 1 (0 = none); nibble 5 the top bit + 1 of a five-card run (the wheel gives
// the five), 0 when there is none.
constexpr std::uint32_t maskInfo(std::uint32_t m) {
    std::uint32_t info = 0;
    int n = 0;
    for (int b = 12; b >= 0 && n < 5; --b)
        if (m >> b & 1) info |= static_cast<std::uint32_t>(b + 1) << (4 * n++);
    const std::uint32_t x = (m << 1) | (m >> kAceBit);  // the ace once more below the two
    for (int b = 13; b >= 4; --b)  // b the top bit of the run in x
        if ((x >> (b - 4) & 0x1f) == 0x1f) return info | static_cast<std::uint32_t>(b) << 20;
    return info;
}

struct MaskTable {
    std::uint32_t info[1 << 13];
    constexpr MaskTable() : info() {
        for (std::uint32_t m = 0; m < (1u << 13); ++m) info[m] = maskInfo(m);
    }
};
constexpr MaskTable kMasks;

// A nibble's card rank, 0 for none.
inline std::int32_t nibbleRank(std::uint32_t nib) {
    return static_cast<std::int32_t>((nib + 8) & (0u - (nib != 0)));
}
inline std::uint32_t nibbleBit(std::uint32_t nib) { return (1u << nib) >> 1; }

template <class R>
void setCategory(R& r, THandCategory c) {
    r.category = c;
    r.categoryNumber = static_cast<int>(c);
}

// The run is collected from its top down, the wheel's ace last: rank 1 is the highest
// card of the run, rank 2 the second, the kickers the run's 3rd to 5th card.
template <class R>
void setRun(R& r, THandCategory c, int top) {
    setCategory(r, c);
    if (top == kFiveBit) {
        r.rank1 = kAceRank;
        r.rank2 = kFiveRank;
        r.kickers.items[0] = rankOfBit(1);
        r.kickers.items[1] = rankOfBit(0);
        r.kickers.items[2] = kAceRank;
        return;
    }
    r.rank1 = rankOfBit(top);
    r.rank2 = rankOfBit(top - 1);
    for (int j = 0; j < 3; ++j) r.kickers.items[j] = rankOfBit(top - 2 - j);
}

// The lane bit of a card by (value & 15) | (suit & 7) << 4; 0 for no poker card.
struct CardBitTable {
    std::uint64_t bit[128];
    constexpr CardBitTable() : bit() {
        for (int suit = 1; suit <= 4; ++suit)
            for (int v = 1; v <= 13; ++v)
                bit[v | suit << 4] = std::uint64_t{1} << (kBitOfValue[v] + 16 * (suit - 1));
    }
    constexpr std::uint64_t operator[](unsigned i) const { return bit[i]; }
};
constexpr CardBitTable kCardBits;

// What a hand without flush or run is made of, by which groups it holds (bits: four
// of a kind, three of a kind, a pair beside the three, a second pair, a pair): its
// category, the number of kickers, and where its two deciding values stand among the
// candidates (nibbles: 0 four of a kind, 1 three, 2 highest pair, 3 highest card,
// 4 pair beside the three, 5 second pair, 6 none).
struct Shape {
    THandCategory category;
    std::uint8_t kickers;
    std::uint8_t first;   // bit position of the nibble
    std::uint8_t second;
};

constexpr Shape shapeOf(unsigned index) {
    const bool four = index & 16, three = index & 8, beside = index & 4, secondPair = index & 2,
               pair = index & 1;
    if (four) return {THandCategory::FourOfAKind, 1, 0, 24};
    if (three && beside) return {THandCategory::FullHouse, 0, 4, 16};
    if (three) return {THandCategory::ThreeOfAKind, 2, 4, 24};
    if (secondPair) return {THandCategory::TwoPairs, 1, 8, 20};
    if (pair) return {THandCategory::Pair, 3, 8, 24};
    return {THandCategory::HighCard, 4, 12, 24};
}

struct ShapeTable {
    Shape shape[32];
    constexpr ShapeTable() : shape() {
        for (unsigned i = 0; i < 32; ++i) shape[i] = shapeOf(i);
    }
    constexpr const Shape& operator[](unsigned i) const { return shape[i]; }
};
constexpr ShapeTable kShapes;

// The comparison fields of a hand result, for comparing without the best hand.
struct HandValue {
    THandCategory category = THandCategory::None;
    std::int32_t categoryNumber = 0;
    std::int32_t rank1 = 0;
    std::int32_t rank2 = 0;
    struct {
        std::int32_t items[7];
    } kickers{};
};

// Up to seven distinct poker cards into a result whose fields are 0; false leaves the
// list to the pattern search.
template <class R>
bool evaluateMasks(const THand& h, R& r) {
    const int n = h.count;
    if (n < 0 || n > 7) return false;
    // Four 16-bit lanes of rank bits, one per suit. A card outside the poker deck sets
    // a bit of the code's high nibbles or finds no bit in the table; either way, as
    // with a doubled card, fewer bits than cards are set.
    std::uint64_t cards = 0;
    unsigned outside = 0;
    const TKarte* c = h.cards.begin();
    auto add = [&](int i) {
        const unsigned code =
            static_cast<std::uint8_t>(c[i].value) | static_cast<std::uint8_t>(c[i].suit) << 8;
        outside |= code;
        cards |= kCardBits[(code & 15) | (code >> 4 & 0x70)];
    };
    if (n == 7) {
        // the common case of hole cards and board, in one run
        add(0), add(1), add(2), add(3), add(4), add(5), add(6);
    } else {
        for (int i = 0; i < n; ++i) add(i);
    }
    outside &= 0xf8f0;
    if (n == 0) return true;
    // bits per lane, summed in place
    std::uint64_t count = cards - (cards >> 1 & 0x5555555555555555);
    count = (count & 0x3333333333333333) + (count >> 2 & 0x3333333333333333);
    count = (count + (count >> 4)) & 0x0f0f0f0f0f0f0f0f;
    count = (count + (count >> 8)) & 0x00ff00ff00ff00ff;
    if (outside || static_cast<int>(count * 0x0001000100010001 >> 48) != n) return false;

    const std::uint32_t s0 = static_cast<std::uint32_t>(cards & 0x1fff);
    const std::uint32_t s1 = static_cast<std::uint32_t>(cards >> 16 & 0x1fff);
    const std::uint32_t s2 = static_cast<std::uint32_t>(cards >> 32 & 0x1fff);
    const std::uint32_t s3 = static_cast<std::uint32_t>(cards >> 48 & 0x1fff);

    // A lane of 5 or more bits gets its bit 4 set by adding 11. Seven cards hold at most
    // one suit of five, and beside it neither four of a kind nor a full house.
    if (const std::uint64_t five = (count + 0x000b000b000b000b) & 0x0010001000100010) {
        const std::uint32_t flush =
            static_cast<std::uint32_t>(cards >> (std::countr_zero(five) - 4) & 0x1fff);
        const std::uint32_t info = kMasks.info[flush];
        if (const std::uint32_t run = info >> 20) {
            const int top = static_cast<int>(run) - 1;
            setRun(r, top == kAceBit ? THandCategory::RoyalFlush : THandCategory::StraightFlush, top);
            return true;
        }
        setCategory(r, THandCategory::Flush);
        r.rank1 = nibbleRank(info & 15);
        r.rank2 = nibbleRank(info >> 4 & 15);
        for (int j = 0; j < 3; ++j) r.kickers.items[j] = nibbleRank(info >> (8 + 4 * j) & 15);
        return true;
    }

    const std::uint32_t all = s0 | s1 | s2 | s3;
    const std::uint32_t four = s0 & s1 & s2 & s3;
    const std::uint32_t three = (s0 & s1 & (s2 | s3)) | (s2 & s3 & (s0 | s1));
    const std::uint32_t two = (s0 & s1) | (s2 & s3) | ((s0 | s1) & (s2 | s3));
    // the highest value of each group, looked up side by side
    const std::uint32_t allInfo = kMasks.info[all];
    const std::uint32_t pairInfo = kMasks.info[two];
    const std::uint32_t q = kMasks.info[four] & 15;
    const std::uint32_t t = kMasks.info[three] & 15;
    const std::uint32_t a1 = pairInfo & 15;
    const std::uint32_t a2 = pairInfo >> 4 & 15;
    const std::uint32_t beside = a1 == t ? a2 : a1;  // the best pair beside a three

    // Which groups there are gives the category, the kickers and where the deciding
    // values come from, out of a table so that random hands cost no mispredicted jumps.
    const Shape shape =
        kShapes[(q != 0) << 4 | (t != 0) << 3 | (beside != 0) << 2 | (a2 != 0) << 1 | (a1 != 0)];
    const std::uint32_t candidates =
        q | t << 4 | a1 << 8 | (allInfo & 15) << 12 | beside << 16 | a2 << 20;
    const THandCategory cat = shape.category;
    const int kickers = shape.kickers;
    const std::uint32_t n1 = candidates >> shape.first & 15;
    const std::uint32_t n2 = candidates >> shape.second & 15;

    const std::uint32_t run = allInfo >> 20;
    if (run && cat < THandCategory::Straight) {
        setRun(r, THandCategory::Straight, static_cast<int>(run) - 1);
        return true;
    }
    setCategory(r, cat);
    r.rank1 = nibbleRank(n1);
    r.rank2 = nibbleRank(n2);
    std::uint32_t rest = kMasks.info[all & ~nibbleBit(n1) & ~nibbleBit(n2)];
    rest &= (1u << (4 * kickers)) - 1;
    for (int j = 0; j < 4; ++j) r.kickers.items[j] = nibbleRank(rest >> (4 * j) & 15);
    return true;
}

inline std::int32_t rankOfCard(TKarte k) { return rankOfBit(kBitOfValue[k.value]); }

// The cards of the hand, as the pattern search collects them: the list sorted highest
// first (equal ranks in list order); of each value needed the first cards in that order.
[[gnu::noinline]] void fillBestHand(const THand& h, THandResult& r, bool tutorial) {
    const int n = h.count;
    TKarte sorted[7];
    for (int i = 0; i < n; ++i) {
        const TKarte k = h.cards.items[i];
        int j = i;
        for (; j > 0 && rankOfCard(sorted[j - 1]) < rankOfCard(k); --j) sorted[j] = sorted[j - 1];
        sorted[j] = k;
    }
    bool used[7] = {};
    THand& best = r.bestHand;
    auto take = [&](int i) {
        used[i] = true;
        ++best.count;
        best.cards.items[best.count - 1] = sorted[i];
    };
    auto takeRank = [&](std::int32_t rank, int count, int suit) {
        for (int i = 0; i < n && count > 0; ++i)
            if (!used[i] && rankOfCard(sorted[i]) == rank && (suit == 0 || sorted[i].suit == suit)) {
                take(i);
                --count;
            }
    };
    int flushSuit = 0;
    for (int suit = 1; suit <= 4; ++suit) {
        int count = 0;
        for (int i = 0; i < n; ++i) count += sorted[i].suit == suit;
        if (count >= 5) flushSuit = suit;
    }
    switch (r.category) {
        case THandCategory::None:
            break;
        case THandCategory::HighCard:
            take(0);
            break;
        case THandCategory::Pair:
            takeRank(r.rank1, 2, 0);
            break;
        case THandCategory::TwoPairs:
            takeRank(r.rank1, 2, 0);
            takeRank(r.rank2, 2, 0);
            break;
        case THandCategory::ThreeOfAKind:
            takeRank(r.rank1, 3, 0);
            break;
        case THandCategory::FourOfAKind:
            takeRank(r.rank1, 4, 0);
            break;
        case THandCategory::FullHouse:
            takeRank(r.rank1, 3, 0);
            takeRank(r.rank2, 2, 0);
            break;
        case THandCategory::Flush:
            for (int i = 0; i < n && best.count < 5; ++i)
                if (sorted[i].suit == flushSuit) take(i);
            break;
        case THandCategory::Straight:
        case THandCategory::StraightFlush:
        case THandCategory::RoyalFlush: {
            const int suit = r.category == THandCategory::Straight ? 0 : flushSuit;
            const bool wheel = r.rank1 == kAceRank && r.rank2 == kFiveRank;
            const std::int32_t top = wheel ? kFiveRank : r.rank1;
            for (int j = 0; j < 5; ++j) {
                const std::int32_t rank = top - j;
                takeRank(rank < rankOfBit(0) ? kAceRank : rank, 1, suit);
            }
            break;
        }
    }
    if (tutorial) return;
    for (int i = 0; i < n && best.count < 5; ++i)
        if (!used[i]) take(i);
}

bool tutorialRunning() { return cg && cg->gs.ModeFlags[10] != 0; }

// Kept out of line so that the fast path needs no large frame.
[[gnu::noinline]] void evaluateByPattern(const THand& h, bool fill, THandResult& r) {
    r = EvaluateHandByPattern(h, fill, fill && tutorialRunning());
}

template <class R>
int compareValues(const R& a, const R& b) {
    auto decide = [](std::int32_t x, std::int32_t y) { return x > y ? 1 : 2; };
    if (a.categoryNumber != b.categoryNumber) return decide(a.categoryNumber, b.categoryNumber);
    // rank 1 of a wheel is its ace, so runs are told apart from rank 2 on
    const bool run = a.category == b.category &&
                     (a.category == THandCategory::Straight || a.category == THandCategory::StraightFlush ||
                      a.category == THandCategory::RoyalFlush);
    if (!run && a.rank1 != b.rank1) return decide(a.rank1, b.rank1);
    if (a.rank2 != b.rank2) return decide(a.rank2, b.rank2);
    for (int j = 0; j < 4; ++j)
        if (a.kickers.items[j] != b.kickers.items[j]) return decide(a.kickers.items[j], b.kickers.items[j]);
    return 0;
}

[[gnu::noinline]] HandValue valueOf(const THandResult& r) {
    HandValue v;
    v.category = r.category;
    v.categoryNumber = r.categoryNumber;
    v.rank1 = r.rank1;
    v.rank2 = r.rank2;
    for (int j = 0; j < 7; ++j) v.kickers.items[j] = r.kickers.items[j];
    return v;
}

}  // namespace

void EvaluateHand(const THand& h, bool fill, THandResult& r) {
    r.category = THandCategory::None;
    r.categoryNumber = 0;
    r.rank1 = 0;
    r.rank2 = 0;
    for (std::int32_t& k : r.kickers) k = 0;
    r.bestHand.count = 0;
    r.bestHand.tag = 0;
    if (!evaluateMasks(h, r)) [[unlikely]]
        evaluateByPattern(h, fill, r);
    else if (fill)
        fillBestHand(h, r, tutorialRunning());
}

THandResult EvaluateHand(const THand& h, bool fill) {
    THandResult r;
    EvaluateHand(h, fill, r);
    return r;
}

int CompareHands(const THandResult& a, const THandResult& b) { return compareValues(a, b); }

int CompareHandCards(const THand& a, const THand& b) {
    HandValue va;
    HandValue vb;
    if (!evaluateMasks(a, va)) va = valueOf(EvaluateHandByPattern(a, false, false));
    if (!evaluateMasks(b, vb)) vb = valueOf(EvaluateHandByPattern(b, false, false));
    return compareValues(va, vb);
}

}  // namespace hlc
