// The table's card-table service: the real layout and hand poses in place of the offline
// bodies. The shell installs one for the whole run; it owns the meld container.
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
    void gethandpos(int stack, int seat, TPose& pose) override;
};

}  // namespace hlc
