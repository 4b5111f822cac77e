// For render tests: a current OpenGL context on a hidden window, and pixel read-back.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/window.h"

namespace hlc {

class TestGLContext {
public:
    // Opens a hidden width x height window and makes its context current. Check ok():
    // without a display (no Xvfb) it is false and the test should skip.
    explicit TestGLContext(int width = 256, int height = 256);
    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }
    IWindow& window() { return *window_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // The back buffer as RGBA, rows top to bottom.
    std::vector<std::uint8_t> readPixels() const;
    // One pixel, x and y from the top-left corner: 0xRRGGBBAA.
    std::uint32_t pixel(int x, int y) const;
    // The back buffer as a PNG (e.g. under HOLDEM_BUILD_DIR for a look at it).
    bool savePng(const std::string& path) const;

private:
    std::unique_ptr<IWindow> window_;
    int width_, height_;
    bool ok_ = false;
    std::string error_;
};

}  // namespace hlc
