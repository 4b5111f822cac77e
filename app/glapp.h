// Tglapp: the game's main window class on the framework's application object. For now a
// stand-in shell that answers start-up, paint pass, shut-down and keys.
#pragma once

#include <memory>

#include "framework/hlc_application.h"

namespace hlc {

class Tglapp : public THLCApplication {
public:
    explicit Tglapp(std::unique_ptr<IWindow> window);
    ~Tglapp() override;

    // The application's creation handler: runs after the constructor, before the first paint.
    void FormCreate();
    // The handler of the framework's command channel.
    void FormMouseWheelDown(int code, int param);
    // onCanClose: nothing to refuse yet.
    bool ccapp();

    // The colour a paint pass clears to (the stand-in's whole picture).
    static constexpr float kClearRed = 0.0f, kClearGreen = 0.4f, kClearBlue = 0.2f;

    int startups = 0;  // command -1 seen
    int paints = 0;    // command -2 seen

private:
    int faultAfter_ = 0;  // HOLDEM_TEST_FAULT: raise a range error after this many paint passes
};

}  // namespace hlc
