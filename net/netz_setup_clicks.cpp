// The clicks of the network game's set-up dialog: the voice, the chat line, "IP zeigen",
// the kick buttons, "Abbruch", "Starten" and the rules and seats of every other element.
#include "app/dialog_globals.h"
#include "app/glapp.h"
#include "engine/panel_access.h"
#include "engine/services_net.h"
#include "net/lobby_shell.h"
#include "net/netz.h"
#include "net/netz_clicks.h"
#include "net/netz_session.h"
#include "platform/net_info.h"
#include "platform/registry.h"

namespace hlc {

namespace {

// The start countdown: longer in a game of the Internet lobby or of a binary lobby server.
constexpr int kStartLobby = 5000, kStartLocal = 3000;
constexpr int kTitle = 1;

void showIp(Tglapp& app, TNetz& n) {
    const std::string text = NetIpText(app, n);
    if (n.glue.messageBox) n.glue.messageBox(text, "IP");
}

// Kick button k: only the copy that leads the game throws a player out.
void kick(Tglapp& app, TNetz& n, int k) {
    if (!n.is_chef()) return;
    n.send_kick(k);
    const int d = diNetzwerkspiel;
    app.SetVisible(d, elNetzSitzMarke[k], false);
    if (panel::element(d, elNetzSitzName[k])) app.SetEnabled(d, elNetzSitzName[k], false);
}

void leave(Tglapp& app, TNetz& n) {
    const int d = diNetzwerkspiel;
    if (n.countdownRunning) {
        // the first "Abbruch" only stops the start, for everybody
        n.countdownRunning = false;
        n.send_gamestart(1);
        return;
    }
    const bool server = n.is_servergame();
    if (!server) lobbyleave(2);
    if (n.isHost) {
        n.h_close();
    } else {
        n.leaving = true;
        n.c_close();
    }
    if (server) {
        if (panel::visible(d)) app.HideDialog(d);
        lobbyleave(2);
        connectdialogready("");
    } else {
        connectdialogready("");
        if (panel::visible(d)) app.HideDialog(d);
    }
}

void start(TNetz& n) {
    const THTTPServer* lobby = Lobby();
    const int length = (lobby && lobby->is_online()) || n.is_servergame() ? kStartLobby : kStartLocal;
    n.countdown_start(length);
    n.send_gamestart(length);
}

}  // namespace

std::string NetIpText(Tglapp& app, TNetz& n) {
    if (!n.isHost) {
        const TcpId c = n.client_connection();
        const std::string address = c && n.hub.connected(c) ? n.hub.localAddress(c) : std::string();
        return "Lokaler Host: " + ReadRegistryValue("Computername", "") + "\rLokale IP: " + address;
    }
    const std::string ip = getlocalip();
    std::string text = "Lokaler Host: " + getipname(ip) + "\rLokale IP: " + ip;
    if (panel::element(diInternetInfo, kTitle)) app.SetCaption(diInternetInfo, kTitle, n.netgametitle());
    const std::string address = httpserver().get_ip("IP auslesen..");
    if (!address.empty()) text += "\rInternet-IP: " + address;
    return text;
}

void NetSetupClick(Tglapp& app, TNetz& n, int e) {
    const int d = diNetzwerkspiel;
    const int firstKick = elNetzSitzMarke[1];
    if (e == elNetzGeschlecht + 1) {
        setownvoice();
        n.send_playerinfo(0, n.ownSlot);
    } else if (e == elNetzSenden) {
        const std::string text = panel::element(d, elNetzNachricht) ? app.ReadCaption(d, elNetzNachricht) : "";
        if (!text.empty()) n.send_chat(text);
        if (panel::element(d, elNetzNachricht)) {
            app.SetCaption(d, elNetzNachricht, "");
            app.SetSelIndex(d, elNetzNachricht, 0);
        }
    } else if (e == elNetzIpZeigen) {
        showIp(app, n);
    } else if (firstKick != 0 && e >= firstKick && e < firstKick + 8) {
        kick(app, n, e - firstKick + 1);
    } else if (e == elNetzAbbruch) {
        leave(app, n);
    } else if (e == elNetzStarten) {
        if (panel::visible(d)) start(n);
    } else {
        netplayerlist(false, n.isHost);
        if (n.is_chef()) n.send_spielinfo();
        n.send_playerinfo(0, n.ownSlot);
    }
}

}  // namespace hlc
