// The network dialogs' clicks: the network menu, the game name dialog, the connect dialog
// and its search of the local network, the games found, the chat panel; the choice of a
// network or Internet game; and the lobby's refresh after its name prompt.
#include "net/netz_clicks.h"

#include <charconv>

#include "app/dialog_globals.h"
#include "app/glapp.h"
#include "engine/panel_access.h"
#include "net/lan_search.h"
#include "net/lobby_shell.h"
#include "net/netz.h"
#include "net/netz_events.h"
#include "net/netz_place.h"
#include "net/netz_session.h"
#include "platform/cp1252.h"

namespace hlc {

namespace {

constexpr int kTitle = 1, kBack = 2;
// The game name offered to a host: the first 21 characters of his name and "s Spiel",
// the cursor after its 28 characters, at most 24 typed.
constexpr std::size_t kGameNameKeep = 21;
constexpr int kGameNameCursor = 28, kGameNameMax = 24;
constexpr std::size_t kOwnNameMax = 32;

// The host list of the local search, kept across searches.
std::vector<std::string>& lanHosts() {
    static std::vector<std::string> hosts;
    return hosts;
}

std::string caption(const Tglapp& app, int d, int e) { return panel::element(d, e) ? app.ReadCaption(d, e) : ""; }

void hideIfShown(Tglapp& app, int d) {
    if (panel::visible(d)) app.HideDialog(d);
}

// ---- the network menu

void hostSetup(Tglapp& app, TNetz& n) {
    const int d = diNetzwerkspielEinleiten;
    if (!panel::element(d, elEinleitenGeschlecht)) return;
    const std::string player = caption(app, diNetzwerkspiel, elNetzName);
    app.SetCaption(d, elEinleitenName, player.substr(0, std::min(player.size(), kGameNameKeep)) + "s Spiel");
    app.SetCaption(d, kTitle, n.netgametitle() + " einleiten");
    THLCElement& field = app.elem(d, elEinleitenName);
    field.SelIndex = kGameNameCursor;
    field.TopIndex = 0;
    field.maxlen = kGameNameMax;
    app.SetCaption(d, elEinleitenName - 1, W("Bitte legen Sie jetzt einen Namen für das Spiel fest."));
    app.SetCaption(d, elEinleitenName - 2, "Name:");
    app.SetVisible(d, elEinleitenGeschlecht, false);
    app.SetVisible(d, elEinleitenGeschlecht + 1, false);
    app.CallDialog(d);
}

void networkMenu(Tglapp& app, TNetz& n, int e) {
    if (e == elNetzEinleiten) {
        hostSetup(app, n);
    } else if (e == kBack) {
        app.HideDialog(diNetzwerkMenue);
    } else if (e == elNetzTeilnehmen) {
        connectdialogready("");
        if (panel::dialog(diNetzwerkspielTeilnehmen)) app.CallDialog(diNetzwerkspielTeilnehmen);
    }
}

// ---- the game name dialog, also the lobby's name prompt

bool welcomeState() {
    const THTTPServer* l = Lobby();
    return l && l->state == isWelcome;
}

void hostDialog(Tglapp& app, TNetz& n, int e) {
    const int d = diNetzwerkspielEinleiten;
    if (e == elEinleitenOK) {
        if (welcomeState()) {
            hideIfShown(app, d);
            netevent(neLobbyRefresh, "");
            const std::string name = caption(app, d, elEinleitenName);
            if (panel::element(diNetzwerkspiel, elNetzName)) app.SetCaption(diNetzwerkspiel, elNetzName, name);
            panel::setChoice(diNetzwerkspiel, elNetzGeschlecht, panel::choice(d, elEinleitenGeschlecht));
            setownvoice();
            n.ownName = std::string_view(name).substr(0, kOwnNameMax);
        } else {
            hideIfShown(app, d);
            createsession(true);
        }
    } else if (e == elEinleitenZurueck) {
        hideIfShown(app, d);
        if (THTTPServer* l = Lobby()) {
            if (l->state == isWelcome) {
                l->disconnect(false);
            } else if (l->is_online()) {
                // back from naming an announced game: the room's game list again
                l->state = isInRoom;
                l->ownGame = false;
            }
            LobbyMirror();
        }
    }
}

// ---- the connect dialog

void searchLan(Tglapp& app, TNetz& n) {
    std::vector<std::string> computers, descriptions;
    getlancomputers(computers, app.workdir);
    for (std::string& c : computers) {
        std::size_t lead = 0;
        while (lead < c.size() && (c[lead] == '/' || c[lead] == '\\')) ++lead;
        c.erase(0, lead);
    }
    std::vector<std::string>& hosts = lanHosts();
    hosts.clear();
    searchlangames(descriptions, hosts, computers, kLanProbeTimeout, n.gamePort, n.hub);
    const int d = diSpieleImNetzwerk;
    if (!descriptions.empty() && panel::element(d, elLanSpiele)) {
        const int keep = app.createin;
        app.DelStrings(d, elLanSpiele, true);
        app.SetCreateIn(d);
        for (const std::string& line : descriptions) app.AddString(elLanSpiele, line, 0);
        if (app.diags.exists(keep)) app.createin = keep;
        app.SetTopIndex(d, elLanSpiele, 0);
        app.SetSelIndex(d, elLanSpiele, 1);
        app.CallDialog(d);
        return;
    }
    // nothing found: the dialog is usable again and says so
    connectdialogready("");
    n.show_error(103);
}

void connect(Tglapp& app, TNetz& n) {
    const int d = diNetzwerkspielTeilnehmen;
    if (!panel::element(d, elTeilnehmenHost)) return;
    connectdialogbusy(false);
    panel::setChecked(diNetzwerkspiel, elNetzBereit, false);
    std::string host = app.ReadCaption(d, elTeilnehmenHost);
    // a host from the list of games found comes with a leading blank
    if (!host.empty() && host[0] == ' ') {
        app.SetCaption(d, elTeilnehmenHost, "");
        host.erase(0, 1);
    }
    n.ownSlot = 0;
    if (host.empty()) {
        searchLan(app, n);
        return;
    }
    bool ok = false;
    if (n.is_servergame()) {
        // the typed text names a game of the lobby server: a text that is no such number
        // is refused like a connection that cannot be made
        std::int32_t number = 0;
        if (ParseLobbyGameNumber(host, number)) {
            n.joinGame = number;
            ok = n.c_create(n.lobbyPort, n.lobbyHost, false);
        }
    } else {
        ok = n.c_create(0, host, false);
    }
    if (!ok) {
        connectdialogready("");
        n.show_error(101);
    }
}

void connectDialog(Tglapp& app, TNetz& n, int e) {
    if (e == elTeilnehmenVerbinden)
        connect(app, n);
    else if (e == kBack)
        app.HideDialog(diNetzwerkspielTeilnehmen);
}

// ---- the games found on the local network

void lanGames(Tglapp& app, int e) {
    const int d = diSpieleImNetzwerk;
    if (e == elLanTeilnehmen) {
        hideIfShown(app, d);
        const int line = panel::element(d, elLanSpiele) ? app.ReadSelIndex(d, elLanSpiele) : 0;
        const std::vector<std::string>& hosts = lanHosts();
        if (line < 1 || line > static_cast<int>(hosts.size()) || !panel::element(diNetzwerkspielTeilnehmen, elTeilnehmenVerbinden)) {
            connectdialogready("");
            return;
        }
        app.SetCaption(diNetzwerkspielTeilnehmen, elTeilnehmenHost, " " + hosts[static_cast<std::size_t>(line - 1)]);
        app.CreateClickEvent(diNetzwerkspielTeilnehmen, elTeilnehmenVerbinden);
    } else if (e == elLanAbbruch) {
        hideIfShown(app, d);
        connectdialogready("");
    }
}

}  // namespace

bool ParseLobbyGameNumber(const std::string& text, std::int32_t& number) {
    if (text.empty() || text[0] < '0' || text[0] > '9') return false;
    std::int32_t v = 0;
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || at != end) return false;
    number = v;
    return true;
}

