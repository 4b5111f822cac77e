// The replacement host's set-up dialog once the other player is back; saves
// build/dialogs_host_change_setup_4x3.png.
#include <gtest/gtest.h>

#include "engine/services_shell.h"
#include "host_change_fixture.h"
#include "net/netz_seats.h"
#include "net/netz_session.h"
#include "tests/app/dialog_renderer.h"

namespace hlc {
namespace {

using namespace nettest;

TEST(HostChangeRender, TheReplacementHostsSetUpDialog) {
    DialogRenderer r(1024, 768, AspectClass::k4x3);
    if (!r.ok()) GTEST_SKIP() << "no display or no built pictures";
    TNetz anna(r.app->sockets);
    ScopedService<NetService> place(anna);
    // Table sets ruleString only on the players it makes itself, so a placed transport needs its
    // own before the joins.
    anna.glue.ruleString = [&anna] { return MakeRuleString(anna); };
    r.app->SetTopIndex(diNetzwerkspiel, elNetzSpielerzahl, 7);
    // Index 0 puts Anna on slot 2 as the designated client and Bert on slot 3; phase 1 is the
    // set-up. Table keeps only a plain pointer to her, so she is declared first and outlives it.
    Table t({"Anna", "Bert"}, 1, &r.app->sockets, &anna, 0);
    TNetz& bert = t.at(1);
    t.hostGoes(false);
    ASSERT_TRUE(pumpUntil(r.app->sockets, [&] { return anna.reconnect_phase() == 1 && bert.reconnect_phase() == 2; }));
    // One jump covers both waits: Anna's ends after 1000 ms, Bert's after 3000. Her tick comes
    // first, so slot 3 is free again when he reconnects.
    t.clock.advance(3000);
    t.tick(anna);
    t.tick(bert);
    // The first JOINRESP came from Hans, the second is Anna's.
    ASSERT_TRUE(pumpUntil(r.app->sockets, [&] { return countLog(bert, "c_read JOINRESP") == 2; }));
    bert.send_playerinfo(0, bert.ownSlot);
    ASSERT_TRUE(pumpUntil(r.app->sockets, [&] { return anna.slots[3].name.str() == "Bert"; }));
    netplayerlist(false, true);

    const THLCDialog& dl = r.app->dlg(diNetzwerkspiel);
    for (int e = 1; e <= dl.count; ++e) r.app->SetVisibleAbsolute(diNetzwerkspiel, e, dl.el(e).visible != 0);
    const Shot s = r.paintOnly(diNetzwerkspiel);
    r.save(s, "host_change_setup");
    expectDialogDrawn(r, s, dl, "host_change_setup");
    // Element positions are relative to the dialog, so its origin is added before scaling to
    // picture pixels.
    auto inkOf = [&](int e, int w) {
        const THLCElement& el = dl.el(e);
        return s.ink(r.px(dl.x + el.x), r.py(dl.y + el.y), r.px(dl.x + el.x + w), r.py(dl.y + el.y + 24));
    };
    EXPECT_EQ(r.app->ReadCaption(diNetzwerkspiel, elNetzSitzName[2]), "Host: Anna \x7F");
    EXPECT_EQ(r.app->ReadCaption(diNetzwerkspiel, elNetzSitzName[3]), "Client: Bert \x7F");
    // A caption can be set yet never painted; the ink count checks the picture itself.
    EXPECT_GT(inkOf(elNetzSitzName[2], 120), 20);
    EXPECT_GT(inkOf(elNetzSitzName[3], 120), 20);
    // the old host's row is empty: it is open again
    EXPECT_EQ(dl.el(elNetzSitzName[1]).visible, 0);
}

}  // namespace
}  // namespace hlc
