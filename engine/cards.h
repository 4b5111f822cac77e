// Card codes, the hand and stack lists, poker rank of a card and the list routines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/checked_array.h"

namespace hlc {

// Card values in the card engine's order; poker strength comes from the rank table.
enum : std::int8_t {
    kNoValue = 0,
    kSeven = 1,
    kEight = 2,
    kNine = 3,
    kJack = 4,
    kQueen = 5,
    kKing = 6,
    kTen = 7,
    kAce = 8,
    kTwo = 9,
    kThree = 10,
    kFour = 11,
    kFive = 12,
    kSix = 13,
    kJoker = 14,
};

// Suits 1 to 4; 6 names the trumps of the other card games in suit queries.
constexpr std::int8_t kTrumpSuit = 6;

#pragma pack(push, 1)

// A card code. Value 0 and suit 0 is no card. The identity is free for the list's
// owner (a position number) and 0 in a card built by makecard.
struct TKarte {
    std::int8_t value;
    std::int8_t suit;
    std::uint16_t identity;

    bool sameCard(const TKarte& o) const { return value == o.value && suit == o.suit; }
    bool operator==(const TKarte& o) const = default;  // value, suit and identity
};
static_assert(sizeof(TKarte) == 4);

constexpr int kHandCap = 64;
constexpr int kStackCap = 166;

// A hand list, copied whole. Positions 1 to 64.
struct THand {
    TArray1<TKarte, kHandCap> cards;
    std::int16_t count;
    std::uint8_t tag;  // travels with the list into and out of a TStapel
    std::uint8_t pad;
};
static_assert(sizeof(THand) == 260);

// A longer card list, copied whole. Positions 1 to 166. Past the count the bytes
// belong to the other card games; they keep their place so records keep their layout.
struct TStapel {
    TArray1<TKarte, kStackCap> cards;
    std::int16_t count;  // called anz where it is a selection
    std::uint8_t tag;
    std::uint8_t meldBytes[6];
    std::uint8_t meldTable[6][3];
    std::uint8_t reserved[101];
    std::int16_t lastValue;
};
static_assert(sizeof(TStapel) == 794);
static_assert(offsetof(TStapel, count) == 664);
static_assert(offsetof(TStapel, tag) == 666);

#pragma pack(pop)

struct TSpieler;
struct TKartenObjekt;

// The rank table: 4 suits x 14 values, the same for every suit. It holds the poker
// ranks from the start; InitRankTable fills it again (the poker rules call it).
extern TArray1<TArray1<std::int32_t, 14>, 4> RankTable;
void InitRankTable();

// The rank of a card; a suit outside 1..4 or value outside 1..14 is a range error.
std::int32_t CardRank(TKarte k);
// The card of suit 1 with that rank, or the empty card when no value 1..13 has it.
TKarte RankToCard(std::int32_t rank);
// One step lower in poker order, the two stepping to the ace; 0 for anything else.
std::int8_t CardValueIndex(std::int8_t value);

// Rank comparison. A value or suit of 0 or less shows a message and answers false.
struct TGTool {
    bool mehrwertn(TKarte a, TKarte b) const;                              // a ranks above b
    bool mehrwert(const TKartenObjekt& a, const TKartenObjekt& b) const;  // the same for table cards
};
extern TGTool gtool;

TKarte makecard(int value, int suit);
void swapcard(TKarte& a, TKarte& b);

// Hand lists (positions 1..64).
void handaddk(THand& h, TKarte k);
void handdelk(THand& h, TKarte k);
TKarte handdeli(THand& h, int i);
void handclear(THand& h);
void handinit(THand& h);
void handaddhand(THand& h, const THand& other);
void handappend(THand& h, const THand& other);
void handkeepf(THand& h, int suit);
int handfindk(const THand& h, TKarte k);
int handcountf(THand h, int suit);
int handcountf2(const THand& h, int suit);
int handcountw(THand h, int value);
int handcountw2(const THand& h, int value);
bool handhask(const THand& h, TKarte k);
bool handhasw(const THand& h, int value);
void handsort(THand& h, int start = 1, int count = 0, bool ascending = false);
void handacelow(THand& h);
void handsortsuit(THand& h);

// Stack lists (positions 1..166).
void stackaddk(TStapel& s, TKarte k);
TKarte stackdeli(TStapel& s, int i);
void stackinit(TStapel& s);
void stackclear(TStapel& s);
void stacktohand(const TStapel& s, THand& h);
void handtostack(const THand& h, TStapel& s);
void stacknumber(TStapel& s);
void stackaddstack(TStapel& s, const TStapel& other);
int stackfindw(const TStapel& s, int value);
int stackfindk(const TStapel& s, TKarte k);
int stackfindwf(const TStapel& s, TKarte k);
bool stackhask(const TStapel& s, TKarte k);
void stacksort(TStapel& s, int start = 1, int count = 0, bool ascending = false);
// A uniformly drawn card, removed from the stack; the empty card from an empty stack.
TKarte stackrandk(TStapel& s);
// A uniform shuffle of positions 1..count; the other fields stay.
void stackshuffle(TStapel& s);

// "q.f%" with d digits after the point (at least one); b = 0 gives 0.
std::string prozent(std::int64_t a, std::int64_t b, int digits);

// Routines on the table's card stacks.
void spielerpack(TSpieler& sp);
void spielerunpack(TSpieler& sp);
void spielershuffle(TSpieler& sp);
void spielersort(TSpieler& sp, int start, int count, bool ascending);
int spielerinspos(const TSpieler& sp, TKarte k);
void spielerinsk(TSpieler& sp, const TKartenObjekt& rec, bool front);
int spielerfindk(const TKartenObjekt& rec, const TSpieler& sp);

// Other card games: poker has no trumps.
bool istrumpf(TKarte k);
bool istrumpfdk(TKarte k);

}  // namespace hlc