const std::vector<std::string>& LanGameHosts() { return lanHosts(); }

bool NetDialogClick(Tglapp& app, int d, int e) {
    TNetz* np = Netz1();
    if (!np || d < 1) return false;
    TNetz& n = *np;
    if (d == diNetzwerkMenue) {
        networkMenu(app, n, e);
    } else if (d == diNetzwerkspielEinleiten) {
        hostDialog(app, n, e);
    } else if (d == diNetzwerkspielTeilnehmen) {
        connectDialog(app, n, e);
    } else if (d == diSpieleImNetzwerk) {
        lanGames(app, e);
    } else if (d == diChatPanel) {
        if (e == elChatClose)
            n.chatinputclose();
        else if (e == elChatEingabe + 1)
            n.chatenter();
    } else if (d == diNetzwerkspiel) {
        NetSetupClick(app, n, e);
    } else {
        return false;
    }
    return true;
}

void NetGameChosen(Tglapp& app, bool internet) {
    if (internet && panel::element(diInternetInfo, kTitle)) app.SetCaption(diInternetInfo, kTitle, "Internetspiel");
    if (TNetz* n = Netz1()) n->ownName = std::string_view(caption(app, diNetzwerkspiel, elNetzName)).substr(0, kOwnNameMax);
    THTTPServer& lobby = LobbyFirstUse(app);
    if (internet) {
        lobby.connect();
    } else {
        // a game of the local network is on no lobby server
        if (!lobby.is_online()) lobby.serverType = 0;
        if (panel::dialog(diNetzwerkMenue)) app.CallDialog(diNetzwerkMenue);
    }
    LobbyMirror();
}

void PlaceNetClicks(Tglapp& app) {
    app.objects.netClick = [&app](int d, int e) { return NetDialogClick(app, d, e); };
    app.objects.netGame = [&app](bool internet) { NetGameChosen(app, internet); };
}

// The lobby's state before its name prompt again, and its rooms or games listed anew.
void LobbyRefresh() {
    THTTPServer* l = Lobby();
    if (!l) return;
    l->state = l->returnState;
    if (l->state == isConnected) {
        l->list_rooms(false);
        l->show_rooms(true);
    } else if (l->state >= isInRoom && l->state <= isDirectConnecting) {
        l->list_games(false);
    }
    LobbyMirror();
}

}  // namespace hlc
