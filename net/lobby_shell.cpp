// The lobby's glue on the main window.
#include "net/lobby_shell.h"

#include <memory>

#include "app/dialog_globals.h"
#include "app/glapp.h"
#include "engine/panel_access.h"
#include "engine/services_net.h"
#include "net/netz_session.h"
#include "net/lan_search.h"
#include "net/netz_place.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/process.h"
#include "platform/registry.h"

namespace hlc {

namespace {

constexpr int kCapTitle = 1;  // the dialog's caption element
// the name dialog's elements besides its globals
constexpr int kNameLabel = 2, kNameText = 3;

// Holds the one lobby, empty until LobbyFirstUse fills it and again after the shell's release
// hook. It is handed out by reference so that those two can set and reset it.
std::unique_ptr<THTTPServer>& lobbyNow() {
    static std::unique_ptr<THTTPServer> p;
    return p;
}

// Dialog number 0 stands for a dialog that is not there, so it is ruled out before the element is
// looked up.
bool built(int dialog, int element) { return dialog != 0 && panel::element(dialog, element) != nullptr; }

void mirror() { LobbyMirror(); }

// The close query's and the developer tools' view of the lobby; without one it is offline.
class LobbyView final : public LobbyService {
public:
    bool is_online() override {
        THTTPServer* l = Lobby();
        return l && l->is_online();
    }
    int state() override {
        THTTPServer* l = Lobby();
        return l ? l->state : isNotConnected;
    }
    // The hlc:: is needed: the plain name would find this method itself and call it without end.
    void lobbyleave(int mode) override { hlc::lobbyleave(mode); }
    std::string get_ip(const std::string& caption) override {
        std::string address;
        // The result of get_ip is not needed here, because address stays empty without a lobby and
        // is empty when the reply does not look like an address.
        if (THTTPServer* l = Lobby()) l->get_ip(caption, address);
        return address;
    }
};

// The network glue's way out of the lobby: 1 disconnects, 2 goes one step back (a game on
// a binary lobby server first counts as not connected), 3 disconnects at a game's start.
void leaveLobby(int kind) {
    THTTPServer* l = Lobby();
    if (!l) return;
    if (l->is_online()) {
        // While online, any kind other than 2 disconnects. Offline, which includes the error
        // state, kinds 1 and 3 change nothing and kind 2 sets the state to not connected before
        // the step back.
        if (kind == 2)
            l->go_back();
        else
            l->disconnect(false, kind == 3 ? "Internetspiel starten.." : "");
    } else if (kind == 2) {
        l->state = isNotConnected;
        l->go_back();
    }
    mirror();
}

// The lobby dialog's buttons; a second click on its list is the dispatcher's.
bool lobbyClick(int d, int e) {
    THTTPServer* lobby = Lobby();
    // The test for 0 keeps a click without a dialog from matching while diInternetspiel itself is
    // still 0.
    if (!lobby || d == 0 || d != diInternetspiel) return false;
    if (e == elInternetButton1) {
        lobby->on_button(1);
    } else if (e == elInternetButton2) {
        lobby->on_button(2);
    } else if (e == elInternetButton3) {
        lobby->on_button(3);
    } else if (e == elInternetZurueck) {
        lobby->go_back();
    } else {
        // Elements other than the four buttons, the list among them, are reported as not handled,
        // and the mirror step is skipped.
        return false;
    }
    // A button may have changed the lobby's state, so the transport's copy is renewed before the
    // click counts as handled.
    mirror();
    return true;
}

}  // namespace

// The entries keep a reference to app, so app must outlive the lobby. modalPass has to be set
// before the first request, which asserts it; the other entries may stay empty.
void LobbyShellGlue(Tglapp& app, THTTPServer& lobby) {
    TLobbyGlue& g = lobby.glue;
    g.modalPass = [&app] { app.Mainloop(true); };
    g.inModalPass = [&app] { return app.modalpass; };
    g.showProgress = [&app](const std::string& text) {
        // Without the box's text element the request simply runs on with no progress shown.
        if (!panel::element(diInternetInfo, 2)) return;
        app.SetCaption(diInternetInfo, 2, text);
        // called, so its hiding hands the turn back: an on-top lobby dialog that lost it
        // would no longer be drawn
        app.CallDialog(diInternetInfo);
    };
    g.hideProgress = [&app] {
        if (panel::dialog(diInternetInfo)) app.HideDialog(diInternetInfo);
    };
    g.messageBox = [](const std::string& text) { PlainMessageBox(FileNameOf(ParamStr(0)), text); };
    g.ownName = [] {
        // The transport is looked up at each call, so the name is the current one, and empty when
        // there is no transport.
        TNetz* n = Netz1();
        return n ? n->ownName.str() : std::string();
    };
}

// The entries look up dialogs and the transport when they are called, not here, so this can run
// before either exists. As in LobbyShellGlue, they hold app by reference.
void LobbyUiGlue(Tglapp& app, THTTPServer& lobby) {
    TLobbyUi& u = lobby.ui;
    u.showLobby = [&app](bool withGamesReturn) {
        if (!panel::dialog(diInternetspiel)) return;
        app.ShowDialog(diInternetspiel);
        if (withGamesReturn) app.dlg(diInternetspiel).caller = checked16(diNeuesSpiel);
    };
    u.hideLobby = [&app](bool keep) {
        if (!panel::dialog(diInternetspiel)) return;
        if (keep) app.InvsbDialog(diInternetspiel);
        else app.HideDialog(diInternetspiel);
    };
    u.setLines = [&app](const std::vector<std::string>& lines, bool selectFirst, int columns) {
        if (!built(diInternetspiel, elInternetListe)) return;
        app.SetEnabled(diInternetspiel, elInternetListe, true);
        app.elem(diInternetspiel, elInternetListe).columns = checked16(columns);
        // AddString is given no dialog, so the one to fill is named here first. The old lines are
        // deleted before the new ones go in, which makes each call replace the whole list.
        app.SetCreateIn(diInternetspiel);
        app.DelStrings(diInternetspiel, elInternetListe, true);
        for (const std::string& l : lines) app.AddString(elInternetListe, l, 0);
        if (selectFirst) {
            // The first line has selection index 1 but top index 0. Without selectFirst neither
            // index is set here.
            app.SetSelIndex(diInternetspiel, elInternetListe, 1);
            app.SetTopIndex(diInternetspiel, elInternetListe, 0);
        }
    };
    u.setText = [&app](const std::string& text) {
        if (built(diInternetspiel, elInternetText)) app.SetCaption(diInternetspiel, elInternetText, text);
    };
    u.setButton = [&app](int button, const std::string& caption, bool shown, bool enabled) {
        // Any number other than 1 or 2 means the third button.
        const int e = button == 1 ? elInternetButton1 : button == 2 ? elInternetButton2 : elInternetButton3;
        if (!built(diInternetspiel, e)) return;
        // An empty caption leaves the present text, so a caller can change just visibility and
        // enabling.
        if (!caption.empty()) app.SetCaption(diInternetspiel, e, caption);
        app.SetVisible(diInternetspiel, e, shown);
        app.SetEnabled(diInternetspiel, e, enabled);
    };
    u.selectedLine = [&app] {
        // 0 stands for no selection when the list is not built, as its lines count from 1.
        return built(diInternetspiel, elInternetListe) ? app.ReadSelIndex(diInternetspiel, elInternetListe) : 0;
    };
    u.messageBox = [&app](const std::string& text, const std::string& title) { app.msgbox(text, title, 0); };
    u.askYesNo = [&app](const std::string& text, const std::string& title) {
        // Just the one code at index 2 counts as yes; any other way of closing the box counts as
        // no.
        return app.msgbox(text, title, 4) == app.msgboxcodes[2];
    };
    u.welcome = [&app](const std::string& text) {
        const int d = diNetzwerkspielEinleiten;
        if (!built(d, elEinleitenName)) return;
        app.SetCaption(d, kCapTitle, "Internetspiel");
        app.SetCaption(d, kNameText, text);
        app.SetCaption(d, kNameLabel, "Name:");
        // The name typed in the network dialog is carried over when that dialog is built;
        // otherwise the name field keeps what it had.
        if (built(diNetzwerkspiel, elNetzName))
            app.SetCaption(d, elEinleitenName, app.GetCaption(diNetzwerkspiel, elNetzName));
        app.SetVisible(d, elEinleitenGeschlecht, true);
        app.ShowDialog(d);
    };
    u.hideNetworkSetup = [&app] {
        if (panel::dialog(diNetzwerkspiel)) app.HideDialog(diNetzwerkspiel);
    };
    u.connectTo = [&app](const std::string& hostField) {
        if (!built(diNetzwerkspielTeilnehmen, elTeilnehmenHost)) return;
        // The host must be in the field before the command for the connect element is given in the
        // next step.
        app.SetCaption(diNetzwerkspielTeilnehmen, elTeilnehmenHost, hostField);
        app.FormMouseWheelDown(kCommandShift, diNetzwerkspielTeilnehmen, elTeilnehmenVerbinden);
    };
    u.hostSetup = [&app] { app.FormMouseWheelDown(kCommandShift, diNetzwerkMenue, elNetzEinleiten); };
    // the games' hosts are probed as the LAN game search probes its candidates
    u.searchGames = [](const std::vector<std::string>& candidates, int timeoutMs) {
        // Without a transport there is no port or hub to search with, and the result goes back
        // with nothing filled in.
        TLobbyProbe p;
        if (TNetz* n = Netz1())
            searchlangames(p.descriptions, p.hosts, candidates, timeoutMs, n->gamePort, n->hub);
        return p;
    };
    u.closeMain = [&app] { app.closeme(); };
    u.openAddress = [](const std::string& url) { return OpenWebAddress(url); };
    u.skipFrame = [&app] { app.kflag = true; };
    u.clearOwnName = [] {
        if (TNetz* n = Netz1()) n->ownName.clear();
    };
    u.clearGameName = [] {
        if (TNetz* n = Netz1()) n->title.clear();
    };
    u.setRoom = [](std::int32_t room) {
        if (TNetz* n = Netz1()) n->joinRoom = room;
    };
}

std::string LobbyMainAddress(const std::string& workdir) {
    return ReadRegistryValue("LobbyServer", ProgramPath(workdir, "data/settings/registry.txt"));
}

void PlaceLobby(Tglapp& app) {
    // Static because the installed service is a pointer to it. It asks Lobby() at each call, so it
    // can be installed before the lobby is made and outlast its release.
    static LobbyView view;
    Service<LobbyService>::install(&view);
    app.objects.httpserver.make = [&app] { LobbyFirstUse(app); };
    // Destroys the lobby, which stops the transfers of its workers and waits for their threads.
    // Pointers taken from Lobby() earlier are invalid afterwards.
    app.objects.httpserver.release = [] { lobbyNow().reset(); };
    app.objects.httpserverExists = [] { return lobbyNow() != nullptr; };
    app.objects.lobbyClick = [](int d, int e) { return lobbyClick(d, e); };
    app.objects.lobbyTick = [] {
        // A tick does not create the lobby; until first use, this hook has no effect.
        if (THTTPServer* l = Lobby()) l->tick();
        mirror();
    };
}

// Address and glue are set once, when the lobby is made; later calls return the same object until
// it is released, after which the next call builds a new one.
THTTPServer& LobbyFirstUse(Tglapp& app) {
    auto& p = lobbyNow();
    if (!p) {
        p = std::make_unique<THTTPServer>(false);
        p->mainBase = LobbyMainAddress(app.workdir);
        LobbyShellGlue(app, *p);
        LobbyUiGlue(app, *p);
        // The transport gets its two hooks here and nowhere else in this function's later calls,
        // so it should exist by the lobby's first use. Both hooks ask Lobby() when called and so
        // do nothing once the lobby is released.
        if (TNetz* n = Netz1()) {
            n->glue.lobbyLeave = leaveLobby;
            n->glue.lobbyConnectFailed = [] {
                if (THTTPServer* l = Lobby()) l->connect_failed();
            };
        }
    }
    return *p;
}

THTTPServer* Lobby() { return lobbyNow().get(); }

// The transport holds plain copies, so code that changes the lobby's state or server type has to
// call this afterwards. With either object missing nothing is written.
void LobbyMirror() {
    THTTPServer* lobby = Lobby();
    TNetz* n = Netz1();
    if (!lobby || !n) return;
    n->lobbyServerType = lobby->serverType;
    n->lobbyOnline = lobby->is_online();
}

}  // namespace hlc
