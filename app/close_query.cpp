// The close query (onCanClose): the program closes from the main menu or with Esc on the
// title screen only once a network game is left and the lobby connection is let go.
#include "app/glapp.h"
#include "engine/seat_queries.h"
#include "engine/services_net.h"

namespace hlc {

bool Tglapp::ccapp() {
    bool answer = true;
    // refuses without a question while a start countdown runs
    if (IsNetworkGame()) answer = netz1().askleavegame();
    LobbyService& lobby = httpserver();
    if (answer && lobby.is_online()) {
        // the lobby connection is being made: not now
        if (lobby.state() == LobbyService::kConnecting)
            answer = false;
        else
            lobby.lobbyleave(1);
    }
    // the network objects themselves are closed and freed by the shut-down (-5)
    return answer;
}

}  // namespace hlc
