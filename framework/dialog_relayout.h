// The horizontal re-layout of dialogs designed for 4:3 on wide windows, and its undo.
#pragma once

#include <vector>

#include "framework/aspect_classes.h"
#include "platform/rounding.h"

namespace hlc {

// Dialog ids the re-layout leaves alone: the application's help dialog (14) keeps its
// place, and dialog 20 and the message box are not touched at all.
inline constexpr int kRelayoutHelpDialog = 14;
inline constexpr int kRelayoutSkippedDialog = 20;

struct RelayoutState {
    bool ready = false;
    // per dialog id, how many of its elements have their designed x and width recorded;
    // -1 for a dialog not recorded yet (dialogs and elements made later are recorded
    // when a re-layout first sees them, before anything moved them)
    std::vector<int> recorded;
};

// Runs the re-layout on a dialog list (diags) for aspect class `c` whose projection has
// `aspect`. Answers whether the layout is ready (then the caller sends command -22).
template <class DialogList>
bool relayoutDialogs(DialogList& diags, RelayoutState& state, bool first, AspectClass c,
                     double aspect, int msgBoxId) {
    if (first) state.ready = true;
    if (!state.ready) return false;

    state.recorded.resize(static_cast<std::size_t>(diags.count) + 1, -1);
    for (int id = 1; id <= diags.count; ++id) {
        auto& d = diags[id];
        int& done = state.recorded[static_cast<std::size_t>(id)];
        if (done < 0) {
            d.origx = d.x;
            d.origwidth = d.width;
            done = 0;
        }
        for (int e = done + 1; e <= d.count; ++e) {
            d.el(e).origx = d.el(e).x;
            d.el(e).origwidth = d.el(e).width;
        }
        if (d.count > done) done = d.count;
    }

    constexpr int kLabel = 1;
    if (!isWideClass(c)) {
        for (int id = 1; id <= diags.count; ++id) {
            if (id == kRelayoutSkippedDialog || id == msgBoxId) continue;
            auto& d = diags[id];
            if (id != kRelayoutHelpDialog) {
                d.x = static_cast<decltype(d.x)>(d.origx);
                d.width = static_cast<decltype(d.width)>(d.origwidth);
            }
            for (int e = 1; e <= d.count; ++e) {
                d.el(e).x = static_cast<decltype(d.el(e).x)>(d.el(e).origx);
                d.el(e).width = d.el(e).origwidth;
            }
        }
        return true;
    }

    const double factor = SafeDiv(4.0 / 3.0, aspect);
    for (int id = 1; id <= diags.count; ++id) {
        if (id == kRelayoutSkippedDialog || id == msgBoxId) continue;
        auto& d = diags[id];
        const DialogSide side = dialogSide(d.origx, d.origwidth);
        if (id != kRelayoutHelpDialog) {
            switch (side) {
                case DialogSide::left:
                    d.width = static_cast<decltype(d.width)>(RoundInt(d.origwidth * factor * 1.1));
                    break;
                case DialogSide::right:
                    // narrower by the factor with its right edge kept, so it stays on the screen
                    d.width = static_cast<decltype(d.width)>(RoundInt(d.origwidth * factor));
                    d.x = static_cast<decltype(d.x)>(d.origx + d.origwidth - d.width);
                    break;
                case DialogSide::centred:
                    d.width = static_cast<decltype(d.width)>(RoundInt(d.origwidth * factor));
                    d.x = static_cast<decltype(d.x)>(RoundInt(400 - d.width * 0.505));
                    break;
            }
        }
        const double widthFactor = side == DialogSide::left ? factor * 1.05 : factor;
        for (int e = 1; e <= d.count; ++e) {
            auto& el = d.el(e);
            if (id != kRelayoutHelpDialog)
                el.x = static_cast<decltype(el.x)>(wideElementX(id, d.origwidth, side, el.origx, el.origwidth, factor));
            const bool keepWidth =
                el.kind == kLabel || (id == kRelayoutHelpDialog && el.origwidth > 45);
            if (!keepWidth) el.width = RoundInt(el.origwidth * widthFactor);
        }
    }
    return true;
}

}  // namespace hlc
