// The one dispatcher of the framework's commands and clicks, the keys (-8) and the click
// on the table where no dialog element is (-3).
#include <string>

#include "app/dialog_globals.h"
#include "app/glapp.h"
#include "app/shell_ids.h"
#include "engine/chip_animation.h"
#include "engine/game_flow.h"
#include "engine/panel_access.h"
#include "engine/seat_queries.h"
#include "engine/services_net.h"
#include "engine/services_shell.h"
#include "platform/keymap.h"
#include "platform/ticks.h"
#include "table/mouse_pick.h"

namespace hlc {

namespace {

constexpr int kEffectDown = 2;
constexpr std::size_t kTypedKeysMax = 33;
constexpr std::uint32_t kDoubleClickMs = 300;
constexpr int kFlagInternet = 11;

// A click on the lobby list while it has a chosen line, in an Internet game.
bool lobbyLineChosen(int d, int e) {
    const THLCElement* list = panel::element(diInternetspiel, elInternetListe);
    return list && d == diInternetspiel && e == elInternetListe && cg && cg->gs.ModeFlags[kFlagInternet] != 0 &&
           list->Stringscount >= 1 && list->SelIndex >= 1;
}

// Keys that may open the chat input of a running network game.
bool typingKey(int key) {
    switch (key) {
        case kVkReturn: case kVkSpace: case 186: case 187: case 188: case 189: case 190:
        case 192: case 219: case 220: case 222: case 226:
            return true;
        default:
            return key >= 48 && key <= 122;
    }
}

}  // namespace

void Tglapp::FormMouseWheelDown(int shift, int code, int param) {
    if (code >= 1) {
        const std::int32_t now = GetTickCount();
        // a second click on the lobby list's chosen line within 300 ms is its first button
        // too (a real wheel turn, whose point only looks like a click, never)
        if (static_cast<std::uint32_t>(now) - static_cast<std::uint32_t>(lastclicktick) <= kDoubleClickMs &&
            shift == kCommandShift && lobbyLineChosen(code, param) && objects.lobbyClick)
            objects.lobbyClick(diInternetspiel, elInternetButton1);
        lastclicktick = now;
    }
    switch (code) {
        case -22: relayoutCommand(); return;
        case -17: firstStartName(); return;
        case -18:
            paniniShown = false;
            window().setTitle(kAppTitle);
            return;
        case -15: benchFrame(param); return;
        case -12: snd().PlayEffect(kEffectDown, 0, 0); return;
        default: break;
    }
    if (shift != kCommandShift) return;
    if (objects.lobbyClick && objects.lobbyClick(code, param)) return;

    if ((code == -3 && !kcon) || (kcon && diIPanel != 0 && code == diIPanel)) {
        tableClick();
        return;
    }
    switch (code) {
        case -5: shutdownCommand(); return;
        case -4: loadProgramTextures(); return;
        case -2: main(param == 0); return;
        case -8: keyCommand(param); return;
        case -9: snd().SelectMusic(false); return;
        case -10: snd().SelectMusic(true); return;
        case -7: return;
        case -1: startupCommand(); return;
        default: break;
    }
    // a click, by dialog: the menus and settings, then the running game; -13 and -14
    // (the mouse entered or left an element) match no dialog
    if (code < 1) return;
    if (devPanelClick(code, param) || logPanelClick(code, param)) return;
    if (objects.netClick && objects.netClick(code, param)) return;
    if (!listClick(code, param) && !menuClick(code, param)) gameClick(code, param);
}

void Tglapp::tableClick() {
    if (drawpickStack != 0 && aStatus == asEingabe) {
        PlayerInput(kInputMeld, drawpickStack, drawpickIndex, nullptr, 0, false);
        drawpickStack = 0;
        drawpickIndex = 0;
    }
    animhandler.ClickStack();
    // poker never picks a card of seat 1: the other card games of the engine play them
    if (pickedcard != 0 && aStatus == asEingabe) {
        if (panel::dialog(shellIds.diButtonPanel)) VsbDialog(shellIds.diButtonPanel, 0);
        PlayerInput(kInputCard, pickedcard, 0, nullptr, 0, false);
        aStatus = asAnimation;
    }
}

void Tglapp::keyCommand(int key) {
    const TShellIds& ids = shellIds;
    NetService& net = netz1();
    // no mouse key is negative: the next pass picks again
    cg->PickedMouseCode = -1;

    const THLCDialog* netDialog = panel::dialog(ids.diNetzwerkspiel);
    if (key == kVkReturn && netDialog && netDialog->visible && ids.elNetzNachricht != 0 &&
        netDialog->editelement == ids.elNetzNachricht) {
        const std::string text = ReadCaption(ids.diNetzwerkspiel, ids.elNetzNachricht);
        if (!text.empty()) net.send_chat(text);
        SetCaption(ids.diNetzwerkspiel, ids.elNetzNachricht, "");
        SetSelIndex(ids.diNetzwerkspiel, ids.elNetzNachricht, 0);
        kchandled = true;
    } else if (key == kVkReturn && panel::visible(diChatPanel)) {
        net.chatenter();
    } else if (typingKey(key)) {
        if (IsNetworkGame() && net.phase() == 2 && panel::dialog(diChatPanel) && !panel::visible(diChatPanel)) {
            bool otherFocus = false;
            if (kcon && kcDIndex != diChatPanel) {
                const THLCElement* focus = panel::element(kcDIndex, kcEIndex);
                otherFocus = focus && focus->visible && isEnabled(kcDIndex, kcEIndex);
            }
            if (spielstatus == 1 || (key == kVkReturn && !otherFocus)) {
                CallDialog(diChatPanel);
                net.chatinputopen();
                kchandled = true;
            }
        }
    } else if (key == kVkEscape) {
        if (spielstatus == 1) {
            if (panel::visible(diChatPanel))
                net.chatinputclose();
            else if (panel::element(appoptions.diFirstPanel, 1))
                FormMouseWheelDown(kCommandShift, appoptions.diFirstPanel, 1);
        } else if (ids.diHauptmenue != 0 && active == ids.diHauptmenue) {
            closeme();
        }
    }

    if (typedkeys.size() >= kTypedKeysMax) typedkeys.erase(0, 1);
    typedkeys += static_cast<char>(key);
    if (!accesscode.empty() && typedkeys.size() >= accesscode.size() &&
        typedkeys.compare(typedkeys.size() - accesscode.size(), accesscode.size(), accesscode) == 0) {
        beta = !beta;
        snd().PlayEffect(kEffectDown, 0, 0);
    }

    if (key == kVkF1 && panel::element(appoptions.diFirstPanel, ids.elFirstHelp) &&
        isVisible(appoptions.diFirstPanel, ids.elFirstHelp))
        showinnerhelp();

    if (beta && key == kVkPlus) debugRestart();
    if (beta && key == kVkHash) debugTestSave();
}

void Tglapp::debugTestSave() { dotestsave(true); }

}  // namespace hlc
