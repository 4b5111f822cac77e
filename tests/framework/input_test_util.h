// Test helpers for mouse, click, keyboard and text-input tests: an application whose
// dialog layer maps one window pixel to one unit, with the framework's own dialogs hidden,
// and scripted polls, presses, releases, wheel steps and keys.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "test_app.h"

namespace hlc::testing {

using Ids = std::vector<std::pair<int, int>>;

class InputApp : public RecordingApp {
public:
    InputApp() {
        fwidth = 807;
        fheight = 607;
        for (int d = 1; d <= diags.count; ++d) diags[d].visible = 0;
        active = 0;
        diags.current = 0;
        onElementClick = [this](int d, int e) { clicks.emplace_back(d, e); };
        onElementOver = [this](int d, int e) { overs.emplace_back(d, e); };
        onElementOut = [this](int d, int e) { outs.emplace_back(d, e); };
        onElementDown = [this](int d, int e) { downs.emplace_back(d, e); };
        onElementDrag = [this](int d, int e) { drags.emplace_back(d, e); };
        fake().size = {807, 607};
    }
    Ids clicks, overs, outs, downs, drags;
    void clear() {
        clicks.clear();
        overs.clear();
        outs.clear();
        downs.clear();
        drags.clear();
        commands.clear();
    }

    // A shown dialog (the active one) without a title label.
    int dialog(int x, int y, int w, int h, int ontop = 0) {
        int d = CreateCustomDialog(x, y, w, h, ontop, "#test", 0, 0, "", 1.0);
        ShowDialog(d);
        return d;
    }
    // The frame loop's poll at window pixel (x, y).
    void poll(int x, int y) { Coords(x, y, 1, true, x == lastmousex && y == lastmousey, false); }
    void press() { FormMouseDown(MouseButton::Left, false, mousex, mousey); }
    void release() { FormMouseUp(MouseButton::Left, false, mousex, mousey); }
    void wheel(int delta) { FormMouseWheel(false, delta, mousex, mousey); }
    void clickAt(int x, int y) {
        poll(x, y);
        press();
        release();
    }
    // A key press as the window delivers it: the hook, then the window's key handler.
    void key(int vk, bool shift = false) {
        WindowEvent ev;
        ev.kind = WindowEventKind::KeyDown;
        ev.key = vk;
        ev.shift = shift;
        handleMessage(ev);
    }
    void keyUp(int vk) {
        WindowEvent ev;
        ev.kind = WindowEventKind::KeyUp;
        ev.key = vk;
        handleMessage(ev);
    }
    void type(const std::string& keys, bool shift = false) {
        for (char c : keys) key(static_cast<unsigned char>(c), shift);
    }
    // Every character one unit wide.
    void fixedWidthFont() {
        textwidthhook = [](const std::string& s) { return static_cast<float>(s.size()); };
    }
};

// A list of `lines` lines "Zeile n" at (10, 10) in a shown dialog at the origin: 200 x 128,
// 5 lines visible, its arrows and bar right after it; the bar's thumb not yet set.
struct ListOnDialog {
    InputApp app;
    int d = app.dialog(0, 0, 600, 400);
    int list = app.CreateCustomObject(ekList, 10, 10, "", 200, 128, 0.0, 1.0);
    int up = list + 1, down = list + 2, bar = list + 3;
    explicit ListOnDialog(int lines = 20) {
        for (int i = 1; i <= lines; ++i) app.AddString(list, "Zeile " + std::to_string(i), 0);
    }
    THLCElement& L() { return app.elem(d, list); }
    THLCElement& B() { return app.elem(d, bar); }
};

}  // namespace hlc::testing
