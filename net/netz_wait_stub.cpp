// The host-change wait's step of the tick; the replacement host fills it.
#include "net/netz.h"

namespace hlc {

void TNetz::wait_tick() {}

}  // namespace hlc
