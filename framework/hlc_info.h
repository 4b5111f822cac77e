// THLCInfo: the frame statistics of the frame loop, and THLCTimer: the profiling stopwatches.
#pragma once

#include <cstdint>
#include <string>

#include "platform/checked_array.h"

namespace hlc {

struct THLCInfo {
    double fps = 0;       // sum of the five ring entries (smoothed while block_fps is active)
    double fpsavg = 0;    // weighted over the last four seconds
    double fpshist1 = 0;  // fps at the last three one-second marks, newest first
    double fpshist2 = 0;
    double fpshist3 = 0;
    std::int32_t windowmark = 0;  // 10 when a 200-ms window closed; the mouse hit test resets it
    TArray1<double, 5> ring{};    // frames per 200-ms window, round-robin
    double savedfps = 0;          // the saved copies: as they were when the window went inactive
    TArray1<double, 5> savedring{};
    double savedhist1 = 0, savedhist2 = 0, savedhist3 = 0;
    std::int32_t ringindex = 1;  // entry written last
    std::int32_t savedringindex = 1;
    bool frozen = false;  // the application should treat the program as paused
    std::string text;     // not used by the frame loop
    std::string fpssuffix;        // appended to the FPS overlay label (SetTes)
    std::int32_t framecount = 0;  // passes since start, back to 0 past 10000
};

struct THLCTimer {
    TArray<std::int32_t, 0, 20> start{};  // slot 0's start is the reset time
    TArray<std::int32_t, 0, 20> sum{};    // accumulated ms
    std::int32_t count = 0;               // slots in the report
    TArray<std::string, 0, 20> name{};
};

}  // namespace hlc
