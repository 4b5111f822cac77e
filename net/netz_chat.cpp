// TNetz: the chat: the set-up dialog's chat list, the in-game lines of each slot with their
// ageing and bubbles, the chat panel and the own typed line with its "/" commands.
#include "net/netz_chat.h"

#include <algorithm>

#include "app/dialog_globals.h"
#include "engine/panel_access.h"
#include "engine/services_shell.h"
#include "net/netz.h"
#include "platform/rounding.h"
#include "platform/ticks.h"

namespace hlc {

namespace {

constexpr int kChatLife = 100;       // a new line's ageing units
constexpr int kChatLifeFloor = 30;   // the seconds that pass take a line no lower
constexpr int kChatListWidth = 28;   // the set-up dialog's chat list, in font units
constexpr int kChatLinesShown = 5;

}  // namespace

TChatSplit ChatSplit(const std::string& text, const std::function<float(const std::string&)>& width) {
    float sum = 0;
    std::size_t blank = std::string::npos;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ' ') blank = i;
        sum += width(text.substr(i, 1));
        if (sum <= kChatListWidth) continue;
        if (blank != std::string::npos) return {text.substr(0, blank), text.substr(blank + 1)};
        // one word that does not fit: the character that passes begins the rest
        return {text.substr(0, i), text.substr(i)};
    }
    return {text, {}};
}

void chatlistadd(const std::string& text) {
    THLCApplication* app = panel::app();
    if (!panel::element(diNetzwerkspiel, elNetzChat)) return;
    const TChatSplit parts = ChatSplit(text, [app](const std::string& c) { return app->charwidth(c, false); });
    const int keep = app->createin;
    app->SetCreateIn(diNetzwerkspiel);
    app->AddString(elNetzChat, parts.first, 0);
    if (!parts.rest.empty()) app->AddString(elNetzChat, parts.rest, 0);
    if (app->diags.exists(keep)) app->createin = keep;
    // the newest line at the bottom of the list
    const THLCElement& list = app->elem(diNetzwerkspiel, elNetzChat);
    app->SetTopIndex(diNetzwerkspiel, elNetzChat, std::max(0, list.scrollmax - list.viewlines));
}

void TNetz::chat_add(int slot, const std::string& text) {
    if (slot < 1 || slot > 8) return;
    if (bubblestate[slot] != 1 && bubblestate[slot] != 2) bubblestate[slot] = 0;
    TNetzSlot& s = slots[slot];
    for (int i = 6; i >= 2; --i) {
        s.chatLines[i] = s.chatLines[i - 1];
        s.chatTimes[i] = s.chatTimes[i - 1];
    }
    s.chatCount = std::min(s.chatCount + 1, kChatLinesShown);
    s.chatLines[1] = std::string_view(text).substr(0, 64);
    s.chatTimes[1] = kChatLife;
}

std::string TNetz::chat_text(int slot) {
    if (slot < 1 || slot > 8) return {};
    const TNetzSlot& s = slots[slot];
    std::string t;
    for (int i = 1; i <= s.chatCount; ++i) {
        if (i > 1) t += "\r\x8B\r";
        t += s.chatLines[i].view();
    }
    return t;
}

void TNetz::chat_age(int amount) {
    const std::int32_t now = GetTickCount();
    int seconds = 0;
    if (now - chatAgeMark >= 1000) {
        seconds = RoundInt((now - chatAgeMark) / 1000.0);
        chatAgeMark = now;
    }
    const int loss = RoundInt(amount * 1.5);
    for (TNetzSlot& s : slots) {
        for (int i = 1; i <= s.chatCount; ++i) {
            std::int32_t& t = s.chatTimes[i];
            if (t > kChatLifeFloor) t = std::max(kChatLifeFloor, t - seconds);
            t -= loss;
        }
        if (amount <= 0) continue;
        int kept = 0;
        for (int i = 1; i <= s.chatCount; ++i) {
            if (s.chatTimes[i] < 0) continue;
            ++kept;
            s.chatLines[kept] = s.chatLines[i];
            s.chatTimes[kept] = s.chatTimes[i];
        }
        s.chatCount = kept;
    }
}

// ---- the chat panel

void TNetz::chatinputopen() {
    THLCApplication* app = panel::app();
    if (!panel::element(diChatPanel, elChatEingabe)) return;
    app->ShowDialog(diChatPanel);
    app->kcon = true;
    app->kbcJumpTo(diChatPanel, elChatEingabe);
    app->elem(diChatPanel, elChatEingabe).SelIndex = checked16(static_cast<int>(app->ReadCaption(diChatPanel, elChatEingabe).size()));
}

void TNetz::chatinputclose() {
    if (panel::visible(diChatPanel)) panel::app()->HideDialog(diChatPanel);
}

void TNetz::chatenter() {
    THLCApplication* app = panel::app();
    chatinputclose();
    if (!panel::element(diChatPanel, elChatEingabe)) return;
    app->kchandled = true;
    const std::string line = app->ReadCaption(diChatPanel, elChatEingabe);
    app->SetCaption(diChatPanel, elChatEingabe, "");
    if (line.empty()) return;
    // the developer's lines act here and go out like any other
    if (line == "error") {
        simulateError();
    } else if (line == "selfkick") {
        kicked("", false);
    } else if (line == "quiv") {
        if (glue.showDevPanel) glue.showDevPanel();
    } else if (line == "shutdown") {
        app->closeme();
    }
    send_chat(line);
}

void TNetz::simulateError() {
    add_log("simulierter Fehler.");
    if (isHost) {
        // the host's error handler without a connection: every slot without one is lost
        for (int i = 1; i <= 8; ++i) {
            if (i == ownSlot || slots[i].connection) continue;
            send_disconect(i);
            seat_to_computer(i);
        }
        event(14);
    } else if (isClient) {
        c_error(lastClient_, kTcpOtherError);
    }
}

// ---- the own line and received lines

void TNetz::send_chat(const std::string& text) {
    if (!text.empty() && text[0] == '/') {
        if (text == "/1") {
            add_log("/1: eigene Verbindung geschlossen.");
            if (isHost && listener_) {
                hub.close(listener_);
                listener_ = 0;
            } else if (isClient && client_) {
                hub.close(client_);
            }
        }
        return;
    }
    if (isHost) {
        if (sessionPhase == 2)
            chat_add(ownSlot, text);
        else
            chatlistadd(ownName.str() + ": " + text);
    }
    send_chat_line(text);
}

void TNetz::on_chat(const TNetzMsg& m, TcpId connection) {
    (void)connection;
    if (m.sub <= 1)
        chatlistadd(m.sender.str() + ": " + m.text.str());
    else
        chat_add(m.slotBytes[0], m.text.str());
}

}  // namespace hlc
