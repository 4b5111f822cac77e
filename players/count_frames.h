// What a long win-probability count needs of the frame loop: the frame rate, one modal
// frame pass and the flag that the current pass skips its drawing. The headless
// stand-in runs no frame; the computer player installs the framework's.
#pragma once

#include <cstdint>

#include "engine/service_slot.h"

namespace hlc {

class CountFrameService {
public:
    virtual ~CountFrameService() = default;
    // The smoothed frames per second; 0 until measured.
    virtual float framesPerSecond() { return 0; }
    // One pass of the frame loop in modal mode (no game tick).
    virtual void modalFrame() {}
    // The current frame skips its dialog drawing and buffer swap (kflag).
    virtual void skipFramePaint() {}
};

inline CountFrameService& countFrames() { return Service<CountFrameService>::get(); }

// The frame loop of the application object glapp; no frame while there is none.
class TFrameworkCountFrames : public CountFrameService {
public:
    float framesPerSecond() override;
    void modalFrame() override;
    void skipFramePaint() override;
};

// The time slicing of a long count: after each step of the count, while more than half a
// frame has passed since the mark, a modal frame runs (at most three per step); the
// current frame then skips its drawing once the count is over.
class TFrameSlicer {
public:
    static constexpr int kFramesPerStep = 3;
    static constexpr float kDefaultFps = 60;  // before the framework has measured a rate

    void start();
    void afterStep();
    void finish();
    std::int32_t budget() const { return budget_; }
    int framesRun() const { return frames_; }

private:
    std::int32_t mark_ = 0;
    std::int32_t budget_ = 0;
    int frames_ = 0;
};

}  // namespace hlc
