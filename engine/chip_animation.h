// tAnimationHandler: the queue of money moves, chip flights, change-making, stack
// levelling, the hover lift and the click on a chip stack.
#pragma once

#include <cstdint>

#include "platform/checked_array.h"

namespace hlc {

// Selection modes of a move.
constexpr std::uint8_t selSPREAD = 0;
constexpr std::uint8_t selMAX = 1;
constexpr std::uint8_t selDIV = 2;
constexpr std::uint8_t selSINGLE = 4;

// Flight kinds.
constexpr std::uint8_t kFlightMove = 1;
constexpr std::uint8_t kFlightLift = 2;
constexpr std::uint8_t kFlightLifted = 3;
constexpr std::uint8_t kFlightLower = 4;
constexpr std::uint8_t kFlightMarker = 5;
constexpr std::uint8_t kFlightBank = 6;  // from or to the bank: linear, half speed
constexpr std::uint8_t kFlightDone = 0;  // ended within a frame, dropped at its end

constexpr int kMaxFlights = 131;
constexpr int kMoveQueueCap = 361;

// Picked object ids of chip stacks: 11..15 seat 1, 21..25 the bank, by chip order 1..5.
constexpr int kSeat1StackId = 10;
constexpr int kBankStackId = 20;

struct TChipMoveRec {
    std::int16_t from;
    std::int16_t to;
    std::int16_t amount;  // money, a chip value for a single chip, or -111 for a marker
    std::int16_t divisor;
    std::uint8_t mode;
    bool single;
};

struct TChipFlight {
    std::uint8_t srcPlace, tgtPlace;
    std::uint8_t srcIndex, tgtIndex;
    std::uint8_t srcType, tgtType;
    std::uint8_t kind;
    float speed;
    float progress;

    bool isMove() const { return kind == kFlightMove || kind == kFlightMarker || kind == kFlightBank; }
};

class tAnimationHandler {
public:
    tAnimationHandler() { Reset(); }
    void Reset();

    bool ChipMove(int from, int to, int divisor, int mode, bool single, int amount);
    // Starts flights from the queue; true when the table is idle.
    bool PumpChipMoves();
    // The per-frame advance (the frame step is capped at 300 ms).
    void AnimateChips();
    // Lands every queued and flying move at once (a saved game holds no move queue, so it
    // is taken where the moves end); lifted chips stay lifted.
    void FinishMoves();
    void MakeChange();
    bool NeedsLowTerminate();
    void LowTerminateNew();
    void HoverStack(int id, bool onlyStore);
    void HoverLift(int place, int type, int mode);
    // A click on the table: counts only on a stack of seat 1 or the bank, and only while
    // seat 1 is to decide, so it can never stand in for another seat's action.
    void ClickStack();

    int StartFlight(int place, int type, int index, int tgtPlace, int tgtType, int tgtIndex, int kind);
    void RemoveFlight(int i);

    // Keeps flights pointing at the right records when a stack's records move by delta
    // from index `from` upward.
    void shiftStackIndexes(int place, int type, int from, int delta);
    // The same after a stack dropped several records at once: below[i] records went from
    // under old index i (0..oldCount-1); indexes from oldCount up move down by all of them.
    void compactStackIndexes(int place, int type, const std::uint8_t* below, int oldCount, int removed);
    // The queued single moves still to leave a place with a chip value; value 0 gives the
    // value of all of them.
    int queuedSingles(int place, int value);

    std::int32_t chipSounds = 0;
    std::int32_t windowStart = 0;
    bool busy = false;
    std::int32_t activeFlights = 0;
    TArray<TChipFlight, 0, kMaxFlights - 1> flights{};
    TArray1<TChipMoveRec, kMoveQueueCap> queue{};
    std::int32_t queued = 0;
    std::int32_t hovered = 0;
    std::int32_t lastFrameTick = 0;

private:
    // The active move flights of each source place, target place and chip type (the same
    // at both ends), linked in flight order, so that a new flight visits only its own pair.
    // A group whose stamp is not the current one is empty; relinking all takes a new stamp.
    static constexpr int kGroups = 11 * 11 * 7;
    static int flightGroup(int from, int to, int type);
    static int flightGroup(const TChipFlight& f);
    void linkFlight(int i);
    void relinkFlights();
    std::uint32_t groupStamp_ = 1;
    std::uint32_t groupStamps_[kGroups] = {};
    std::int16_t groupHead_[kGroups] = {};
    std::int16_t groupTail_[kGroups] = {};
    std::int16_t nextInGroup_[kMaxFlights] = {};

    // A new flight trades target slots with the older flights of its pair, so that the
    // newest lands lowest. While a pair's targets fall in flight order and each new slot
    // lies above them all, every trade moves each target one flight on: then the new
    // flights keep their own slots until the pass ends and the pair is settled at once.
    struct TPendingGroup {
        int group;
        int older;  // flights the pair had before
        int top;    // the latest slot
    };
    static constexpr int kPendingCap = 16;
    TPendingGroup pending_[kPendingCap] = {};
    int pendingCount_ = 0;
    int reserveSlot(int group, int slot);
    void settleGroup(const TPendingGroup& p);
    void settlePending();

    // The queued single moves by source place and chip type, and their value, kept with
    // the queue. The queue changes only through push and pop; a length set from outside
    // (a test cutting the queue) is noticed and the counts are taken again.
    void push(const TChipMoveRec& e);
    TChipMoveRec pop();
    void countEntry(const TChipMoveRec& e, int delta);
    void syncQueueCounts();
    int countedQueued_ = 0;
    std::int32_t singlesOf_[11][5] = {};
    std::int32_t singlesValue_[11] = {};

    // Within one pass of PumpChipMoves the chips above a chip just sent off stay in the
    // air, so the next search of that stack for its topmost resting chip goes on below it.
    // A new stamp forgets every stack (chips created or removed).
    struct TSearchHint {
        std::uint32_t stamp;
        std::int32_t count;
        std::int32_t below;  // every record from here up is not resting
    };
    TSearchHint searchHints_[11][7] = {};
    std::uint32_t searchStamp_ = 1;
    void forgetSearches() { ++searchStamp_; }

    bool startSingle(const TChipMoveRec& e);
    void startQueued();
    void expand(const TChipMoveRec& e);
    void land(int i);
    int landingSounds_ = 0;
};

// The one handler, for the whole run.
extern tAnimationHandler animhandler;

// Where a counted stack click goes: PlayerInput (kind 6, place, chip order); tests
// record it instead.
extern void (*StackClickInput)(int kind, int amount, int code);

inline bool ChipMove(int from, int to, int divisor, int mode, bool single, int amount) {
    return animhandler.ChipMove(from, to, divisor, mode, single, amount);
}
inline void MakeChange() { animhandler.MakeChange(); }
inline bool NeedsLowTerminate() { return animhandler.NeedsLowTerminate(); }
inline void LowTerminateNew() { animhandler.LowTerminateNew(); }

}  // namespace hlc
