// The session dialogs' entries that the event glue calls; the set-up dialog's player list,
// its countdown line and the lobby client fill them.
#include "net/netz_events.h"

namespace hlc {

void netplayerlist(bool rebuild, bool asHost) { (void)rebuild, (void)asHost; }
void setownvoice() {}
void ShowCountdown(int seconds) { (void)seconds; }
void lobbyleave(int kind) { (void)kind; }
void LobbyRefresh() {}

}  // namespace hlc
