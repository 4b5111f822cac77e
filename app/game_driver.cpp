// The per-frame game driver: the game's share of every frame pass (-2), also of the
// passes that run inside modal waits.
#include "app/glapp.h"
#include "app/shell_ids.h"
#include "app/sound_shell.h"
#include "engine/game_flow.h"
#include "engine/panel_access.h"
#include "engine/seat_queries.h"
#include "engine/services_net.h"
#include "engine/services_shell.h"
#include "engine/services_table.h"
#include "platform/checked_array.h"
#include "table/card_flight.h"
#include "table/chip_layer.h"
#include "table/mouse_pick.h"
#include "table/scene_frame.h"
#include "table/title_cards.h"

namespace hlc {

namespace {

// Drives the game once per frame. main commits finished card moves, advances game and animation,
// then finds the card under the mouse or keyboard focus and paints the table. Passes from modal
// waits run through the same code but do not advance the game, which modalpass and the modal
// argument keep apart. With spielstatus 0 only the title cards are painted and picking is skipped.
constexpr int kGameKindRomme = 3;
constexpr int kGameKindCanasta = 4;
constexpr int kFastSimTicks = 100;
constexpr int kModeInternet = 11;
// Keyboard focus in the info panel: elSeatFade[1..20] cards, [21] deck, [22] spare, [23..26] board.
constexpr int kFocusCards = 20;
constexpr int kFocusDeck = 21;
constexpr int kFocusBoard = 23;

}  // namespace

// Halving makes each 2x2 pixel block share one key, so tiny mouse movements do not count: (101,
// 51) gives 25 * 65536 + 50 = 1638450. The 15-bit mask on y keeps the key from going negative.
std::int32_t Tglapp::MouseKey(int x, int y) {
    // 16 bits for each halved coordinate
    return ((y / 2) & 0x7FFF) * 0x10000 + ((x / 2) & 0xFFFF);
}

// Spreads the costly pick over frames at high rates: both 120 fps with interval 4 and 60 fps with
// interval 2 make about 30 picks a second.
int Tglapp::PickInterval(double fps) {
    if (fps > 105) return 4;
    if (fps > 65) return 3;
    if (fps > 45) return 2;
    return 1;
}

int Tglapp::EffectMode(bool reflection, bool shadows) {
    if (reflection && shadows) return 4;
    if (reflection) return 3;
    if (shadows) return 2;
    return 0;
}

// Only the source side is needed here: the card is taken out of the stack it left.
void Tglapp::carddone(int fromStack, int toStack, int fromIndex, int toIndex, int kind) {
    (void)toStack, (void)toIndex, (void)kind;
    CommitCardRemoval(fromStack, fromIndex);
}

void Tglapp::developerPanels() {
    if (panel::dialog(shellIds.diInfoPanel)) VsbDialog(shellIds.diInfoPanel, devpanel() ? 1 : 0);
}

void Tglapp::windowButtons() {
    const int d = appoptions.diFirstPanel;
    const TShellIds& ids = shellIds;
    const bool game = spielstatus != 0;
    const bool net = IsNetworkGame() && game;
    // Calls SetVisible only on a real change, since this runs every frame, and skips elements that
    // are 0 or missing.
    auto show = [this, d](int e, bool flag) {
        if (e != 0 && panel::element(d, e) && isVisible(d, e) != flag) SetVisible(d, e, flag);
    };
    show(1, game);
    show(ids.elFirstChat, net);
    show(ids.elFirstLabels, net);
}

void Tglapp::handBackMoves() {
    TMoveRec m;
    while (cardtable().takeFinished(m)) carddone(m.fromStack, m.toStack, m.fromIndex, m.toIndex, m.kind);
}

void Tglapp::pickStep() {
    const int interval = PickInterval(info.fps);
    if (cg->FrameCount % interval != 0) return;
    const Point p = window().cursorPos();
    cg->MouseCode = MouseKey(p.x, p.y);
    // At low frame rates an unmoved mouse keeps the previous pick instead of searching again.
    if (info.fps < 40 && cg->MouseCode == cg->PickedMouseCode) return;
    cg->PickedMouseCode = cg->MouseCode;

    int pick = 0;
    const bool resultOpen = diSpielliste != 0 && active == diSpielliste && panel::visible(diSpielliste);
    // Picking stays off while the game is held, without the stencil test, and while the result
    // table covers a running game.
    if (spielstatus != 2 && gltest.stencil == 1 && !(spielstatus == 1 && resultOpen)) pick = pickobject(p.x, p.y);
    // no card game here lets the game state allow draw picks
    drawpickStack = 0;
    drawpickIndex = 0;

    if (cg->GameKind != kGameKindRomme && cg->GameKind != kGameKindCanasta) {
        const bool focusInPanel = kcon && diIPanel != 0 && kcDIndex == diIPanel;
        if (drawpickStack == 0 && focusInPanel && elIPanelStapel != 0 && kcEIndex == elIPanelStapel)
            drawpickIndex = spieler[kDeckStack].count;
        if (pick >= 1 && pick <= spieler[1].count && !cardselallowed()) pick = 0;
        // Keyboard focus is evaluated after the mouse and replaces its pick. Focus on the deck or
        // a board card clears the hand pick and names a draw pick instead.
        if (focusInPanel && kcEIndex != 0) {
            for (int i = 1; i <= 26; ++i) {
                if (elSeatFade[i] != kcEIndex) continue;
                if (i <= kFocusCards) {
                    pick = i;
                } else if (i == kFocusDeck) {
                    if (spieler[kDeckStack].count > 0) {
                        drawpickStack = kDeckStack;
                        drawpickIndex = spieler[kDeckStack].count;
                    }
                    pick = 0;
                } else if (i >= kFocusBoard) {
                    if (spieler[kBoardStack].count > 0) {
                        drawpickStack = kBoardStack;
                        // Board elements start at 23, so focus index 25 means the third card.
                        drawpickIndex = i - kFocusBoard + 1;
                    }
                    pick = 0;
                }
                break;
            }
        }
    }
    pickedcard = pick;
}

void Tglapp::main(bool modal) {
    // HOLDEM_TEST_FAULT: an unhandled range error for the end-to-end test of the hook
    ++paints;
    if (faultAfter > 0 && paints >= faultAfter) {
        TArray1<int, 8> seats{};
        seats[paints - faultAfter + 9] = 1;  // one past the last seat
    }

    // Passes can nest through modal waits, so the old value is put back on both ways out.
    const bool before = modalpass;
    modalpass = modal;
    SoundFrame();
    developerPanels();
    logPanelPass();
    windowButtons();
    full = IsNetworkGame() && cg->gs.ModeFlags[kModeInternet] == 0;
    if (panel::dialog(shellIds.diPotPanel)) InvsbDialog(shellIds.diPotPanel);
    if (cg->GameKind == kGameKindRomme && panel::dialog(shellIds.diSortiermenueRomme))
        VsbDialog(shellIds.diSortiermenueRomme, spielstatus == 1 || spielstatus == 2 ? 1 : 0);

    // Done before the tick, so GameTick finds stacks from which the moved cards are already gone.
    handBackMoves();
    // A modal wait may itself have been started from within game logic, so its passes animate but
    // do not advance the game.
    const bool tick = !modal && spielstatus != 0;
    // Fast simulation packs 100 game and animation steps into one pass; one more animation step
    // follows unless frozen.
    if (fastsim) {
        for (int i = 0; i < kFastSimTicks; ++i) {
            if (tick) GameTick();
            animtick();
        }
    } else if (tick) {
        GameTick();
    }
    if (!info.frozen) animtick();

    if (info.framecount % 20 == 0 && objects.lobbyTick) objects.lobbyTick();
    if (info.framecount % 3 == 0 && IsNetworkGame()) netz1().tick();

    // Tested after the tick, so a game that ended during it is no longer painted in this pass.
    if (spielstatus == 0) {
        paintflycards();
        modalpass = before;
        return;
    }

    pickStep();
    developerTexts();

    ++cg->FrameCount;
    if (IsNetworkGame() && cg->FrameCount % 10 == 0) netz1().show_checker();

    // Fast simulation leaves out the full frame; in poker only the chip layer is still drawn.
    if (!fastsim)
        paintframe(EffectMode(appoptions.reflection != 0, appoptions.shadows != 0), false);
    else if (isPoker())
        DrawChipLayer(6);
    modalpass = before;
}

}  // namespace hlc
