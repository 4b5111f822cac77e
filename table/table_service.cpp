// The table's card-table service.
#include "table/table_service.h"

#include "table/meld_container.h"
#include "table/table_layout.h"

namespace hlc {

// Binds the meld container's life to the service object and passes layout and hand-pose calls to
// the free layout functions.
TTableService::TTableService() { CreateMeldContainer(); }

TTableService::~TTableService() { FreeMeldContainer(); }

void TTableService::buildlayout(bool newDeck) { layouttable(newDeck); }

void TTableService::layoutstack(int stack) {
    TSpieler& rec = stackref(stack);
    setplayerpos(rec, 0, float(rec.count));
}

void TTableService::gethandpos(int stack, int seat, TPose& pose) {
    (void)seat;
    // Qualified because the member of the same name hides the free function, which takes no seat.
    hlc::gethandpos(stack, pose);
}

}  // namespace hlc
