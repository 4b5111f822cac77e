// THLCApplication: opening the window, the switch into full screen and back, the window
// sizes, the title-bar buttons by mode, and the dialog touches these need.
#include "framework/hlc_application.h"

#include <cstdio>
#include <exception>
#include <stdexcept>

#include "platform/cp1252.h"
#include "platform/message_box.h"

namespace hlc {

// While a switch runs the state is 1, so that resize events do not re-classify the window
// half-way. Before the start-up has finished (state 0) and once closing (3) it stays.
void THLCApplication::beginSwitch() {
    if (state == 2) state = 1;
}

void THLCApplication::endSwitch() {
    if (state == 1) state = 2;
}

void THLCApplication::InitWindow(int width, int height, bool flag) {
    depthtoolow = false;
    depthchanged = false;
    if (!flag && !window().isOpen()) {
        WindowSpec spec;
        // where loadcompletely placed the form (centred while it has no place)
        spec.x = formplace.left;
        spec.y = formplace.top;
        spec.width = width;
        spec.height = height;
        spec.border = false;  // the overlay draws the window's own buttons
        spec.title = exename;
        if (!window().open(spec)) {
            // no window, no program: one plain line, no box, no log, nothing saved
            std::fprintf(stderr, "%s: Kein Fenster: %s\n", exename.c_str(), window().lastError().c_str());
            noWindow_ = true;
            exitCode_ = 1;
            closeit();
            return;
        }
    }
    window().setSize(width, height);
    if (appoptions.fullscreen) {
        fulls(-1, true);
    } else {
        SetupGL(width, height);
        if (!depthtoolow) norms();
    }
    if (depthtoolow || closing()) return;
    loadAllTextures();
    const Size s = window().clientSize();
    ResizeViewport(s.w, s.h);
}

void THLCApplication::fulls(int slot, bool fromDialog) {
    if (slot == -1) slot = appoptions.fsmode;
    HLCOptionFromDialog(0);
    appoptions.modeswitchvalue = appoptions.detailkey;
    beginSwitch();

    const DisplayMode mode = fullscr->mode(slot);
    std::string failure;
    try {
        // the window layer keeps the GL context across the switch
        if (fullscr->switched) fullscr->Restore();
        window().setPosition(0, 0);
        window().setSize(mode.width, mode.height);
        window().setBorder(false);
        bool switched = false;
        if (!depthtoolow) switched = fullscr->SetMode(mode, &window(), true);
        if (depthtoolow) {
            fullscreen = false;
        } else if (switched) {
            fullscreen = true;
            window().show();
        } else {
            char text[96];
            std::snprintf(text, sizeof text, "Could not change screen resolution to %d x %d",
                          mode.width, mode.height);
            failure = text;
        }
        const Size s = window().clientSize();
        SetupGL(s.w, s.h);
    } catch (const std::exception& e) {
        if (failure.empty()) failure = e.what();
    }

    if (!failure.empty()) {
        if (!fromDialog) return;
        // back to the 640 x 480 window for the next start
        appoptions.fullscreen = 0;
        appoptions.winres = kDefaultWindowSlot;
        resetGraphicsDialogToWindow();
        if (fullscr->switched) fullscr->Restore();
        window().setSize(640, 480);
        appoptions.winwidth = 640;
        appoptions.winheight = 480;
        showWindowSizeLabels();
        SaveFrameworkOptions();
        PlainMessageBox(exename,
                        W("Beim Einstellen einer neuer Auflösung ist ein Fehler aufgetreten.\r "
                          "Fehlermeldung: ") +
                            failure + " Fehlernr.:0\r" +
                            W("Die Bildschirmauflösung wird auf den Standard zurückgesetzt."));
        state = 3;
        return;
    }
    if (fromDialog && !depthtoolow) {
        loadAllTextures();
        window().showCursor(true);
        endSwitch();
        setbuttons();
    }
}

void THLCApplication::norms() {
    HLCOptionFromDialog(0);
    appoptions.modeswitchvalue = appoptions.detailkey;
    HLCOptionFromDialog(0);

    const Size desktop = window().desktopSize();
    const WindowSize size = normsSize(winsizes, appoptions.winres, desktop.w);
    appoptions.winwidth = size.width;
    appoptions.winheight = size.height;
    const Point pos = window().position();
    if (pos.x + size.width > desktop.w) window().setPosition(0, pos.y);

    if (fullscr->switched) {
        fullscr->Restore();
        fullscreen = false;
        window().setBorder(false);
        SetupGL(size.width, size.height);
    }
    const int height = checksize(size.height);
    beginSwitch();
    window().setSize(appoptions.winwidth, height);
    endSwitch();
    FormResize();
    setbuttons();
}

int THLCApplication::checksize(int height) {
    const Size desktop = window().desktopSize();
    const Point pos = window().position();
    const CheckSizeResult r = checkSizeFit(winsizes, appoptions.winres, pos.y, appoptions.winwidth,
                                           height, desktop.w, desktop.h);
    if (r.movedToOrigin) window().setPosition(0, 0);
    if (r.slot != appoptions.winres) {
        appoptions.winres = r.slot;
        selectWindowSizeLine(r.slot);
    }
    appoptions.winwidth = r.width;
    return r.height;
}

void THLCApplication::nofu() {
    state = 2;
    window().setSize(1, window().clientSize().h);
    FormResize();
    if (fullscr->switched) fullscr->Restore();
    window().setSize(1, 1);
    FormResize();
    state = 3;
}

bool THLCApplication::depthx(int) { return false; }

void THLCApplication::loadAllTextures() { LoadText(appoptions.folder); }

void THLCApplication::setbuttons() { showWindowButtons(!fullscr->switched); }

}  // namespace hlc
