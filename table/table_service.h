// The table's card-table service: the real layout, hand poses, move queue, dispatcher and
// flights in place of the offline bodies. The shell installs one for the whole run; it owns
// the meld container.
#pragma once

#include "engine/services_table.h"

namespace hlc {

class TTableService : public TableService {
public:
    TTableService();
    ~TTableService() override;
    TTableService(const TTableService&) = delete;
    TTableService& operator=(const TTableService&) = delete;

    void buildlayout(bool newDeck) override;
    void layoutstack(int stack) override;
    void gethandpos(int stack, int seat, TPose& pose) override;
    void dealsorted(int stack, int n, int skip, float delay, int fromStack, int top) override;
    void amove(int fromStack, int fromIndex, int toStack, int targetIndex, int n, std::uint8_t type) override;
    void startseatslide(const TPose& pose, int stack, float param) override;
    void clearMoveQueue() override;
    // The finished moves of movesdone, newest first, once movequeue is empty.
    bool takeFinished(TMoveRec& out) override;
    bool movesPending() const override;
    // The animation tick.
    void frameStep() override;
    // Every pending move arrives now (a saved game is taken where the moves end).
    void finishMoves() override;
};

}  // namespace hlc
