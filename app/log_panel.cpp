// The main window's log panel (Panel4): a strip of seven developer buttons at the top left
// and, once opened to its full height, the list of the transports' log lines. It is made
// after every other dialog, so no saved dialog state moves, and starts hidden.
#include <algorithm>

#include "app/dialog_globals.h"
#include "app/dialog_parts.h"
#include "app/glapp.h"
#include "engine/panel_access.h"
#include "engine/services_net.h"
#include "platform/clipboard.h"
#include "platform/cp1252.h"
#include "platform/message_box.h"

namespace hlc {

namespace {

constexpr int kClosedHeight = 16;
constexpr int kOpenHeight = 400;
constexpr int kMemoY = 24;
// the list keeps the newest lines; the clipboard gets the whole log
constexpr int kMemoShown = 200;
constexpr int kMassLines = 100000;
constexpr int kDevSlot = 2;  // the player whose connection "ShowIp" names

// The list with its arrows and scroll bar.
void showMemo(THLCApplication& app, bool show) {
    app.SetVisibleAbsolute(diPanel4, elMemo1, show);
    const THLCElement& memo = app.elem(diPanel4, elMemo1);
    for (int i = 1; i <= memo.childcount; ++i) app.SetVisibleAbsolute(diPanel4, memo.children[i], show);
}

// A log line cut to what the list's width shows.
std::string fitted(const THLCApplication& app, const THLCElement& list, std::string line) {
    const double room = list.width - 12;
    while (!line.empty() && app.charwidth(line, false) * 11.5 * list.scale > room) line.pop_back();
    return line;
}

}  // namespace

void BuildLogPanel(THLCApplication& app, TDialogBuilder& b) {
    diPanel4 = b.panel(0, 0, 353, 17, false, "#panel4", 0, "", 1.0);
    struct Button {
        int x, width, height;
        const char* caption;
    };
    // by the number of its click handler; a caption of "_" alone would hide its element
    static constexpr Button buttons[7] = {{0, 57, 16, "CreateHost"}, {336, 17, 17, "X"},
                                          {56, 75, 16, "ShowIp"},    {320, 17, 17, " _"},
                                          {136, 75, 16, "COPY2Clpbrd"}, {212, 75, 16, "Get_Ip"},
                                          {290, 30, 14, "mass"}};
    for (int i = 0; i < 7; ++i) {
        const Button& k = buttons[i];
        elPanel4Button[i + 1] = app.CreateCustomObject(ekButton, k.x, 0, k.caption, k.width, k.height, 0.02, 0.6);
    }
    // 337 wide with its scroll bar
    elMemo1 = app.CreateCustomObject(ekList, 8, kMemoY, "Memo1", 308, 353, 4, 0.8);
    showMemo(app, false);
    app.InvsbDialog(diPanel4);
}

void Tglapp::showLogPanel() {
    if (panel::dialog(diPanel4)) VsbDialog(diPanel4, 1);
}

bool Tglapp::logPanelClick(int d, int e) {
    if (d == 0 || d != diPanel4) return false;
    for (int i = 1; i <= 7; ++i) {
        if (elPanel4Button[i] != e) continue;
        switch (i) {
            case 1: Button1Click(); break;
            case 2: Button2Click(); break;
            case 3: Button3Click(); break;
            case 4: Button4Click(); break;
            case 5: Button5Click(); break;
            case 6: Button6Click(); break;
            case 7: Button7Click(); break;
            default: break;
        }
    }
    return true;
}

void Tglapp::Button1Click() {
    if (objects.devhost) objects.devhost();
}

void Tglapp::Button2Click() { InvsbDialog(diPanel4); }

void Tglapp::Button3Click() {
    // without a connection in the slot the four lines show empty values
    NetService::TConnectionInfo c;
    netz1().connection_info(kDevSlot, c);
    PlainMessageBox(kAppTitle, "LocalHost: " + c.localHost + "\rLocalAddr: " + c.localAddr +
                                   "\rRemoteHost: " + c.remoteHost + "\rRemoteAddr: " + c.remoteAddr);
}

void Tglapp::Button4Click() {
    THLCDialog& d = dlg(diPanel4);
    d.height = static_cast<std::int16_t>(d.height == kClosedHeight ? kOpenHeight : kClosedHeight);
    showMemo(*this, d.height > kMemoY);
    memoLines = -1;  // fill the list now
}

void Tglapp::Button5Click() { SetClipboardText(logText()); }

// Before the lobby client exists the null lobby answers nothing.
void Tglapp::Button6Click() { (void)httpserver().get_ip(""); }

void Tglapp::Button7Click() {
    NetService& net = netz1();
    const std::string text = W("..test very, very long enty hähä hoffentlich endlich mal Absturz!");
    for (int i = 1; i <= kMassLines; ++i) net.add_log(std::to_string(i) + text);
}

std::string Tglapp::logText() {
    NetService& net = netz1();
    std::string text;
    const int n = net.log_count();
    for (int i = 0; i < n; ++i) {
        if (i > 0) text += "\r\n";
        text += net.log_line(i);
    }
    return text;
}

void Tglapp::logPanelPass() {
    const THLCElement* list = panel::element(diPanel4, elMemo1);
    if (!panel::visible(diPanel4) || !list || !list->visible) return;
    NetService& net = netz1();
    const int n = net.log_count();
    const std::string last = n > 0 ? net.log_line(n - 1) : std::string();
    if (n == memoLines && last == memoLast) return;
    memoLines = n;
    memoLast = last;
    DelStrings(diPanel4, elMemo1, false);
    const int saved = createin;
    createin = diPanel4;
    for (int i = std::max(0, n - kMemoShown); i < n; ++i) AddString(elMemo1, fitted(*this, *list, net.log_line(i)), 0);
    createin = saved;
    // the newest line at the bottom
    const int rows = list->lineheight > 0 ? (list->height - 1) / list->lineheight : 1;
    SetTopIndex(diPanel4, elMemo1, std::max(0, list->Stringscount - rows));
}

}  // namespace hlc
