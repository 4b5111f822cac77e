// The null network transport: what it does offline beyond its defaults.
#include "engine/services_net.h"

namespace hlc {

void NetService::resetsyncs() {
    for (auto& s : reportedSync) s = -1;
}

}  // namespace hlc
