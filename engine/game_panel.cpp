// The game panel, the info panel's seat elements and icons, and the standings geometry.
#include "engine/game_panel.h"

#include <algorithm>

#include "engine/action_texts.h"
#include "engine/game_flow.h"
#include "engine/game_state.h"
#include "engine/panel_access.h"
#include "engine/poker_options.h"
#include "engine/pots.h"
#include "engine/seat_queries.h"
#include "engine/services_net.h"
#include "engine/services_shell.h"
#include "platform/rounding.h"

namespace hlc {

namespace {

// Lays out and fills the in-game choice panel, the seat lines and icons of the info panel, and the
// standings dialog. LayoutGamePanel and the standings forms multiply horizontal design values by a
// factor chosen from the display flags, while vertical ones stay fixed. ShowGamePanel reads the
// seat on turn and its choice block from the game state, decides whether a local player has to
// choose, and shows the matching buttons. LayoutResultDialog picks the full or the compact
// standings form, and both build on standingsList and placeStandingsTail.
TPanelIcons defaultIcons() {
    TPanelIcons p;
    for (int i = 1; i <= 5; ++i) p.first[i] = 10 + i;
    for (int i = 10; i <= 12; ++i) p.first[i] = 6 + i;
    p.second[1] = 9;
    p.second[2] = 10;
    return p;
}

// The clamp keeps loops from 1 to this count inside the 1..8 seat arrays; a negative count gives
// no passes.
int seatCount() { return std::clamp(anzspieler, 0, 8); }
int scaled(int v, float s) { return RoundInt(v * double(s)); }

// The display class's entry of a factor table: none, netbook, 16:9, 16:10.
template <class T>
T byClass(T none, T netbook, T wide, T wide10) {
    const THLCApplication* a = panel::app();
    if (!a) return none;
    T v = none;
    if (a->appoptions.aspectnetbook) v = netbook;
    if (a->appoptions.aspect169) v = wide;
    if (a->appoptions.aspect1610) v = wide10;
    return v;
}

void setGeometry(THLCElement* e, int x, int y, int w, int h) {
    if (!e) return;
    e->x = checked16(x);
    e->y = checked16(y);
    e->width = w;
    e->height = h;
}

// What both standings forms set on the list and the dialog.
THLCElement* standingsList(float s, int lines) {
    // Both lookups must succeed before anything is changed. A non-null result therefore also tells
    // the caller that the dialog exists, which is why both forms use the dialog pointer unchecked.
    THLCDialog* d = panel::dialog(diSpielliste);
    THLCElement* list = panel::element(diSpielliste, kElStandList);
    if (!d || !list) return nullptr;
    list->columns = 5;
    list->Ti = -7;
    list->viewlines = checked16(lines);
    list->width = scaled(400, s);
    d->width = checked16(scaled(462, s));
    // Keeps the dialog centred near x = 400 at any factor: at 1.0 it is 462 wide and starts at
    // 170, so its middle is 401.
    d->x = checked16(400 - scaled(230, s));
    if (panel::element(diSpielliste, kElStandList2)) dialogs().SetVisible(diSpielliste, kElStandList2, false);
    return list;
}

// The y values come in final and are not scaled; only the button's x follows the factor.
void placeStandingsTail(float s, int textY, int buttonY) {
    if (THLCElement* t = panel::element(diSpielliste, kElStandText)) t->y = checked16(textY);
    if (THLCElement* b = panel::element(diSpielliste, kElStandButton)) {
        b->y = checked16(buttonY);
        b->x = checked16(scaled(160, s));
    }
}

}  // namespace

TPanelIcons panelIcons = defaultIcons();

float GamePanelFactor() { return byClass(1.0f, 0.78125f, 0.75f, 5.0f / 6.0f); }
float StandingsFactor() { return byClass(1.0f, 0.79f, 0.75f, 0.833f); }
int StandingsArrowOffset() { return byClass(0, 6, 7, 5); }

void LayoutGamePanel(bool withHelp) {
    ShowdownHoleCardFlag = ShowdownWeakHandFlag = false;
    const bool poker = cg->GameKind == kGamePoker;
    if (withHelp && poker) ihc().Load("pokeri");
    const float s = GamePanelFactor();
    if (poker) {
        for (int e = kElBetFirst; e <= kElBetFirst + 3; ++e)
            if (THLCElement* b = panel::element(diIngame, e)) b->width = scaled(20, s);
        const bool german = UseGerman();
        // Widths and left edges of fold, call, raise and all-in at factor 1.0. The gap between
        // raise and all-in is left for the bet-amount buttons.
        static constexpr int gw[4] = {80, 140, 130, 100}, gx[4] = {20, 110, 260, 438};
        static constexpr int ew[4] = {80, 110, 110, 80}, ex[4] = {20, 110, 230, 390};
        if (THLCDialog* d = panel::dialog(diIngame)) d->width = checked16(scaled(german ? 548 : 480, s));
        for (int i = 0; i < 4; ++i)
            if (THLCElement* b = panel::element(diIngame, kElAction1 + i)) {
                b->width = scaled(german ? gw[i] : ew[i], s);
                b->x = checked16(scaled(german ? gx[i] : ex[i], s));
            }
        // Needs the raise button already placed by the loop above. The four bet-amount buttons
        // form two columns right of it: in German at factor 1.0 raise ends at 260 + 130 = 390, so
        // the columns start at 391 and 413, and the second ends at 433, before all-in at 438.
        if (const THLCElement* raise = panel::element(diIngame, kElAction1 + 2)) {
            const int right = raise->x + raise->width;
            const int xs[4] = {right + 1, right + 1, right + scaled(22, s) + 1, right + scaled(22, s) + 1};
            for (int i = 0; i < 4; ++i)
                if (THLCElement* b = panel::element(diIngame, kElBetFirst + i)) b->x = checked16(xs[i]);
        }
    }
    shell().qjladen();
    if (IsTournament() && panel::dialog(pokerDialogs.standings)) glapp->VsbDialog(pokerDialogs.standings, 1);
}

void ShowGamePanel(bool noshow) {
    TGameStateData& g = gs();
    if (THLCDialog* d = panel::dialog(diIngame)) {
        d->x = UseGerman() ? 180 : 210;
        d->height = 53;
        d->y = 546;
        // An element still at y = 0 counts as not yet placed and moves to 10. Repeated calls
        // change nothing more, since y is then no longer 0.
        for (int e = 1; e <= d->count; ++e)
            if (d->el(e).y == 0) d->el(e).y = 10;
    }
    const int s = g.akspi;
    // The range test comes first so that a seat outside 1..8 is never used as an index and counts
    // as not local.
    const bool local = s >= 1 && s <= 8 && cg->StackCards[s].PlayerKind == 0;
    if (shell().debugSwitch(17) || !local || g.ModeFlags[10] != 0) {
        // No panel opens for this seat. The decision is handed over in the state instead: the
        // seat, a copy of its choice block, and a pending code cleared so that an earlier answer
        // cannot be taken for the new one.
        g.DecisionSeat = s;
        g.blCopy = g.bl;
        g.PendingCode = 0;
        UpdatePanelButtons();
        return;
    }
    if (THLCApplication* a = panel::app()) a->kcEIndex = SeatElement(1);
    GamePanelFlag = 1;
    const TChoiceBlock& bl = g.bl;
    // Without a valid menu the panel flag stays set, but the buttons and the dialog are left as
    // they are.
    if (bl.MenuValid == 0) {
        UpdatePanelButtons();
        return;
    }
    // Everything is hidden first, so buttons of the previous menu cannot remain when the new one
    // has fewer.
    const int count = dialogs().ElementCount(diIngame);
    for (int e = 1; e <= count; ++e) dialogs().SetVisible(diIngame, e, false);
    if (bl.MenuKey == kMenuBetting) {
        UpdateBetButtons();
    } else {
        for (int e = kElBetFirst; e <= kElBetFirst + 3; ++e) dialogs().SetVisible(diIngame, e, false);
    }
    // An empty range: with a button count other than 4 or 1 the scale loop below does nothing.
    int first = 0, last = -1;
    if (bl.ButtonCount == 4) {
        const TSitz& z = g.sitz[s];
        const bool betting = bl.MenuKey == kMenuBetting;
        // Fold is always open. The seat's May flags lock the other three only in the betting menu;
        // any other four-button menu has all of them enabled.
        const bool enabled[4] = {true, !betting || z.MayCall != 0, !betting || z.MayRaise != 0,
                                 !betting || z.MayAllIn != 0};
        for (int i = 0; i < 4; ++i) {
            dialogs().SetVisible(diIngame, kElAction1 + i, true);
            dialogs().SetCaption(diIngame, kElAction1 + i, bl.MenuCaptions[i + 1].str());
            dialogs().SetEnabled(diIngame, kElAction1 + i, enabled[i]);
        }
        first = kElAction1;
        last = kElAction1 + 3;
    } else if (bl.ButtonCount == 1) {
        dialogs().SetVisible(diIngame, kElContinue, true);
        dialogs().SetCaption(diIngame, kElContinue, bl.MenuCaptions[1].str());
        first = last = kElContinue;
    }
    if (bl.MenuInfo.length() > 0) {
        dialogs().SetCaption(diIngame, kElMenuInfo, bl.MenuInfo.str());
        dialogs().SetVisible(diIngame, kElMenuInfo, true);
        dialogs().SetEnabled(diIngame, kElMenuInfo, true);
    }
    for (int e = first; e <= last; ++e)
        if (THLCElement* b = panel::element(diIngame, e)) b->scale = 1.0f;
    // With noshow the panel is fully prepared but not opened, and the chat input is left alone.
    if (!noshow) {
        dialogs().ShowDialog(diIngame);
        // An open chat panel gets its input reopened after the game panel appears, with the game
        // panel entered as its caller.
        if (IsNetworkGame() && panel::visible(diChatPanel)) {
            netz1().chatinputopen();
            panel::dialog(diChatPanel)->caller = checked16(diIngame);
        }
    }
    UpdatePanelButtons();
}

void ShowSeatElements(int seat, bool flag) {
    dialogs().SetVisible(diIPanel, SeatElement(seat), flag);
    dialogs().SetVisible(diIPanel, SeatFoldElement(seat), flag);
}

void UpdatePanelButtons() {
    if (cg->GameKind != kGamePoker) return;
    // Status line and fold element follow the last action, so a seat that folded reappears as soon
    // as its LastAction changes and this runs again.
    for (int s = 1; s <= seatCount(); ++s) ShowSeatElements(s, gs().sitz[s].LastAction != kActFolded);
}

void LayoutPanelIcons() {
    THLCApplication* a = panel::app();
    const auto lay = [a](int element, int y, bool texture, int tex) {
        THLCElement* e = panel::element(diIPanel, element);
        if (!e) return;
        setGeometry(e, 16, y, 60, 60);
        if (texture) a->SetTi(diIPanel, element, tex);
    };
    // The fifth icon is placed like the others but keeps the texture it already has.
    for (int i = 1; i <= 5; ++i) lay(panelIcons.first[i], 470, i <= 4, panelIcons.firstTexture[i]);
    for (int i = 10; i <= 12; ++i) lay(panelIcons.first[i], 470, true, panelIcons.firstTexture[i]);
    for (int i = 1; i <= 2; ++i) lay(panelIcons.second[i], 530, true, panelIcons.secondTexture[i]);
}

void HidePlateMarkers() {
    for (int s = 1; s <= seatCount(); ++s) dialogs().SetVisible(diIPanel, SeatMarkerElement(s), false);
    ShowTournamentStandings();
}

void LayoutResultDialog() {
    const float s = StandingsFactor();
    // Seat 1 is out of a network game, so the small form is used. The scroll position is taken
    // before the layout changes: -1 or a missing list gives 0, otherwise the list's current top
    // line is kept.
    if (WasNetworkGame() && SeatBusted(1)) {
        NetService& net = netz1();
        const THLCElement* list = panel::element(diSpielliste, kElStandList);
        net.standingsScroll = net.standingsScroll == -1 || !list ? 0 : list->TopIndex;
        LayoutResultDialogCompact();
        return;
    }
    THLCElement* list = standingsList(s, 20);
    if (!list) return;
    if (THLCElement* t = panel::element(diSpielliste, kElStandTitle)) t->visible = 1;
    THLCDialog* d = panel::dialog(diSpielliste);
    d->height = 420;
    d->y = 95;
    const int n = seatCount();
    // More seats need a taller list, so it starts higher and still ends above the text at 300: 110
    // + 170 = 280 for up to six seats, 90 + 200 = 290 for seven, 80 + 210 = 290 for eight.
    list->y = checked16(n <= 6 ? 110 : n == 7 ? 90 : 80);
    list->height = n <= 6 ? 170 : n == 7 ? 200 : 210;
    placeStandingsTail(s, 300, 370);
}

// Hides the title and shows four lines; the list ends at 30 + 110 = 140, exactly where the text
// begins.
void LayoutResultDialogCompact() {
    const float s = StandingsFactor();
    THLCElement* list = standingsList(s, 4);
    if (!list) return;
    if (THLCElement* t = panel::element(diSpielliste, kElStandTitle)) t->visible = 0;
    list->y = 30;
    list->height = 110;
    THLCDialog* d = panel::dialog(diSpielliste);
    d->height = 220;
    d->y = 370;
    // The scroll elements are siblings placed by hand, so they must follow the list's new width,
    // which standingsList has just set.
    const int right = list->x + list->width;
    const int a = StandingsArrowOffset();
    const int xs[3] = {right + a, right + a, right + 2 + a};
    for (int i = 0; i < 3; ++i)
        if (THLCElement* c = panel::element(diSpielliste, kElStandList + 1 + i)) c->x = checked16(xs[i]);
    placeStandingsTail(s, 140, 180);
}

}  // namespace hlc
