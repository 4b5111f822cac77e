// The transports at their places in the shell's creation and shut-down order.
#include "net/netz_place.h"

#include <memory>

#include "app/dialog_globals.h"
#include "app/glapp.h"
#include "engine/panel_access.h"
#include "net/netz_clicks.h"
#include "net/netz_events.h"
#include "net/netz_seats.h"

namespace hlc {

namespace {

// Registers functions that make and release the two transports, which the shell calls later at its
// own time. The lambdas share one TNetzPlaces, which therefore outlives the PlaceNetz call. Both
// transports get the same shell callbacks; the first is also installed as the network service,
// while the second is reached through a static pointer.
struct TNetzPlaces {
    // Declared first and so destroyed last, because both transports hold a plain pointer to it.
    TNetzMemo memo;  // the developer panel's log, shared by both
    std::unique_ptr<TNetz> netz1, netz2;
    // The service that netz1 displaced, put back on its release.
    NetService* before = nullptr;
};

TNetz*& netz2Now() {
    static TNetz* p = nullptr;
    return p;
}

// The callbacks hold app and n by reference, so both must be alive whenever one is called.
void shellGlue(Tglapp& app, TNetz& n) {
    n.glue.messageBox = [&app](const std::string& text, const std::string& title) { app.msgbox(text, title, 0); };
    n.glue.statusLine = [&app](const std::string& text) {
        if (panel::element(diNetzwerkspielTeilnehmen, elTeilnehmenStatus))
            app.SetCaption(diNetzwerkspielTeilnehmen, elTeilnehmenStatus, text);
    };
    n.glue.leaveLobbyGame = [&app] {
        if (app.objects.lobbyleave) app.objects.lobbyleave();
    };
    n.glue.click = [&app](int dialog, int element) { app.FormMouseWheelDown(kCommandShift, dialog, element); };
    n.glue.framePass = [&app] {
        // Closing is tested on both sides of the pass, since it may begin during it; false ends a
        // caller's waiting loop.
        if (app.closing()) return false;
        app.Mainloop(false);
        return !app.closing();
    };
    n.glue.ruleString = [&n] { return MakeRuleString(n); };
    n.glue.showDevPanel = [&app] { app.showLogPanel(); };
    n.glue.modalPass = [&app] { app.Mainloop(true); };
    n.glue.closing = [&app] { return app.closing(); };
    n.gamePort = NetGamePort(app.workdir);
}

}  // namespace

void PlaceNetz(Tglapp& app) {
    auto places = std::make_shared<TNetzPlaces>();
    // the network dialogs' clicks work on netz1
    PlaceNetClicks(app);
    app.objects.netz1.make = [&app, places] {
        places->netz1 = std::make_unique<TNetz>(app.sockets);
        places->netz1->memo = &places->memo;
        shellGlue(app, *places->netz1);
        // the game glue belongs to netz1 only
        places->netz1->glue.netevent = netevent;
        places->netz1->glue.countdownLine = ShowCountdown;
        places->before = Service<NetService>::install(places->netz1.get());
    };
    app.objects.netz1.release = [places] {
        // A release without a make changes nothing. Otherwise the service and netz2's
        // mainTransport are turned away from netz1 before it is destroyed, so neither is left
        // pointing at freed memory.
        if (!places->netz1) return;
        Service<NetService>::install(places->before);
        if (places->netz2) places->netz2->mainTransport = places->netz2.get();
        places->netz1.reset();
    };
    app.objects.netz2.make = [&app, places] {
        places->netz2 = std::make_unique<TNetz>(app.sockets, true);
        places->netz2->memo = &places->memo;
        if (places->netz1) places->netz2->mainTransport = places->netz1.get();
        shellGlue(app, *places->netz2);
        netz2Now() = places->netz2.get();
    };
    app.objects.devhost = [places] {
        if (places->netz2) places->netz2->h_create(1, false);
    };
    app.objects.netz2.release = [places] {
        // Cleared first, so that Netz2() gives nullptr while the object is being destroyed.
        netz2Now() = nullptr;
        places->netz2.reset();
    };
}

// Gives nullptr when the installed service is some other NetService.
TNetz* Netz1() { return dynamic_cast<TNetz*>(&netz1()); }
TNetz* Netz2() { return netz2Now(); }

}  // namespace hlc
