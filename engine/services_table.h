// What the poker rules need of the 3D card table's card moves: dealing hole cards,
// moving board cards, hand poses and seat slides, with an offline implementation in
// which every move lands on the next pass of the headless driver.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/service_slot.h"
#include "engine/card_stacks.h"

namespace hlc {

// One move of the queue, and the entry a finished move leaves for the hand-back.
struct TMoveRec {
    std::uint8_t kind = 0;
    std::int32_t fromStack = 0;
    std::int32_t fromIndex = 0;
    std::int32_t toStack = 0;
    std::int32_t toIndex = 0;
};

// The card table (card move queue, move dispatcher, layout, slides). The default
// bodies are the offline table: a move is queued, and landAll() makes every queued
// move arrive as the flight step would (the target takes the card, the source record
// is left with value 0), entering it into the finished-move list.
class TableService {
public:
    virtual ~TableService() = default;

    // Deals n cards from the top of fromStack (top 0: its count; skip cards below the
    // top are passed over) into the hand of seat stack `stack`.
    virtual void dealsorted(int stack, int n, int skip, float delay, int fromStack, int top);
    // Poker's board deal: n cards from fromIndex downward in stack 11 to the board from
    // targetIndex upward (type 0). Sets the last-move marker to (11, fromIndex - n + 1).
    virtual void amove(int fromStack, int fromIndex, int toStack, int targetIndex, int n,
                       std::uint8_t type);
    // The pose at which a seat's hand is shown face up, from the seat pose.
    virtual void gethandpos(int stack, int seat, TPose& pose);
    // Starts sliding a seat's cards to the pose; offline the slide is over at once.
    virtual void startseatslide(const TPose& pose, int stack, float param);
    // Lays out every card stack for the current game, table and seat count; keep (a new
    // deck) empties the deck and the piles 11 to 16.
    virtual void buildlayout(bool keep);
    // Lays out one stack again for its card count (setplayerpos); offline there are no poses.
    virtual void layoutstack(int stack) { (void)stack; }
    // Empties the card-move queue and the finished-move list.
    virtual void clearMoveQueue();
    // Lands every queued move at once, entering each into the finished-move list (a saved
    // game holds no move queue, so it is taken where the moves end).
    virtual void finishMoves() { landAll(); }

    // Offline flights: every queued move arrives now.
    void landAll();
    // One frame of the card table for a headless driver: offline every queued move
    // lands; the table's own service runs its animation tick.
    virtual void frameStep() { landAll(); }
    // The finished move to hand back (last in, first out) while no move is pending;
    // false when there is none.
    virtual bool takeFinished(TMoveRec& out);
    virtual bool movesPending() const { return !queue_.empty(); }

private:
    void queueMove(int fromStack, int fromIndex, int toStack, int toIndex, std::uint8_t kind);
    std::vector<TMoveRec> queue_;
    std::vector<TMoveRec> done_;
};

inline TableService& cardtable() { return Service<TableService>::get(); }

inline void dealsorted(int stack, int n, int skip, float delay, int fromStack, int top) {
    cardtable().dealsorted(stack, n, skip, delay, fromStack, top);
}
inline void amove(int fromStack, int fromIndex, int toStack, int targetIndex, int n, std::uint8_t type) {
    cardtable().amove(fromStack, fromIndex, toStack, targetIndex, n, type);
}
inline void gethandpos(int stack, int seat, TPose& pose) { cardtable().gethandpos(stack, seat, pose); }
inline void startseatslide(const TPose& pose, int stack, float param) {
    cardtable().startseatslide(pose, stack, param);
}
inline void buildlayout(bool keep) { cardtable().buildlayout(keep); }

}  // namespace hlc
