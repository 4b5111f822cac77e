// The framework's frame loop for the long count.
#include "players/count_frames.h"

#include "framework/hlc_application.h"
#include "platform/rounding.h"
#include "platform/ticks.h"

namespace hlc {

float TFrameworkCountFrames::framesPerSecond() { return glapp ? float(glapp->info.fps) : 0.0f; }

void TFrameworkCountFrames::modalFrame() {
    if (glapp) glapp->Mainloop(true);
}

void TFrameworkCountFrames::skipFramePaint() {
    if (glapp) glapp->kflag = true;
}

void TFrameSlicer::start() {
    mark_ = GetTickCount();
    float fps = countFrames().framesPerSecond();
    // the rate is 0 until measured: half a frame at the default rate then
    if (!(fps > 0)) fps = kDefaultFps;
    budget_ = RoundInt(1.0 / fps * 1000.0 / 2.0);
    frames_ = 0;
}

void TFrameSlicer::afterStep() {
    for (int n = 0; n < kFramesPerStep && GetTickCount() - mark_ > budget_; ++n) {
        const std::int32_t t = GetTickCount();
        countFrames().modalFrame();
        ++frames_;
        // the frame's own time is not taken from the count's next share
        mark_ += budget_ + (GetTickCount() - t);
    }
}

void TFrameSlicer::finish() {
    if (frames_ > 0) countFrames().skipFramePaint();
}

}  // namespace hlc
