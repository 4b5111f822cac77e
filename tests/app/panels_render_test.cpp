// The in-game action dialog with the poker row and the raise arrows, the label backdrop,
// the round result table, both pages of the help, the network set-up, the developer info
// panel and the tutorial strip under a real GL context, saved as build/dialogs_*.png and
// checked by pixel properties.
#include <gtest/gtest.h>

#include "platform/cp1252.h"
#include "tests/app/dialog_renderer.h"

using namespace hlc;

namespace {

// The action dialog as the poker game shows it: the four betting buttons with their
// arrows beside the raise button, the info line left of them.
void pokerRow(Tglapp& a) {
    const int d = diIngame;
    THLCDialog& dl = a.dlg(d);
    dl.x = 180;
    dl.y = 546;
    dl.width = 548;
    dl.height = 53;
    for (int e = 1; e <= dl.count; ++e) {
        a.SetVisibleAbsolute(d, e, false);
        if (dl.el(e).y == 0) dl.el(e).y = 10;
    }
    static const char* const captions[4] = {"Passen", "Mitgehen", "Erhöhen", "All-In"};
    static constexpr int widths[4] = {80, 140, 130, 100}, xs[4] = {20, 110, 260, 438};
    for (long i = 1; i <= 4; ++i) {
        const int e = elIngameFarbe[i];
        a.SetCaption(d, e, W(captions[i - 1]));
        dl.el(e).width = widths[i - 1];
        dl.el(e).x = static_cast<std::int16_t>(xs[i - 1]);
        a.SetVisibleAbsolute(d, e, true);
    }
    const int right = dl.el(elIngameFarbe[3]).x + dl.el(elIngameFarbe[3]).width;
    for (long i = 1; i <= 4; ++i) {
        const int e = elIngamePfeil[i];
        dl.el(e).x = static_cast<std::int16_t>(right + 1 + (i >= 3 ? 22 : 0));
        a.SetVisibleAbsolute(d, e, true);
    }
}

}  // namespace

TEST(PanelRender, ActionDialogWithThePokerRowAndTheArrows) {
    for (const Shape& shape : kShapes) {
        DialogRenderer r(shape.w, shape.h, shape.c);
        if (!r.ok()) GTEST_SKIP() << "no display or no built pictures";
        Tglapp& a = *r.app;
        pokerRow(a);
        const Shot s = r.paintOnly(diIngame);
        r.save(s, "ingame_poker");
        const THLCDialog& dl = a.dlg(diIngame);
        for (long i = 1; i <= 4; ++i) {
            const THLCElement& b = dl.el(elIngameFarbe[i]);
            const int x = dl.x + b.x, y = dl.y + b.y;
            EXPECT_GT(s.ink(r.px(x), r.py(y), r.px(x + b.width), r.py(y + b.height)), 15) << "button " << i;
        }
        for (long i = 1; i <= 4; ++i) {
            const THLCElement& p = dl.el(elIngamePfeil[i]);
            const int x = dl.x + p.x, y = dl.y + p.y;
            EXPECT_GT(s.drawn(r.px(x), r.py(y), r.px(x + 18), r.py(y + 18)), 10) << "arrow " << i;
        }
        // the two arrows of a column do not overlap
        EXPECT_LE(dl.el(elIngamePfeil[1]).y + 18, dl.el(elIngamePfeil[2]).y);
    }
}

TEST(PanelRender, TheLabelBackdropNeedsMoreThanThreeCharacters) {
    DialogRenderer r(1024, 768, AspectClass::k4x3);
    if (!r.ok()) GTEST_SKIP() << "no display or no built pictures";
    Tglapp& a = *r.app;
    const int d = diIngame;
    THLCDialog& dl = a.dlg(d);
    for (int e = 1; e <= dl.count; ++e) a.SetVisibleAbsolute(d, e, e == elIngameText);
    dl.el(elIngameText).x = 0;
    const THLCElement& t = dl.el(elIngameText);
    const int x = dl.x + t.x, y = dl.y + t.y;
    // the plate reaches above the glyphs: the band there is empty without it
    auto plate = [&](const Shot& s) { return s.drawn(r.px(x + 14), r.py(y - 16), r.px(x + 60), r.py(y - 2)); };
    struct Case {
        const char* text;
        bool backdrop;
    };
    for (const Case& c : {Case{"abc", false}, Case{"abcd", true}, Case{"Mitgehen: 40", true}, Case{"", false}}) {
        a.SetCaption(d, elIngameText, c.text);
        const Shot s = r.paintOnly(d);
        r.save(s, std::string("ingame_text_") + std::to_string(std::string(c.text).size()));
        if (c.backdrop) {
            EXPECT_GT(plate(s), 100) << c.text;
        } else {
            EXPECT_EQ(plate(s), 0) << c.text;
        }
        if (*c.text) {
            EXPECT_GT(s.ink(r.px(x), r.py(y), r.px(x + 140), r.py(y + 30)), 5) << c.text;
        }
    }
}

TEST(PanelRender, ResultTableHelpNetworkInfoAndTutorial) {
    for (const Shape& shape : kShapes) {
        DialogRenderer r(shape.w, shape.h, shape.c);
        if (!r.ok()) GTEST_SKIP() << "no display or no built pictures";
        Tglapp& a = *r.app;
        struct Case {
            const char* name;
            int d;
        };
        for (const Case& c : {Case{"spielliste", diSpielliste}, Case{"netzwerkspiel", diNetzwerkspiel},
                              Case{"infopanel", diInfoPanel}, Case{"tutorialpanel", diTutorialPanel}}) {
            const Shot s = r.paintOnly(c.d);
            r.save(s, c.name);
            expectDialogDrawn(r, s, a.dlg(c.d), std::string(c.name) + "_" + r.suffix());
        }
        // the upper list shows its first lines
        {
            const Shot s = r.paintOnly(diSpielliste);
            const THLCDialog& dl = a.dlg(diSpielliste);
            const THLCElement& top = dl.el(elListeOben);
            const int x = dl.x + top.x, y = dl.y + top.y;
            EXPECT_GT(s.ink(r.px(x), r.py(y), r.px(x + top.width), r.py(y + top.height)), 40);
        }
        // the developer panel's test buttons carry their captions
        {
            const Shot s = r.paintOnly(diInfoPanel);
            const THLCDialog& dl = a.dlg(diInfoPanel);
            for (int e = 6; e <= 19; ++e) {
                const THLCElement& b = dl.el(e);
                const int x = dl.x + b.x, y = dl.y + b.y;
                EXPECT_GT(s.ink(r.px(x), r.py(y), r.px(x + b.width), r.py(y + b.height)), 3) << "button " << e;
            }
        }
        // each help page draws its own children only
        const THLCDialog& help = a.dlg(diHilfe);
        const THLCElement& search = help.el(elHilfeSuchen);
        const int sx = help.x + search.x, sy = help.y + search.y;
        for (int page : {1, 2}) {
            a.SetPageIndex(diHilfe, elHilfeSeiten, page);
            const Shot s = r.paintOnly(diHilfe);
            r.save(s, "hilfe_seite" + std::to_string(page));
            expectDialogDrawn(r, s, help, "hilfe_" + std::to_string(page) + "_" + r.suffix());
            const int ink = s.ink(r.px(sx), r.py(sy), r.px(sx + search.width), r.py(sy + search.height));
            if (page == 2) {
                EXPECT_GT(ink, 10) << "the search button";
            } else {
                EXPECT_EQ(ink, 0) << "the search button shows on the contents page";
            }
        }
    }
}
