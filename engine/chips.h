// The chip model: chips, stacks and places, their poses, bank fill, money queries and the
// chip counts a saved game stores.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/checked_array.h"
#include "engine/card_stacks.h"

namespace hlc {

struct THLCOptions;

constexpr int kPlaceBank = 9;
constexpr int kPlacePot = 10;
constexpr int kChipCap = 169;
constexpr int kNoChipType = 5;
constexpr int kMarkerType = 6;
constexpr int kMarkerValue = -111;

// Marker kinds (the value of a type-6 chip).
constexpr int kDealerButton = 0;
constexpr int kBigBlindButton = 1;
constexpr int kSmallBlindButton = 2;

// TChip.state
constexpr std::uint8_t kChipFlying = 0;  // leaving, or lifted by the hover
constexpr std::uint8_t kChipResting = 1;
constexpr std::uint8_t kChipLeft = 2;         // landed elsewhere, still to be removed here
constexpr std::uint8_t kChipPlaceholder = 3;  // a slot reserved for a chip flying in; a seat's departed marker

struct TChip {
    std::uint8_t type;
    std::int32_t index;  // position in its stack, 0-based
    std::int16_t value;  // a marker's kind
    std::int32_t place;
    std::uint8_t stackType;
    float shade;
    std::uint8_t state;
    std::int32_t flight;  // index of its flight, -1 none
    TPose pose;           // x, y, height, three angles (the third the turn)
};

struct TChipStapel {
    TArray<TChip, 0, kChipCap - 1> chips;
    std::int32_t count;     // records in use
    std::int32_t incoming;  // chips flying towards this stack
    TPose basePose;
    TPose column2Pose;
    TPose column3Pose;
};

struct TChipPlatz {
    TArray<TChipStapel, 0, 6> stacks;  // by type; type 5 stays empty
    std::uint8_t kind;                 // 1 seat, 0 bank, 2 pot
    TPose placePose;
    TPose seatPose;  // seats: the table's seat stack pose
    std::int32_t departed;
};

// Places 1..8 the seats, 9 the bank, 10 the pot.
extern TArray1<TChipPlatz, 10> ChipPlaces;

// What the chip poses read of the framework: the effects-low flag and the aspect class
// flags. Points at default options until the shell sets it to the application's.
extern const THLCOptions* chipOptions;

int ChipOrder(int type);
int ChipTypeOfOrder(int order);
int ChipValue(int type);
int ChipTypeOfValue(int value);
// One type lower; 5 below type 0.
inline int ChipTypeBelow(int type) { return ChipTypeOfOrder(ChipOrder(type) - 1); }

double ChipJitter(int a, int b, int c);
TPose InterpolatePose(const TPose& start, const TPose& delta, float t);
int StackColumn(int place, int type, int index);
int StackRow(int index, int place, bool hundred);
bool ChipTopVisible(const TChip& chip);
bool ChipCovered(const TChip& chip);

void ChipPose(int mode, int index, int place, TPose& pose, bool hundred, int column, bool compute);
void ChipPoseByType(int mode, int type, int place, TPose& pose, bool hundred, int column, bool compute);
void RecomputeChipPoses();

void ClearTable();
void InitPlace(int place, bool keep, int lastType);
// Creates n chips of a type (position -1: on top). A stack never holds more than 169:
// a full stack first changes resting chips into larger ones at the same place, so no
// money is ever dropped; answers false (with a message) only when even that fails.
bool AddChips(int place, int type, int n, int position);

// Resting chips minus the queued single moves still to leave (type 5: their value).
int StackCount(int place, int type);
// StackCount (place, type) >= n, stopping as soon as that is known.
bool StackCountAtLeast(int place, int type, int n);
bool HasLargerChips(int place, int type);
// A place's money: every chip record in use, flying chips still at their source.
int PlaceMoney(int place);
// The kinds of the markers resting at a place, bottom first.
std::vector<int> PlaceMarkers(int place);
// A seat the payout serves: a winner still in the hand, or a folded seat getting back the
// excess that no seat left in the hand could win.
bool PaidOut(int seat);
// The pot pays every payee's AmountWon exactly, greedily from the largest chips, in the
// order the chip queue serves the payout (the last seat first).
bool PotPaysExactly();

// Removes chips that have left their stacks (a seat's marker turns into a placeholder),
// keeping the flights' indexes current. The table's chip drawing calls it every frame;
// the chip animation calls it after landing chips, so the model also runs headless.
void RemoveDepartedChips();
// A chip has landed elsewhere: it turns to "has left" and its place's departed count rises.
void MarkChipLeft(int place, int type, int index);

// Lands one chip into the reserved slot `index` (a marker takes its kind) and answers
// the slot it got; a slot that is already taken is never overwritten.
int LandChip(int place, int type, int index, int markerKind);
// Changes resting chips of a stack into larger chips at the same place, freeing records;
// false when it cannot.
bool MakeRoom(int place, int type);
// Removes resting chips from the top of a stack while it holds more than limit.
void CutStack(int place, int type, int limit);
// The bank's unlimited supply: n new resting chips at the bottom of its stack.
void MakeBankChips(int type, int n);

#pragma pack(push, 1)
struct TChipCountBlock {
    TArray<std::int16_t, 0, 6> counts;
    std::int8_t marker1;
    std::int8_t marker2;
};
struct TChipCounts {
    TArray1<TChipCountBlock, 10> places;
};
#pragma pack(pop)
static_assert(sizeof(TChipCountBlock) == 16);
static_assert(sizeof(TChipCounts) == 160);

void SaveChipCounts(TChipCounts& rec);
void RestoreChipCounts(const TChipCounts& rec);

}  // namespace hlc
