// The first start: the probe context, the timed benchmark frames in two display modes,
// the video-memory probe, the "/9" result box, and the detail levels it writes into the
// graphics dialog.
#include "framework/hlc_firststart.h"

#include <exception>
#include <stdexcept>

#include "framework/hlc_application.h"
#include "framework/hlc_command_line.h"
#include "platform/message_box.h"
#include "platform/process.h"
#include "platform/ticks.h"
#include "platform/video_memory.h"

namespace hlc {

namespace {

// Both ends belong to the band.
bool inBand(int v, int low, int high) { return v >= low && v <= high; }

// The subtraction is done unsigned so that it survives the tick counter's wrap: from 2147483600 to
// -2147483600 it gives 96 ms, where a signed subtraction would overflow.
std::int32_t since(std::int32_t now, std::int32_t then) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(now) - static_cast<std::uint32_t>(then));
}

constexpr int kBenchMs = 1000;     // each measurement
constexpr int kSettleMs = 200;     // messages after a mode switch, before measuring

}  // namespace

// The bands sit a little below and around 64, 128, 256 and 512: the usable memory a
// driver reports for those cards.
bool atLeast128MB(int videomemory) {
    // The bands around 256 and 512 count here too, so 260 passes, while 200 lies between two bands
    // and does not.
    return inBand(videomemory, 126, 131) || inBand(videomemory, 253, 262) || inBand(videomemory, 508, 520);
}

// This also holds for whatever atLeast128MB accepts, so benchPickLevels has to ask for 128 first;
// the other way round the bonus of 16 could not be reached.
bool atLeast64MB(int videomemory) { return inBand(videomemory, 62, 66) || atLeast128MB(videomemory); }

// The first row that matches wins, so the limits must stay in falling order: frames with shadows
// (b) decide first, then plain 32-bit frames (c), then 16-bit frames (a). The bonus lowers each
// limit except the last, a >= 30.
TBenchLevels benchChooseLevels(const TBenchCounts& counts, int bonus) {
    TBenchLevels l;
    l.counts = counts;
    l.bonus = bonus;
    const int a = counts.a, b = counts.b, c = counts.c, h = bonus;
    auto row = [&l](bool bits32, bool fx, int res, int geo, int fxdetail) {
        l.bench32bit = bits32;
        l.benchfx = fx;
        l.benchres = res;
        l.benchgeo = geo;
        l.benchfxdetail = fxdetail;
    };
    // With b = 140 and a bonus of 16 the limit is 134, so this row is taken; geometry stays at 4
    // because 140 is below 164.
    if (b >= 150 - h)
        row(true, true, 4, b >= 180 - h ? 5 : 4, 2);
    else if (b >= 100 - h)
        row(true, true, 3, 4, b >= 130 - h ? 2 : 1);
    else if (b >= 50 - h)
        row(true, true, 2, 3, 1);
    else if (c >= 160 - h)
        row(true, false, 3, 4, 1);
    else if (c >= 80 - h)
        row(true, false, 2, 3, 1);
    else if (a >= 90 - h)
        row(false, false, 2, 4, 1);
    else if (a >= 30)
        row(false, false, 1, 2, 1);
    else
        row(false, false, 1, 1, 1);
    l.benchtdetail = 2;
    return l;
}

// d, the costliest run, may replace b outright; only when it does not can the memory give a bonus
// instead. With d = 20 and 64 MB, b becomes 120, which picks 1024 x 768 with geometry 4 and effect
// detail 1. The estimate of a comes last and so uses the replaced b.
TBenchLevels benchPickLevels(const TBenchCounts& measured, int videomemory) {
    TBenchCounts c = measured;
    int bonus = 0;
    if (c.d >= 40)
        c.b = 200;
    else if (atLeast128MB(videomemory) && c.d >= 28)
        c.b = 200;
    else if (atLeast64MB(videomemory) && c.d >= 16)
        c.b = 120;
    else if (atLeast128MB(videomemory))
        bonus = 16;
    else if (atLeast64MB(videomemory))
        bonus = 8;
    // the 16-bit mode was missing or failed: estimate it from the 32-bit runs
    if (c.a <= 1 && c.b > 1 && c.c > 1) c.a = c.b + c.c + c.d;
    return benchChooseLevels(c, bonus);
}

std::string benchResultText(const TBenchCounts& counts, int videomemory) {
    return "640x480x16:" + std::to_string(counts.a) + "\n\r" +
           "800x600x32(shadow):" + std::to_string(counts.b) + "\n\r" +
           "800x600x32:" + std::to_string(counts.c) + "\n\r" +
           "800x600x32(shadowHIGH):" + std::to_string(counts.d) + "\n\r" +
           "VideoMemory:" + std::to_string(videomemory) + "MB";
}

// Class 1 and any unknown class give 640 x 480.
TBenchSize benchResolution(int benchres, int desktopWidth, int desktopHeight) {
    switch (benchres) {
        case 2: return {800, 600};
        case 3: return {1024, 768};
        case 4: return {desktopWidth, desktopHeight};
        default: return {640, 480};
    }
}

