// The first-start benchmark's pure rules: the video-memory bands, the raised and
// estimated frame counts, the detail levels they pick, and the result text of "/9".
#pragma once

#include <string>

namespace hlc {

// Frames drawn in 1000 ms: A at 640 x 480 x 16 (plain), B, C, D at 800 x 600 x 32
// (shadows, plain, high-detail shadows).
struct TBenchCounts {
    int a = 0;
    int b = 0;
    int c = 0;
    int d = 0;
    friend bool operator==(const TBenchCounts&, const TBenchCounts&) = default;
};

// What the benchmark picks for the graphics dialog.
struct TBenchLevels {
    TBenchCounts counts;     // B raised by the memory rules, A estimated when it was missing
    int bonus = 0;           // 0, 8 or 16, taken off every threshold
    bool bench32bit = false;
    bool benchfx = false;    // effects "Alle", else "Keine"
    int benchres = 1;        // 1 640 x 480, 2 800 x 600, 3 1024 x 768, 4 the desktop size
    int benchgeo = 3;        // geometry detail 1..5
    int benchfxdetail = 1;   // effect detail 1..3
    int benchtdetail = 2;    // texture detail: always "Standard"
    friend bool operator==(const TBenchLevels&, const TBenchLevels&) = default;
};

// The bands of video memory (in millions of bytes) that count as 64 and as 128 MB.
bool atLeast64MB(int videomemory);
bool atLeast128MB(int videomemory);

// The level table alone, on counts as they stand and a bonus.
TBenchLevels benchChooseLevels(const TBenchCounts& counts, int bonus);

// The memory rules (B raised or a bonus), the estimate of a missing A, then the level table.
TBenchLevels benchPickLevels(const TBenchCounts& measured, int videomemory);

// The results as the "/9" box shows them; the memory once, in MB.
std::string benchResultText(const TBenchCounts& counts, int videomemory);

// Width and height of a resolution class; class 4 is the desktop's size.
struct TBenchSize {
    int width = 0;
    int height = 0;
};
TBenchSize benchResolution(int benchres, int desktopWidth, int desktopHeight);

}  // namespace hlc
