// The offline card table: moves queue up and land together on the driver's next pass.
#include "engine/services_table.h"

#include <algorithm>

#include "engine/game_state.h"

namespace hlc {

namespace {
// Carries out card moves without flight time: deals and board moves are only queued as records,
// and landAll later applies them to the shared stacks in queue order. Landed records go to a
// second list, from which takeFinished hands them back newest first, and only while the queue is
// empty. Seat poses change at once, without passing through the queue.
constexpr std::uint8_t kMoveIntoHand = 3;
constexpr std::uint8_t kMoveToBoard = 7;
}  // namespace

void TableService::queueMove(int fromStack, int fromIndex, int toStack, int toIndex, std::uint8_t kind) {
    // a range error here, as the real queue raises for a bad stack or index
    (void)stackref(fromStack).cards[fromIndex];
    (void)stackref(toStack).cards[toIndex];
    queue_.push_back(TMoveRec{kind, fromStack, fromIndex, toStack, toIndex});
}

// The target's count is read while queueing, so moves to this stack that have not landed yet are
// not counted. With top 52, skip 1, n 2 and 3 cards held, card 51 goes to place 4 and card 50 to
// place 5.
void TableService::dealsorted(int stack, int n, int skip, float delay, int fromStack, int top) {
    (void)delay;
    const TSpieler& from = stackref(fromStack);
    if (top == 0) top = from.count;
    const int have = stackref(stack).count;
    for (int j = skip + 1; j <= skip + n; ++j) queueMove(fromStack, top + 1 - j, stack, have + j - skip, kMoveIntoHand);
}

void TableService::amove(int fromStack, int fromIndex, int toStack, int targetIndex, int n, std::uint8_t type) {
    if (type != 0 || (fromStack != kDeckStack && fromStack != 15) || toStack != kBoardStack) return;
    for (int j = 0; j < n; ++j) queueMove(kDeckStack, fromIndex - j, kBoardStack, targetIndex + j, kMoveToBoard);
    cg->gs.CardMovePending = 3;
    cg->gs.RemovalStack = kDeckStack;
    // Three cards from index 30 leave 30, 29 and 28, so the marker is 28.
    cg->gs.RemovalIndex = static_cast<std::int16_t>(fromIndex - n + 1);
}

void TableService::gethandpos(int stack, int seat, TPose& pose) {
    (void)seat;
    pose = stackref(stack).basePose;
}

void TableService::startseatslide(const TPose& pose, int stack, float param) {
    (void)param;
    TSpieler& sp = stackref(stack);
    sp.basePose = pose;
    sp.currentPose = pose;
}

void TableService::buildlayout(bool keep) {
    if (!keep) return;
    for (int s = kDeckStack; s <= 16; ++s) spieler[s].count = 0;
}

void TableService::clearMoveQueue() {
    queue_.clear();
    done_.clear();
}

void TableService::landAll() {
    for (const TMoveRec& m : queue_) {
        TSpieler& from = stackref(m.fromStack);
        TSpieler& to = stackref(m.toStack);
        to.cards[m.toIndex].card = from.cards[m.fromIndex].card;
        from.cards[m.fromIndex].card.value = 0;
        from.count = std::max(0, from.count - 1);
        // The board counts each arrival, while a hand's count rises to the highest place filled,
        // whatever the landing order.
        if (m.kind == kMoveToBoard)
            to.count += 1;
        else
            to.count = std::max(to.count, m.toIndex);
        done_.push_back(m);
    }
    queue_.clear();
}

bool TableService::takeFinished(TMoveRec& out) {
    if (!queue_.empty() || done_.empty()) return false;
    out = done_.back();
    done_.pop_back();
    return true;
}

}  // namespace hlc