// An exception ends the measuring but not the method: the window is restored and levels are still
// written to the dialog before the exception is passed on.
void THLCApplication::firstStartSequence() {
    armWatchdog();
    bench = {};
    videomemory = 0;
    benchlevels = {};
    benchslot = 0;
    bool picked = false;
    std::exception_ptr failure;
    try {
        command(-17, -17);
        benchProbeContext();
        command(-17, -17);
        if (!depthtoolow) {
            // Slot 0 means there is no such mode. bench.a then stays 0, which benchPickLevels
            // takes as missing.
            if (const int slot = fullscr->FindMode(640, 480, 16); slot != 0) {
                benchSwitch(slot, 640, 480);
                bench.a = benchFrames(1);
                norms();
            }
            if (const int slot = fullscr->FindMode(800, 600, 32); slot != 0) {
                benchSwitch(slot, 800, 600);
                bench.b = benchFrames(2);
                bench.c = benchFrames(1);
                // If b got no further than one frame, d stays 0 and cannot reach the limits by
                // which benchPickLevels replaces b.
                if (bench.b > 1) bench.d = benchFrames(3);
            }
            // the driver's MB stand for the millions of bytes the bands are drawn in
            videomemory = QueryVideoMemoryMB();
            benchlevels = benchPickLevels(bench, videomemory);
            // From here on bench holds the adjusted counts, so the result box shows these and not
            // the raw measurements.
            bench = benchlevels.counts;
            picked = true;
        }
    } catch (...) {
        failure = std::current_exception();
    }

    command(-18, -18);
    if (!depthtoolow) {
        norms();
        if (ParseCommandLine(ParamStr(1), ParamStr(2), ParamStr(3)).showbenchmark)
            PlainMessageBox(exename, benchResultText(bench, videomemory));
        // Reached when the measuring threw: the counts gathered so far are used without bonus or
        // estimate. With all counts at 0 this gives the lowest row, 640 x 480 in 16 bit without
        // effects.
        if (!picked) benchlevels = benchChooseLevels(bench, 0);
        applyBenchLevels();
    }
    if (failure) std::rethrow_exception(failure);
}

// Without a GL context the answer is 0, which lies in no band and so earns no bonus.
int THLCApplication::QueryVideoMemoryMB() { return window().hasGL() ? VideoMemoryMB() : 0; }

// A failure to open the window is thrown and caught in firstStartSequence, which then skips all
// measurements.
void THLCApplication::benchProbeContext() {
    if (!window().isOpen()) {
        WindowSpec spec;
        spec.border = true;
        spec.title = exename;
        if (!window().open(spec)) throw std::runtime_error("Fenster: " + window().lastError());
    } else {
        window().setBorder(true);
    }
    const Size s = window().clientSize();
    SetupGL(s.w, s.h);
    window().setBorder(false);
}

// With fromDialog false, fulls neither loads textures nor calls endSwitch. If it moved the state
// from 2 to 1, the state stays there until the following norms ends the switch.
void THLCApplication::benchSwitch(int slot, int width, int height) {
    // a failed switch is silent: the frames are then counted in the window as it is
    fulls(slot, false);
    ResizeViewport(width, height);
    command(-17, -17);
    const std::int32_t start = GetTickCount();
    for (;;) {
        // The wait is worked out anew on each pass, so a stream of events cannot stretch the
        // total: after 150 ms at most 50 remain.
        const int left = kSettleMs - since(GetTickCount(), start);
        if (left <= 0 || closing()) break;
        WindowEvent ev;
        if (window().waitEvent(ev, left)) handleMessage(ev);
    }
}

int THLCApplication::benchFrames(int kind) {
    // the measurement counts every frame the machine can draw: swaps do not wait
    window().setSwapInterval(0);
    int frames = 0;
    const std::int32_t start = GetTickCount();
    // The clock is read before each frame, so the last one may run over: frames of 400 ms start at
    // 0, 400 and 800 and count as 3. Closing ends the run early with a smaller count.
    while (since(GetTickCount(), start) < kBenchMs && !closing()) {
        command(-15, kind);
        ShowDisplay();
        ++frames;
    }
    window().setSwapInterval(1);
    return frames;
}

void THLCApplication::applyBenchLevels() {
    const TBenchLevels& l = benchlevels;
    const Size desktop = window().desktopSize();
    const TBenchSize size = benchResolution(l.benchres, desktop.w, desktop.h);
    // The lookup needs the exact size and depth. If that mode is missing, 640 x 480 in 16 bit is
    // tried, and if that is missing too, benchslot stays 0 and the dialog is set to window mode.
    benchslot = fullscr->FindMode(size.width, size.height, l.bench32bit ? 32 : 16);
    if (benchslot == 0) benchslot = fullscr->FindMode(640, 480, 16);

    const THLCOptions& o = appoptions;
    const int g = o.di_hlcgrafik;
    if (diags.exists(g)) {
        if (benchslot != 0) {
            SetBoolean(g, o.cbVollbild, true);
            AbleChilds(g, o.cbVollbild, true);
            SetBoolean(g, o.cbFenster, false);
            AbleChilds(g, o.cbFenster, false);
            SetSelIndex(g, o.i_g_lbfull, benchslot);
            SetTopIndex(g, o.i_g_lbfull, benchslot - 1);
            SetTopIndex(g, o.chEffects, l.benchfx ? 4 : 1);
            SetTopIndex(g, o.chTDetail, l.benchtdetail);
            SetTopIndex(g, o.chGDetail, l.benchgeo);
            SetTopIndex(g, o.chEffDetail, l.benchfxdetail);
        } else {
            // No usable mode was found: only the window and full-screen switches change, and the
            // detail choosers keep their values.
            SetBoolean(g, o.cbFenster, true);
            AbleChilds(g, o.cbFenster, true);
            SetBoolean(g, o.cbVollbild, false);
            AbleChilds(g, o.cbVollbild, false);
        }
    }
    // This has to follow the writes above, so that it meets the dialog with the new choices in it.
    HLCOptionFromDialog(1);
}

}  // namespace hlc
