// Message boxes and the error dialog: msgbox, custommsgbox, showme and exceptme.
#include <cstdio>

#include "framework/hlc_application.h"
#include "platform/cp1252.h"

namespace hlc {

// Sizes a dialog to its text and shows it; msgbox also blocks until the box is answered. msgbox
// pushes its setup on msgboxwaits_, showMsgBox lays it out, and Mainloop runs while the box is
// visible; msgboxClick turns the pressed button into msgboxanswer and hides the box. The stack
// lets an outer question return once a nested one ends. showme and custommsgbox use other dialogs
// and bypass that stack.
void THLCApplication::showme(const std::string& text, const std::string& title) {
    if (!diags.exists(diError)) {
        // before the error dialog exists there is only the log stream
        std::fprintf(stderr, "%s\n", fromCp1252(text).c_str());
        return;
    }
    // One more line per 47 characters: 100 characters give l = 2, height 184 and y 208. Each line
    // adds 22 to the height and takes 11 from y, so y + height / 2 stays 300.
    const int l = static_cast<int>(text.size() / 47);
    THLCDialog& d = diags[diError];
    d.height = checked16(22 * l + 140);
    d.y = checked16(230 - 11 * l);
    d.el(bErrorOk).y = checked16(22 * l + 95);
    if (!title.empty()) SetCaption(diError, 1, title);
    SetCaption(diError, eErrorText, text);
    CallDialog(diError);
}

void THLCApplication::exceptme(const std::string& text) { showme(text, ""); }

}  // namespace hlc

namespace hlc {

// Counts line breaks, so a text that fits on one line gives 0. With width 45, n is 40 and breaks
// fall on characters 41 and 82: 100 characters without '\r' give 2.
int THLCApplication::msgboxLines(const std::string& text, int width) {
    const int n = width - 5;
    int c = 0, l = 0;
    for (char ch : text) {
        if (++c > n) {
            c = 0;
            ++l;
        }
        if (ch == '\r') {
            c = 0;
            ++l;
        }
    }
    return l;
}

void THLCApplication::showMsgBox(const MsgBoxSetup& m) {
    THLCDialog& d = diags[diMsgBox];
    d.x = m.position == 1 ? 160 : 100;
    d.el(eMsgText).y = m.kind == 1 ? 50 : 60;
    const bool buttons = diags[diMsgBox].count >= bMsgNo && bMsgBox > 0;
    if (buttons && (m.kind == 0 || m.kind == 1)) {
        d.el(bMsgYes).visible = 0;
        d.el(bMsgNo).visible = 0;
        d.el(bMsgBox).visible = 1;
        d.el(bMsgBox).caption = m.okcaption.empty() ? std::string("!OK") : m.okcaption;
        msgboxcodes[1] = 1;
    } else if (buttons && m.kind == 4) {
        d.el(bMsgYes).visible = 1;
        d.el(bMsgYes).caption = "!Ja";
        msgboxcodes[2] = 6;
        d.el(bMsgNo).visible = 1;
        d.el(bMsgNo).caption = "!Nein";
        msgboxcodes[3] = 7;
        d.el(bMsgBox).visible = 0;
    }
    const int l = msgboxLines(m.text, d.el(eMsgText).width);
    const int buttonY = m.kind == 1 ? 22 * l + 97 : 22 * l + 115;
    d.height = checked16(m.kind == 1 ? 22 * l + 135 : 22 * l + 165);
    d.y = checked16(m.kind == 1 ? 450 - 11 * l : 230 - 11 * l);
    if (buttons)
        for (int e = bMsgBox; e <= bMsgNo; ++e) d.el(e).y = checked16(buttonY);
    if (!m.title.empty()) SetCaption(diMsgBox, 1, m.title);
    SetCaption(diMsgBox, eMsgText, m.text);
    if (m.nonmodal) VsbDialog(diMsgBox, 1);
    else CallDialog(diMsgBox);
}

int THLCApplication::msgbox(const std::string& text, const std::string& title, int kind,
                            const std::string& okcaption, int position, bool nonmodal) {
    msgboxwaits_.push_back({text, title, okcaption, kind, position, nonmodal});
    // a new box has no answer yet: an earlier button press must not answer it
    msgboxanswer = 0;
    showMsgBox(msgboxwaits_.back());
    dowait = true;
    do {
        Mainloop(true);
    } while (dowait && diags[diMsgBox].visible && state != 3);
    dowait = false;
    // Copied before an outer box is restored, because that resets msgboxanswer; without a button
    // press it is still 0.
    const int answer = msgboxanswer;
    msgboxwaits_.pop_back();
    if (!msgboxwaits_.empty() && state != 3) {
        // an outer box still waits for its own answer: bring its question back
        msgboxanswer = 0;
        showMsgBox(msgboxwaits_.back());
        // This call has just cleared dowait, which would end the outer call's loop as soon as its
        // Mainloop returns.
        dowait = true;
    }
    return answer;
}

// Uses the layout of a kind 1 box on the caller's dialog, whose button must have the id element +
// 1.
int THLCApplication::custommsgbox(int dialog, int element, const std::string& text) {
    THLCDialog& d = diags[dialog];
    THLCElement& e = d.el(element);
    d.x = 160;
    e.y = 50;
    e.visible = 1;
    const int l = msgboxLines(text, e.width);
    d.height = checked16(22 * l + 135);
    d.y = checked16(450 - 11 * l);
    d.el(element + 1).y = checked16(22 * l + 97);
    SetCaption(dialog, element, text);
    CallDialog(dialog);
    return 0;
}

void THLCApplication::msgboxClick(int element) {
    // The buttons need consecutive ids from bMsgBox on: in a kind 4 box, bMsgBox + 1 picks
    // msgboxcodes[2], which is 6.
    if (bMsgBox > 0 && element >= bMsgBox && element <= bMsgBox + 2)
        msgboxanswer = msgboxcodes[element - bMsgBox + 1];
    if (!msgboxwaits_.empty() && msgboxwaits_.back().nonmodal) InvsbDialog(diMsgBox);
    else HideDialog(diMsgBox);
}

}  // namespace hlc
