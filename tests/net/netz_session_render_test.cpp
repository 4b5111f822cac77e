// The set-up dialog drawn with a host, a client and a computer row and a chat list;
// saves build/dialogs_netz_setup_*.png.
#include <gtest/gtest.h>

#include "net/netz_chat.h"
#include "net/netz_session.h"
#include "net_fixture.h"
#include "tests/app/dialog_renderer.h"

namespace hlc {
namespace {

using namespace nettest;

// Draws the set-up dialog in each window shape from a live session and checks the picture for ink.
// A hosting transport and a second one that joins it share the renderer's sockets, so pumping that
// one hub serves both ends. The order matters: the host is installed as the service before
// createsession, the join is complete before the rows are filled, and netplayerlist runs after the
// choosers are set and before the picture is taken.
TEST(NetzSessionRender, SetUpDialogWithRowsAndChat) {
    for (const Shape& k : kShapes) {
        DialogRenderer r(k.w, k.h, k.c);
        // The skip leaves the whole test, so the remaining shapes are not tried either.
        if (!r.ok()) GTEST_SKIP() << "no display or no built pictures";
        TNetz host(r.app->sockets);
        // createsession takes no transport and finds it through the service; the scope removes it
        // before the host is destroyed.
        ScopedService<NetService> place(host);
        // Port 0 lets the system choose a free port, which Eva then reads from listenPort.
        host.gamePort = 0;
        host.ownName = "Hans";
        host.title = "Hans' Spiel";
        r.app->SetTopIndex(diNetzwerkspiel, elNetzSpielerzahl, 5);
        createsession(false);
        ASSERT_TRUE(host.isHost);
        TNetz eva(r.app->sockets);
        eva.ownName = "Eva";
        ASSERT_TRUE(eva.c_create(host.listenPort(), "127.0.0.1", false));
        ASSERT_TRUE(pumpUntil(r.app->sockets, [&] { return host.slots[2].state == slClient; }));
        host.slots[2].ready = 1;
        r.app->SetTopIndex(diNetzwerkspiel, elNetzSitzArt[3], 2);
        r.app->SetTopIndex(diNetzwerkspiel, elNetzSitzStaerke[3], 3);
        netplayerlist(false, true);
        chatlistadd("Hans: Willkommen am Tisch!");
        chatlistadd("Eva: Hallo, ich bin gleich bereit, nur noch kurz die Regeln lesen");
        chatlistadd("Hans: Gut.");

        const THLCDialog& dl = r.app->dlg(diNetzwerkspiel);
        // the picture of the finished fades
        for (int e = 1; e <= dl.count; ++e) r.app->SetVisibleAbsolute(diNetzwerkspiel, e, dl.el(e).visible != 0);
        const Shot s = r.paintOnly(diNetzwerkspiel);
        r.save(s, "netz_setup");
        expectDialogDrawn(r, s, dl, "netz_setup");
        // the two names and the chat lines have ink; the kick button beside the client's row
        auto inkOf = [&](int e, int w) {
            // Element positions are relative to the dialog and in its own units; px and py turn
            // them into picture pixels, so one set of widths serves all shapes.
            const THLCElement& el = dl.el(e);
            return s.ink(r.px(dl.x + el.x), r.py(dl.y + el.y), r.px(dl.x + el.x + w), r.py(dl.y + el.y + 24));
        };
        EXPECT_GT(inkOf(elNetzSitzName[1], 120), 20);
        EXPECT_GT(inkOf(elNetzSitzName[2], 120), 20);
        EXPECT_GT(inkOf(elNetzChat, 280), 40);
        const THLCElement& kick = dl.el(elNetzSitzMarke[2]);
        EXPECT_GT(s.drawn(r.px(dl.x + kick.x), r.py(dl.y + kick.y), r.px(dl.x + kick.x + 18), r.py(dl.y + kick.y + 18)),
                  10);
    }
}

}  // namespace
}  // namespace hlc
