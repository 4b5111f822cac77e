// lobby_server: the stand-in lobby of the unit tests as a program of its own, for the
// end-to-end scripts. It serves one lobby "Teststube" on 127.0.0.1 (HTTP on a free port P,
// binary on P + 1) as its own main server: the server list names it, its welcome is
// "Willkommen zum Test", and it has one room "Testraum" (number 3). Games come and go with
// the copies' CREATE and CLOSE. The port goes into PORTFILE (written whole once listening);
// every request is printed as a line "ACTION PARAM1". It ends on SIGTERM or SIGINT, or
// after SECONDS (default 600).
// Usage: lobby_server PORTFILE [SECONDS]
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/ticks.h"
#include "tests/net/lobby_standin.h"

using namespace hlc;

namespace {

volatile std::sig_atomic_t stopNow = 0;
void onSignal(int) { stopNow = 1; }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::printf("usage: lobby_server PORTFILE [SECONDS]\n");
        return 1;
    }
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 600;
    std::signal(SIGTERM, onSignal);
    std::signal(SIGINT, onSignal);
    nettest::LobbyStandIn s;
    if (!s.start()) {
        std::printf("no free port\n");
        return 1;
    }
    s.setPayload("GET_SERVERLIST", s.httpServerEntry("Teststube", 0, 10));
    s.setPayload("GET_STATE2", "Willkommen zum Test");
    s.setPayload("GET_ROOMLIST", W("Testraum|3|0|0|Für die Tests"));
    if (!WriteWholeFile(argv[1], std::string_view(std::to_string(s.port()) + "\n"))) {
        std::printf("cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("lobby on %s\n", s.base().c_str());
    std::fflush(stdout);
    std::size_t shown = 0;
    const std::int32_t start = SteadyTickCount();
    while (!stopNow && SteadyTickCount() - start < seconds * 1000) {
        SleepMs(50);
        const auto hits = s.hits();
        for (; shown < hits.size(); ++shown) std::printf("%s %s\n", hits[shown].action.c_str(), hits[shown].param1.c_str());
        std::fflush(stdout);
    }
    s.stop();
    return 0;
}
