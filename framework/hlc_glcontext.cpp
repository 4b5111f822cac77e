// THLCApplication: the OpenGL context set-up, the viewport and projection, the aspect
// classes of the window with its size snap, and the wide-screen re-layout of dialogs.
#include "framework/hlc_application.h"

#include "framework/dialog_relayout.h"
#include "platform/gl.h"
#include "platform/rounding.h"

namespace hlc {

void THLCApplication::SetupGL(int width, int height) {
    desktopdepth = window().desktopBitsPerPixel();
    if (desktopdepth <= 8) {
        // the depth cannot change here (depthx), so a relaunch never helps
        depthtoolow = true;
        depthchanged = false;
        return;
    }
    // The window layer made the context (RGBA, double buffer, depth 24, stencil 8) and
    // keeps it across mode switches; this sets its state afresh.
    window().makeCurrent();
    readGlTestChoosers();
    if (window().hasGL()) {
        applyFixedGlState(appoptions.wireOverlay());
        blendtest = applyGlTestChoosers(gltest);
        applyFog();
    } else {
        blendtest = gltest.blend != 1;
    }
    ResizeViewport(width, height);
    if (window().hasGL()) applyCamera();
}

void THLCApplication::ResizeViewport(int width, int height) {
    const AspectClass c = aspectClassOf(appoptions);
    const bool normalWindow = !window().isFullscreen();
    // in full screen the window is the screen, whatever the desktop's mode was
    const int screenHeight = normalWindow ? window().desktopSize().h : 0;
    const ViewportSize v = viewportFor(c, width, height, screenHeight, normalWindow);
    aspect = v.aspect;
    RelayoutDialogsAgain();
    isWindow = !fullscr->switched;
    fheight = v.fheight;
    fwidth = v.fwidth;
    viewx = 0;
    viewy = 0;
    vieww = v.vieww;
    viewh = v.viewh;
    if (window().hasGL()) applyProjection(vieww, viewh, aspect);
}

void THLCApplication::FormResize() {
    const Size s = window().clientSize();
    if (s.w <= 0 || s.h <= 0) return;  // minimised
    const AspectClass c = classifyAspect(s.w, s.h);
    setAspectClass(appoptions, c);
    if (state != 2) return;
    state = 1;
    // Full screen keeps the mode's size: its resize event arrives after the switch.
    SnapSize snap{s.w, s.h};
    if (!window().isFullscreen()) {
        snap = snapToAspect(s.w, s.h, appoptions.aspect);
        // a window that has its class's shape already is left alone, so the resize event
        // of the snap does not start another one
        if (snap.width != s.w || snap.height != s.h) window().setSize(snap.width, snap.height);
    }
    state = 2;
    ResizeViewport(snap.width, snap.height);
    appoptions.winwidth = snap.width;
    appoptions.winheight = snap.height;
    showWindowSizeLabels();
}

void THLCApplication::RelayoutDialogs(bool first) {
    if (relayoutRecords(first)) command(-22, 0);
}

void THLCApplication::ShowDisplay() {
    if (appoptions.lowCost() && windowframes % 200 != 0) return;
    window().swap();
}

void THLCApplication::DoneOGL() {
    // The context belongs to the window and goes with it; nothing calls this.
}

void THLCApplication::showglinfo() { showme(glInfoText(), "OpenGL Information"); }

}  // namespace hlc
