// THLCApplication::Mainloop: one pass of the program (frame statistics, idle passes, tweens,
// render passes, present, messages, watchdog, mouse poll), the command channel and the waits.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "framework/hlc_application.h"
#include "platform/cp1252.h"
#include "platform/float_text.h"
#include "platform/gl.h"
#include "platform/rounding.h"
#include "platform/ticks.h"

namespace hlc {

namespace {
// Milliseconds from then to now, right across a wrap of the 32-bit counter.
std::int32_t since(std::int32_t now, std::int32_t then) {
    // The subtraction is done unsigned because a signed one could overflow. From 2147483640 to
    // -2147483640 the result is 16 ms.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(now) - static_cast<std::uint32_t>(then));
}

const char* const kWatchdogText =
    "HARDWARE-GRAFIKBESCHLEUNIGUNG FÜR OPENGL MÖGLICHERWEISE NICHT AKTIV.\r"
    "INSTALLIEREN SIE DEN NEUSTEN GRAFIKKARTENTREIBER.\r\r"
    "Das Spiel kann nur stark ruckelnd ausgeführt werden.\r"
    "Hilfe zu dem Problem finden Sie im Startmenü unter \"Technische Probleme\".";
}  // namespace

// The single channel to the application; without an onCommand handler a command has no effect. The
// environment variable is read once, at the first call, so a later change is not seen.
void THLCApplication::command(int code, int param) {
    // HOLDEM_TRACE_COMMANDS: the commands on stderr for end-to-end tests, but for the
    // ones sent every pass
    static const bool trace = std::getenv("HOLDEM_TRACE_COMMANDS") != nullptr;
    if (trace && code != -2 && code != -13 && code != -14) std::fprintf(stderr, "command %d %d\n", code, param);
    if (onCommand) onCommand(code, param);
}

// The order of the steps matters: statistics are settled before the idle test, and messages come
// after the present, so input takes effect in the next picture. The modal flag only changes the
// parameter of command -2. waitforclick calls this function in a nested loop.
void THLCApplication::Mainloop(bool modal) {
    const THLCOptions& o = appoptions;
    std::int32_t now = GetTickCount();

    // 1. counters
    ++windowframes;
    ++info.framecount;
    // True only during a pass in which closeFpsWindow ran.
    globaltick = false;

    // 2. one-second mark
    if (since(now, secondstart) > 1000) {
        if (info.framecount > 10000) info.framecount = 0;
        // Computed before the history moves on, so the current fps counts as the newest value.
        // With fps 60 and a history of 60, 50 and 40 it gives 24 + 18 + 10 + 4 = 56.
        info.fpsavg = 0.4 * info.fps + 0.3 * info.fpshist1 + 0.2 * info.fpshist2 + 0.1 * info.fpshist3;
        info.fpshist3 = info.fpshist2;
        info.fpshist2 = info.fpshist1;
        info.fpshist1 = info.fps;
        secondstart = now;
    }

    // 3. a 200-ms window closes
    if (since(now, windowstart) > 200) closeFpsWindow(now);

    // 4. idle pass while another program has the focus (an uncovered window draws once)
    if (!appactive && !o.lowCost() && !o.keepDrawing() && windowframes % 50 != 0 && !full && !exposed_) {
        // Without sockets the wait has no time limit and the program sleeps until an event comes;
        // with sockets it wakes after 10 ms to serve them.
        WindowEvent ev;
        // open connections are served while idle too
        if (window_->waitEvent(ev, sockets.empty() ? -1 : 10)) handleMessage(ev);
        sockets.poll();
        if (idlepasses == 0) {
            // now was read before the wait, so the time spent waiting does not get into the spans
            // that beginIdle saves.
            beginIdle(now, !beta);
            reactivategrace = 0;
        }
        if (idlepasses < 100) ++idlepasses;
        return;
    }

    // 5. back from idle: the statistics of before, so the first frames do not disturb them
    if (appactive) {
        if (idlepasses > 0) {
            // The starts are set back by the saved spans, which takes the idle time out of the
            // measurement: a window left after 120 ms goes on as if 120 ms had passed.
            windowframes = savedwindowframes;
            windowstart = now - savedwindowms;
            secondstart = now - savedsecondms;
            reactivated = now;
        }
        if (since(now, reactivated) < 200) {
            // Repeated in each pass of the first 200 ms, because a window or second that closes in
            // that time would otherwise overwrite the saved values.
            info.ring = info.savedring;
            info.fpshist1 = info.savedhist1;
            info.fpshist2 = info.savedhist2;
            info.fpshist3 = info.savedhist3;
            info.fps = info.savedfps;
            info.ringindex = info.savedringindex;
        }
        idlepasses = 0;
        if (!beta && idleFrozen_) {
            std::int32_t d = since(now, reactivated);
            // Only a freeze made by beginIdle is lifted here. With reactivategrace at 0 that
            // happens after more than 200 ms in a window and more than 800 ms otherwise.
            if (d > reactivategrace + 800 || (d > reactivategrace + 200 && isWindow)) {
                info.frozen = false;
                idleFrozen_ = false;
            }
        }
    }

    // 6. tweens
    UpdateTweens();

    // 7. render passes: filled, then the wireframe overlay
    if (!o.wireOnly()) renderPass(1, modal);
    if (o.wireOverlay()) renderPass(2, modal);

    // 8. present, then the messages (keys, mouse buttons, sockets arrive here)
    exposed_ = false;
    if (!kflag) ShowDisplay();
    kflag = false;
    paceFrame();
    processMessages();

    // 9. acceleration watchdog
    runWatchdog(GetTickCount());

    // 10. mouse poll
    if (!o.lowCost() || windowframes % 200 == 0) pollMouse();
}

// Keeps a schedule as a base time plus a fractional target, so rounding does not add up. At 60 Hz
// the first target is 16.67 ms: a frame ready after 10 ms sleeps 7 ms, and the next target is
// 33.33 ms from the same base.
void THLCApplication::paceFrame() {
    if (refreshHz_ <= 0) {
        refreshHz_ = window().refreshRate();
        if (refreshHz_ <= 0 || refreshHz_ > 1000) refreshHz_ = 60;
    }
    const double period = 1000.0 / refreshHz_;
    const std::int32_t now = GetTickCount();
    // the frames follow one another at the period; a swap that waited for the screen (or a
    // slow frame) has used the time already
    const double ahead = paceNext_ - since(now, paceBase_);
    if (ahead > 0 && ahead <= period) {
        SleepMs(static_cast<std::int32_t>(std::ceil(ahead)));
        paceNext_ += period;
    } else {
        // A late frame, or a target more than one period away, starts a new schedule from now; no
        // run of short frames follows to catch up.
        paceBase_ = now;
        paceNext_ = period;
    }
}

// Saves what Mainloop restores after the idle time. Times are kept as spans from now, since the
// absolute starts would be out of date on return.
void THLCApplication::beginIdle(std::int32_t now, bool freeze) {
    info.savedring = info.ring;
    info.savedhist1 = info.fpshist1;
    info.savedhist2 = info.fpshist2;
    info.savedhist3 = info.fpshist3;
    info.savedfps = info.fps;
    info.savedringindex = info.ringindex;
    savedwindowframes = windowframes;
    savedwindowms = since(now, windowstart);
    savedsecondms = since(now, secondstart);
    if (freeze) {
        info.frozen = true;
        idleFrozen_ = true;
    }
}

void THLCApplication::closeFpsWindow(std::int32_t now) {
    std::int32_t elapsed = since(now, windowstart);
    info.windowmark = 10;
    ++info.ringindex;
    if (info.ringindex < 1 || info.ringindex > 5) info.ringindex = 1;
    // 13 frames in 208 ms give 12.5 for 200 ms, and five such entries add up to 62.5 frames per
    // second.
    fps200 = windowframes / (elapsed / 200.0);  // elapsed > 200 here
    double old = info.ring[info.ringindex];
    // an empty entry (the first window) counts as a jump: the average starts afresh
    fpsratio = old != 0 ? fps200 / old : 0;
    // On a jump the whole ring takes the new value, so the sum follows at once and not over five
    // windows. With an old entry of 12 and a new one of 6 the ratio is 0.5 and the sum becomes 30.
    if (old == 0 || fpsratio < 0.7 || fpsratio > 1.3)
        for (double& r : info.ring) r = fps200;
    info.ring[info.ringindex] = fps200;
    double sum = 0;
    for (double r : info.ring) sum += r;
    if (block_fps == 0) {
        info.fps = sum;
    } else {
        // While block_fps holds a time, fps moves halfway towards the new sum at each window, from
        // 60 to 45 for a sum of 30. After 500 ms the smoothing ends.
        if (since(now, block_fps) > 80) info.fps = (sum + info.fps) / 2;
        if (since(now, block_fps) > 500) block_fps = 0;
    }
    windowstart = now;
    showFpsLabels(FpsText(info.fps));
    // Zero also passes the tests for multiples of 50 and 200, so the pass that closes a window
    // draws even when idle or in low-cost mode.
    windowframes = 0;
    globaltick = true;
}

std::string THLCApplication::FpsText(double fps) { return FloatToStr(static_cast<double>(Round(fps * 100)) / 100); }

void THLCApplication::renderPass(int pass, bool modal) {
    THLCOptions& o = appoptions;
    bool gl = window_->hasGL();
    if (gl) {
        if (pass == 2) {
            glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
            glDisable(GL_LINE_SMOOTH);
            glDisable(GL_TEXTURE_2D);
            glEnable(GL_LIGHTING);
        } else {
            glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
            glDisable(GL_LINE_SMOOTH);
            glEnable(GL_TEXTURE_2D);
            if (o.noLighting())
                glDisable(GL_LIGHTING);
            else
                glEnable(GL_LIGHTING);
        }
        glEnable(GL_COLOR_MATERIAL);
    }
    bool lowCostSkip = o.lowCost() && windowframes % 200 != 0;
    if (!lowCostSkip) {
        // The second pass clears only when it runs alone; after a filled pass it has to draw over
        // that picture.
        if (gl && (pass == 1 || o.wireOnly())) glClear(GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT);
        DialogBlendCheck();
    }
    // the application draws filled in pass 1 whatever the overlay option says
    bool overlay = o.wireOverlay();
    if (pass == 1) o.setSw(kDbgWireOverlay, false);
    command(-2, modal ? 0 : -2);
    if (pass == 1) o.setSw(kDbgWireOverlay, overlay);
    // The dialogs come after the application's drawing so that they lie on top. kflag is tested
    // after command -2, so setting it there leaves out both the dialogs and the present of this
    // pass.
    if (pass == 1 && !kflag && !lowCostSkip) DialogPaint();
}

// Measures once: state 1 starts the count, which runs for 2000 ms, and -1 ends it for good. The
// message appears at 20 counted passes or fewer, about ten a second.
void THLCApplication::runWatchdog(std::int32_t now) {
    if (watchdog == -1) return;
    if (watchdog == 1) {
        watchdog = 2;
        watchdogstart = now;
        watchdogframes = 0;
        return;
    }
    if (since(now, watchdogstart) < 2000) {
        ++watchdogframes;
        return;
    }
    watchdog = -1;
    setMarkerCaption("second");
    if (watchdogframes <= 20) msgbox(W(kWatchdogText), "Achtung!", 0, "", 0, false);
}

void THLCApplication::pollMouse() {
    Point p = window_->cursorPos();
    mousex = p.x;
    mousey = p.y;
    if (appoptions.aspect54) mousex = RoundInt(mousex * 4.0 / 5.0 / 0.75);
    // Must be worked out before Coords, which overwrites the last position.
    bool still = mousex == lastmousex && mousey == lastmousey;
    Coords(mousex, mousey, 1, true, still, false);
    lastmousex = mousex;
    lastmousey = mousey;
}

void THLCApplication::processMessages() {
    WindowEvent ev;
    while (window_->pollEvent(ev)) handleMessage(ev);
    sockets.poll();
}

// The hook sees each event first. A key press then gets a fresh copy of its code, so a change made
// to the key in the hook does not carry over to FormKeyDown.
void THLCApplication::handleMessage(const WindowEvent& ev) {
    AppMessageHook(ev);
    switch (ev.kind) {
        case WindowEventKind::Close: closeit(); break;
        case WindowEventKind::MouseDown: FormMouseDown(ev.button, ev.shift, ev.x, ev.y); break;
        case WindowEventKind::MouseUp: FormMouseUp(ev.button, ev.shift, ev.x, ev.y); break;
        case WindowEventKind::MouseWheel: FormMouseWheel(ev.shift, ev.wheel, ev.x, ev.y); break;
        case WindowEventKind::Resize:
            refreshHz_ = 0;  // a mode switch may change the rate
            FormResize();
            break;
        case WindowEventKind::Expose: exposed_ = true; break;
        case WindowEventKind::Text: FormText(ev.text); break;
        case WindowEventKind::Activate: appactive = true; break;
        case WindowEventKind::Deactivate: appactive = false; break;
        case WindowEventKind::KeyDown: {
            std::uint16_t key = static_cast<std::uint16_t>(ev.key);
            FormKeyDown(key, ev.shift);
            break;
        }
        // Key releases are dealt with in the hook, and pointer movement is read by pollMouse.
        case WindowEventKind::KeyUp:
        case WindowEventKind::MouseMove:
        case WindowEventKind::Wake: break;
    }
}

void THLCApplication::UpdateTweens() {
    std::int32_t now = GetTickCount();
    for (THLCTween& tw : appoptions.tweens) {
        if (tw.state == 0) continue;
        // A duration of 0 or less counts as finished. After 125 of 500 ms t is 0.25, which gives
        // 0.25 in state 1 and 0.75 in the other direction.
        double t = tw.duration > 0 ? double(since(now, tw.start)) / tw.duration : 1.0;
        if (t > 1) t = 1;
        if (t > 0.99999) {
            tw.state = 0;  // the value stays at the last one written
            continue;
        }
        tw.value = static_cast<float>(tw.state == 1 ? t : 1 - t);
    }
}

void THLCApplication::blendinout(int slot, int duration, bool fadein) {
    THLCTween& tw = appoptions.tweens[slot];
    // A tween that is still running keeps its start and duration; only its direction changes.
    if (tw.state == 0) {
        tw.duration = duration;
        tw.start = GetTickCount();
    }
    tw.state = fadein ? 1 : 2;
}

void THLCApplication::setglobalmove(int slot, int value) { globalmoves[slot] = static_cast<float>(value); }

float THLCApplication::getglobalmove(int slot) const { return globalmoves[slot]; }

bool THLCApplication::SetTes(const std::string& text) {
    info.fpssuffix = text;
    return true;
}

void THLCApplication::setfreeze(bool b) {
    info.frozen = b;
    // Marks the freeze as the caller's own, so the return from idle does not lift it.
    idleFrozen_ = false;
}

// Runs the program in a nested loop until dowait is cleared, the active dialog is no longer
// visible or the program is closing.
void THLCApplication::waitforclick() {
    dowait = true;
    while (dowait && activeDialogVisible() && !closing()) Mainloop(true);
    dowait = false;
}

void THLCApplication::freezeme() {
    setfreeze(true);
    waitforclick();
    setfreeze(false);
}

}  // namespace hlc
