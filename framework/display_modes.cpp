// The full-screen mode list, the window-size table and the window-sizing rules.
#include "framework/display_modes.h"

#include <cmath>
#include <cstdio>

#include "platform/rounding.h"

namespace hlc {

namespace {

bool usable(const DisplayMode& m) {
    // Both width limits are inclusive. A square mode passes and a portrait one does not.
    return m.bits > 8 && (m.bits == 16 || m.bits == 32) && m.width >= 512 && m.width <= 3000 &&
           m.width >= m.height;
}

double ratio(const DisplayMode& m) { return SafeDiv(m.width, m.height); }

}  // namespace

std::vector<DisplayMode> buildModeList(const std::vector<DisplayMode>& driverModes) {
    std::vector<DisplayMode> list(1);  // slot 0
    bool haveKept = false;
    DisplayMode last;
    for (const DisplayMode& m : driverModes) {
        if (!usable(m)) continue;
        // the driver lists a mode once per refresh rate
        if (haveKept && m == last) continue;
        // Only kept modes become `last`, so an unusable mode between two equal ones does not hide
        // the repeat. An equal mode that follows a different kept one stays in the list.
        list.push_back(m);
        last = m;
        haveKept = true;
    }
    // repeated passes: a wide mode swaps with a following one up to 16:10
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (std::size_t i = 1; i + 1 < list.size(); ++i) {
            // Each swap moves one wide mode past one that is not, so the passes come to an end.
            // 1920 x 1080, 1024 x 768, 1280 x 800 becomes 1024 x 768, 1280 x 800, 1920 x 1080 in
            // one pass; a second pass finds nothing to swap.
            if (ratio(list[i]) > 1.6 && ratio(list[i + 1]) <= 1.6) {
                std::swap(list[i], list[i + 1]);
                swapped = true;
            }
        }
    }
    list.emplace_back();  // spare slot
    return list;
}

std::string modeLine(const DisplayMode& mode) {
    return std::to_string(mode.width) + " x " + std::to_string(mode.height) + " x " +
           std::to_string(mode.bits) + " Bit";
}

tFullScreen::tFullScreen(DisplayModeSource& source) {
    std::vector<DisplayMode> driverModes;
    DisplayMode m;
    for (int i = 0; source.enumMode(i, m); ++i) driverModes.push_back(m);
    modes_ = buildModeList(driverModes);
    // The placeholder and the spare slot are not counted, so real modes are slots 1 to
    // resolutionscount.
    resolutionscount = static_cast<int>(modes_.size()) - 2;
}

tFullScreen::~tFullScreen() {
    // window_ is not owned, and Restore calls into it, so a window that was switched must outlive
    // this object.
    if (switched) Restore();
}

const DisplayMode& tFullScreen::mode(int slot) const {
    static const DisplayMode none;
    if (slot < 0 || slot >= static_cast<int>(modes_.size())) return none;
    return modes_[static_cast<std::size_t>(slot)];
}

int tFullScreen::FindMode(int width, int height, int bits) const {
    const DisplayMode wanted{width, height, bits};
    // The search ends before the spare slot. A match on the placeholder also returns 0, so HasMode
    // treats it as not found.
    for (int slot = 0; slot <= resolutionscount; ++slot) {
        if (modes_[static_cast<std::size_t>(slot)] == wanted) return slot;
    }
    return 0;
}

bool tFullScreen::HasMode(const DisplayMode& mode) const {
    return FindMode(mode.width, mode.height, mode.bits) != 0;
}

bool tFullScreen::SetMode(const DisplayMode& mode, IWindow* window, bool hideCursor) {
    // an unknown mode is refused (the beep has no counterpart here)
    if (!HasMode(mode) || window == nullptr) return false;
    window_ = window;
    // The windowed position and size are saved only on the first switch. Saving again on a change
    // between full-screen modes would make Restore bring back full-screen geometry.
    if (!switched) {
        savedPos_ = window->position();
        savedSize_ = window->clientSize();
    }
    if (!window->setFullscreen(true, mode.width, mode.height) || !window->isFullscreen()) {
        switched = false;
        return false;
    }
    if (hideCursor) window->showCursor(false);
    switched = true;
    return true;
}

