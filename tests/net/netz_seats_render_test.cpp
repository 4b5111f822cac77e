// The set-up dialog after a received rule string, under a real GL context: saved as
// build/dialogs_netzwerkspiel_rules_4x3.png; choosers, rows and the title drawn.
#include <gtest/gtest.h>

#include "engine/panel_access.h"
#include "net/netz.h"
#include "net/netz_seats.h"
#include "tests/app/dialog_renderer.h"

namespace hlc {
namespace {

TEST(NetzSeatsRender, AReceivedRuleStringShowsInTheSetUpDialog) {
    DialogRenderer r(1024, 768, AspectClass::k4x3);
    if (!r.ok()) GTEST_SKIP() << "no display or no built pictures";
    TcpHub hub;
    TNetz n(hub);
    n.isClient = true;
    n.ownSlot = 2;
    ASSERT_TRUE(ApplyRuleString(n, "4232332" "330" "221" "410" "110" "520" "520" "520" "520" "Freitagsrunde", 1));
    const int d = diNetzwerkspiel;
    EXPECT_EQ(r.app->ReadCaption(d, 1), "Freitagsrunde");
    EXPECT_EQ(panel::choice(d, elNetzZeit), 4);
    EXPECT_EQ(panel::choice(d, elNetzSpielerzahl), 3);
    EXPECT_EQ(panel::choice(d, elNetzSitzStaerke[1]), 3);
    const Shot s = r.paintOnly(d);
    r.save(s, "netzwerkspiel_rules");
    expectDialogDrawn(r, s, r.app->dlg(d), "netzwerkspiel_rules");
}

}  // namespace
}  // namespace hlc
