// TNetz::tick: the transport's per-frame step with the start countdown, the glue's
// per-tick events, the keep-alive and the host's silence check.
#include <algorithm>

#include "engine/services_shell.h"
#include "framework/hlc_application.h"
#include "net/netz.h"
#include "platform/ticks.h"

namespace hlc {

namespace {

// Does the session's timed work once per frame: a due start first, then the start countdown in
// phase 1, the turn timer's events, and last the check for silence. The slots' lastTick is the
// clock for both ends of that check: a client refreshes after 5 seconds, well inside the 30 the
// host allows.
constexpr std::int32_t kKeepAliveMs = 5000;
constexpr std::int32_t kSilenceMs = 30000;

}  // namespace

// Without an application the frame number is 0, so the modulo tests in tick_pass hold on each
// call.
void TNetz::tick() { tick_pass(glapp ? glapp->info.framecount : 0); }

void TNetz::tick_pass(int pass) {
    if (!isHost && !isClient) return;
    if (gameStartDue) {
        // Cleared before the event, so a nested tick cannot start the game twice.
        gameStartDue = false;
        if (sessionPhase == 2) event(4);
    }
    const std::int32_t now = GetTickCount();
    if (sessionPhase == 1) {
        if (pass % 5 == 0) {
            if (countdownRunning) {
                const std::int32_t past = now - countdownStart;
                // With a length of 5000 the leader starts at 5500 ms; another copy drops its
                // countdown at 8500.
                if (is_chef() && past >= countdownLength + 500) {
                    // Silence is not checked in phase 1, so the clients' clocks restart here;
                    // otherwise a long quiet lobby could get them kicked at once.
                    for (TNetzSlot& s : slots)
                        if (s.state == slClient) s.lastTick = now;
                    event(4);
                    countdownRunning = false;
                } else if (!is_chef() && past >= countdownLength + 3500) {
                    countdownRunning = false;
                }
            }
            // For 5000 ms the line shows 5 during the first second and 0 after the fifth; -1 means
            // no countdown.
            const int seconds =
                countdownRunning ? std::max(0, (countdownStart + countdownLength + 1000 - now) / 1000) : -1;
            if (glue.countdownLine) glue.countdownLine(seconds);
        }
        if (pass % 20 == 0) event(2);
    }
    // timer_step(true) moves on to the next announcement, so its answer is passed on at once.
    if (timerRunning && timerAuto && !timerOff && spielstatus != 0) event(26, std::to_string(timer_step(true)));
    clientCount = 0;
    for (const TNetzSlot& s : slots) clientCount += s.state == slClient;
    event(25);
    if (timerRunning || nexthandwait) event(27);
    chat_age(0);
    wait_tick();
    if (sessionPhase != 1 && sessionPhase != 2) return;
    if (isClient) {
        if (ownSlot >= 1 && ownSlot <= 8 && now - slots[ownSlot].lastTick >= kKeepAliveMs) send_refresh();
    } else if (sessionPhase == 2) {
        for (int i = 1; i <= 8; ++i) {
            TNetzSlot& s = slots[i];
            if (s.state != slClient || !s.connection || now - s.lastTick < kSilenceMs) continue;
            add_log("Verbindung mit " + s.name.str() + " GEKICKT, seit " + std::to_string((now - s.lastTick) / 1000) +
                    " sec. keine Nachricht.");
            close_connection(s.connection);
            // its disconnect arrives with a later poll: no second kick before it
            s.lastTick = now;
        }
    }
}

}  // namespace hlc