void tFullScreen::Restore() {
    if (!switched || window_ == nullptr) return;
    // Full screen is left first because the saved size and position belong to the windowed state.
    window_->setFullscreen(false);
    window_->setSize(savedSize_.w, savedSize_.h);
    window_->setPosition(savedPos_.x, savedPos_.y);
    window_->show();
    window_->showCursor(true);
    switched = false;
}

void TResObject::fill() {
    static constexpr WindowSize kSizes[kCount] = {
        {640, 480, 0},  {720, 540, 0},  {800, 600, 0},   {900, 675, 0},
        {1024, 768, 0}, {1200, 900, 0}, {1440, 1080, 0}, {960, 600, 0},
        {1280, 800, 0}, {1440, 900, 0}, {1680, 1050, 0}, {1024, 576, 0},
        {1024, 600, 0}, {1280, 720, 0}, {1366, 768, 0},  {1600, 900, 0}};
    // assign drops earlier contents, so filling twice does not double the table. The empty entry
    // at index 0 makes the sizes start at slot 1.
    sizes.assign(1, WindowSize{});
    sizes.insert(sizes.end(), std::begin(kSizes), std::end(kSizes));
    count = kCount;
}

WindowSize TResObject::size(int slot) const {
    // Before fill() the count is 0, so every slot answers 640 x 480.
    if (slot < 1 || slot > count || slot >= static_cast<int>(sizes.size())) return {640, 480, 0};
    return sizes[static_cast<std::size_t>(slot)];
}

std::string TResObject::label(int slot) const {
    const WindowSize s = size(slot);
    const double r = SafeDiv(s.width, s.height);
    std::string text = std::to_string(s.width) + " x " + std::to_string(s.height);
    if (std::fabs(r - 1.6) < 0.01) return text + " (16:10)";
    // The tolerance lets near misses in: 1366 / 768 is about 1.7786 and counts as 16:9, while 1024
    // / 600 is about 1.707 and gets no suffix.
    if (std::fabs(r - 1.7778) < 0.01) return text + " (16:9)";
    return text;
}

WindowSize normsSize(const TResObject& table, int slot, int desktopWidth) {
    WindowSize s = table.size(slot);
    if (s.height < 200) s.height = 480;
    if (desktopWidth > 0 && desktopWidth < s.width) {
        // The height is at least 200 here, so the division is sound. For 1280 x 720 on a desktop
        // 1024 wide, the proportion 1.778 gives 1024 x 576.
        const double proportion = static_cast<double>(s.width) / s.height;
        s.width = desktopWidth;
        s.height = RoundInt(desktopWidth / proportion);
    }
    return s;
}

CheckSizeResult checkSizeFit(const TResObject& table, int slot, int top, int width, int height,
                             int screenWidth, int screenHeight) {
    CheckSizeResult r{false, slot, width, height};
    // Only the height starts a change; the screen width just filters the candidates. Each round
    // ends with a lower size or the default slot, so the loop stops.
    while (screenHeight < top + r.height) {
        top = 0;
        r.movedToOrigin = true;
        // Moving to the top may be enough: a window 600 high at top 200 on a 768 high screen keeps
        // its slot.
        if (screenHeight >= r.height || r.slot == kDefaultWindowSlot) break;
        // the next smaller size that fits; slots are not ordered by size
        int best = kDefaultWindowSlot;
        for (int s = 1; s <= table.count; ++s) {
            const WindowSize c = table.size(s);
            if (c.height >= r.height || c.height > screenHeight || c.width > screenWidth) continue;
            const WindowSize b = table.size(best);
            // The tallest candidate wins, and the wider one on equal height. From 1200 x 900 on a
            // 1366 x 768 screen, slot 5 (1024 x 768) is taken first and then slot 15 (1366 x 768)
            // replaces it.
            if (c.height > b.height || (c.height == b.height && c.width > b.width)) best = s;
        }
        r.slot = best;
        r.width = table.size(best).width;
        r.height = table.size(best).height;
    }
    return r;
}

}  // namespace hlc
