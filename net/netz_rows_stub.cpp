// TNetz: dispatcher rows still without handling; each moves into its own file once built.
#include "net/netz.h"

namespace hlc {

void TNetz::on_player_lost(const TNetzMsg&, TcpId) {}

}  // namespace hlc
