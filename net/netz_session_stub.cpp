// The lobby client's entry that the event glue calls, still without the lobby.
#include "net/netz_events.h"

namespace hlc {

void LobbyRefresh() {}

}  // namespace hlc
