// THLCTimer: named profiling stopwatches and their report in the message box.
#include "framework/hlc_application.h"
#include "platform/rounding.h"
#include "platform/ticks.h"

namespace hlc {

// Adds up elapsed milliseconds per numbered slot and reports each slot's share of the whole.
// timeini has to run first: it stamps slot 0 as the start of the total, sets how many slots are
// reported and clears their sums. After that, pairs of timestart and timestop add to a slot, and
// timereport reads without resetting.
bool THLCApplication::timeini(int n) {
    if (n > 20) throwRangeError(n, 0, 20);
    timer.start[0] = GetTickCount();
    timer.count = n;
    for (int i = 1; i <= n; ++i) timer.sum[i] = 0;
    return false;
}

void THLCApplication::timestart(int slot, const std::string& name) {
    timer.start[slot] = GetTickCount();
    timer.name[slot] = name;
}

void THLCApplication::timestart0(int slot) { timer.start[slot] = GetTickCount(); }

bool THLCApplication::timestop(int slot) {
    std::int32_t d = GetTickCount() - timer.start[slot];
    if (d >= 1) timer.sum[slot] += d;
    return false;
}

std::string THLCApplication::timereport() const {
    std::int32_t total = GetTickCount() - timer.start[0];
    std::string text = "Zeit gesamt: " + std::to_string(total) + " ms";
    // A sum of 250 ms in a total of 1000 ms shows as 25 %.
    for (int i = 1; i <= timer.count; ++i) {
        // no time since the reset leaves no share to show: 0 %
        std::int64_t pct = total != 0 ? Round(double(timer.sum[i]) / total * 100) : 0;
        text += "\n\rNr. " + std::to_string(i) + " " + timer.name[i] + ": " + std::to_string(pct) + " %";
    }
    return text;
}

void THLCApplication::timeshow() { msgbox(timereport(), "Spielergebnis", 0, "!Weiter", 0, false); }

}  // namespace hlc
