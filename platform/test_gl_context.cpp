// The hidden-window GL context of render tests.
#include "platform/test_gl_context.h"

#include <algorithm>
#include <cstdlib>

#include "platform/gl.h"
#include "platform/png_write.h"

namespace hlc {

// Opens an invisible SDL window, makes its back buffer the read and draw target, and copies pixels
// back from there. When DISPLAY is unset or empty, or the window does not open, the constructor
// stops early with error_ set and ok_ false; the readers then make no GL call and answer zeros.
// savePng takes its rows from readPixels, already turned.
TestGLContext::TestGLContext(int width, int height)
    : window_(CreateSdlWindow()), width_(width), height_(height) {
    const char* d = std::getenv("DISPLAY");
    if (!d || !*d) {
        error_ = "no display";
        return;
    }
    WindowSpec spec;
    spec.width = width;
    spec.height = height;
    spec.visible = false;
    spec.title = "test";
    ok_ = window_->open(spec);
    if (!ok_) {
        error_ = window_->lastError();
        return;
    }
    glViewport(0, 0, width, height);
    glReadBuffer(GL_BACK);
    glDrawBuffer(GL_BACK);
}

std::vector<std::uint8_t> TestGLContext::readPixels() const {
    std::vector<std::uint8_t> px(std::size_t(width_) * std::size_t(height_) * 4);
    if (!ok_) return px;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    // GL rows run bottom to top
    std::size_t stride = std::size_t(width_) * 4;
    // Each row changes places with its mirror, so the loop must stop halfway or it would turn the
    // picture back. With height 5, rows 0 and 4 and rows 1 and 3 swap and row 2 stays.
    for (int y = 0; y < height_ / 2; ++y)
        std::swap_ranges(px.begin() + std::ptrdiff_t(stride * std::size_t(y)),
                         px.begin() + std::ptrdiff_t(stride * std::size_t(y + 1)),
                         px.begin() + std::ptrdiff_t(stride * std::size_t(height_ - 1 - y)));
    return px;
}

std::uint32_t TestGLContext::pixel(int x, int y) const {
    std::uint8_t p[4] = {0, 0, 0, 0};
    if (ok_ && x >= 0 && y >= 0 && x < width_ && y < height_) {
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // GL counts rows from the bottom: at height 256, y 0 reads GL row 255.
        glReadPixels(x, height_ - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    }
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

bool TestGLContext::savePng(const std::string& path) const { return WritePng(path, width_, height_, 4, readPixels()); }

}  // namespace hlc
