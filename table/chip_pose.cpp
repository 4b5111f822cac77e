// Chip poses of resting, flying, fading and lifted chips.
#include "table/chip_pose.h"

#include <algorithm>
#include <cmath>

#include "engine/action_texts.h"
#include "engine/chip_animation.h"
#include "engine/services_shell.h"
#include "framework/hlc_options.h"
#include "table/scene_frame.h"

namespace hlc {

namespace {

// Turns a chip record into the drawings of this frame and passes them to DrawChipModel. A chip
// without a valid flight gets its resting pose; otherwise the kind of its entry in
// animhandler.flights decides between a cross-fade with up to two drawings, an arc from source to
// target, and the lifted stored pose. Poses are sums of a chip's own pose, its place's pose and
// the offset of its column, where columns other than 1 and 2 use basePose. The stored record is
// not changed, since put works on a copy.
const TPose& columnOffset(int place, int type, int column) {
    const TChipStapel& st = ChipPlaces[place].stacks[std::clamp(type, 0, 6)];
    return column == 1 ? st.column2Pose : column == 2 ? st.column3Pose : st.basePose;
}

void addScaled(TPose& p, const TPose& q, float k) {
    for (int i = 0; i < 6; ++i) p.v[i] += q.v[i] * k;
}

// Straight, centred stacks at the low effects detail.
void straighten(TPose& p) {
    if (!sceneoptions().effectslow) return;
    // Height and tilt stay. This has to run before the place and column offsets are added, or they
    // would be wiped too.
    p.v[0] = p.v[1] = 0;
    p.v[5] = 0;
}

// A resting chip's pose at its own place.
TPose restingPose(const TChip& c) {
    TPose p = c.pose;
    if (c.type == kMarkerType && c.index == 1) {
        const TChipStapel& markers = ChipPlaces[c.place].stacks[kMarkerType];
        // With a placeholder at the bottom of the button stack, the button above it takes over the
        // placeholder's pose.
        if (markers.count > 1 && markers.chips[0].state == kChipPlaceholder) p = markers.chips[0].pose;
    }
    straighten(p);
    addScaled(p, ChipPlaces[c.place].placePose, 1);
    addScaled(p, columnOffset(c.place, c.stackType, StackColumn(c.place, c.stackType, c.index)), envparam.tableScale);
    return p;
}

void put(TChipPoses& out, const TChip& c, const TPose& pose, float alpha, int level, bool band, bool covered) {
    // There is room for two drawings, just enough for the cross-fade, and no check.
    TChipDraw& d = out.draw[out.count++];
    d.chip = c;
    d.chip.pose = pose;
    d.alpha = alpha;
    d.level = level;
    d.band = band;
    d.covered = covered;
}

}  // namespace

TChipPoses ChipDrawPoses(const TChip& c, int pass, int level, bool band, bool covered) {
    TChipPoses out;
    if (pass >= 4) return out;
    const float s = envparam.tableScale;
    // A flying chip whose flight index is out of range is drawn at rest, fully opaque.
    const bool moving = c.state == kChipFlying && c.flight >= 0 && c.flight < kMaxFlights;
    if (!moving) {
        put(out, c, restingPose(c), 1, level, band, covered);
        return out;
    }
    const TChipFlight& f = animhandler.flights[c.flight];
    const float t = f.progress;
    const int cd = StackColumn(f.tgtPlace, f.tgtType, f.tgtIndex);
    switch (f.kind) {
        case kFlightBank: {
            const TPose src = restingPose(c);
            // Higher chips vanish sooner: at height 400 the source is gone at t = 0.5, at height 0
            // only at t = 1.
            float a = std::max(1 - (1 + src.v[2] / 400) * t, 0.0f);
            // The shadow volume ignores alpha, so a chip fainter than 0.6 casts no shadow at all.
            if (pass == 2 && a < 0.6f) a = 0;
            if (a > 0) put(out, c, src, a, level, band, covered);

            TPose dst{};
            ChipPose(2, f.tgtIndex, f.tgtPlace, dst, c.type == 4, cd, false);
            straighten(dst);
            addScaled(dst, ChipPlaces[f.tgtPlace].placePose, 1);
            addScaled(dst, columnOffset(f.tgtPlace, c.type, cd), s);
            // 400 / z grows without bound as z goes to 0: full opacity as soon as t > 0
            const float z = dst.v[2];
            float b = t <= 0 ? 0 : z <= 0 ? 1 : std::min((400 / z + 1) * t, 1.0f);
            if (pass == 2 && b < 0.6f) b = 0;
            if (b > 0) put(out, c, dst, b, level, band, covered);
            return out;
        }
        case kFlightMove:
        case kFlightMarker: {
            // The weights u and tt add up to 1, so the sums below slide from the source pose to
            // the target pose.
            const float tt = std::min(t, 1.0f), u = 1 - tt;
            TPose p{};
            addScaled(p, c.pose, u);
            addScaled(p, ChipPlaces[c.place].placePose, u);
            addScaled(p, columnOffset(c.place, c.stackType, StackColumn(f.srcPlace, f.srcType, f.srcIndex)), u * s);

            TPose base{};
            ChipPose(0, 0, f.tgtPlace, base, false, 0, false);
            addScaled(p, base, tt);
            TPose slot{};
            if (c.type == kMarkerType)
                ChipPose(2, f.tgtIndex - ChipPlaces[f.tgtPlace].stacks[kMarkerType].count, f.tgtPlace, slot, false, cd,
                         false);
            else
                ChipPose(2, f.tgtIndex, f.tgtPlace, slot, c.type == 4, cd, false);
            static constexpr float kCoinHeight[4] = {0.759f, 0.877f, 0.973f, 1.082f};
            // These are the coin factors of ChipThickness; both tables must change together, or
            // flying coins land at the wrong height.
            if (IsCentMode() && c.type <= 3) slot.v[2] *= kCoinHeight[c.type];
            addScaled(p, slot, tt);
            addScaled(p, columnOffset(f.tgtPlace, c.type, cd), tt * s);

            // The path adds a parabola, 100 high at the middle, to a plateau of 150. The sine
            // ramps reach exactly 150 at tt = 0.2 and 0.8, so the height does not jump; halfway
            // the chip is 250 above the straight line.
            p.v[2] += tt * u * 400;
            if (tt < 0.2f)
                p.v[2] += std::sin(2.5f * 3.14159f * tt) * 150;
            else if (tt > 0.8f)
                p.v[2] += std::sin(2.5f * 3.14159f * u) * 150;
            else
                p.v[2] += 150;
            // One full turn, so the button lands at its target angle again.
            if (f.kind == kFlightMarker) p.v[4] -= 360 * tt;
            put(out, c, p, 1, level, band, covered);
            return out;
        }
        default: {  // the hover lift moves the stored pose; drawn at its own place
            TPose p = c.pose;
            addScaled(p, ChipPlaces[c.place].placePose, 1);
            addScaled(p, ChipPlaces[c.place].stacks[std::clamp<int>(c.stackType, 0, 6)].basePose, 1);
            put(out, c, p, 1, level, band, covered);
            return out;
        }
    }
}

void DrawChip(const TChip& chip, int pass, int level, bool band, bool covered) {
    // pass only selects the poses here; DrawChipModel follows the global drawpass, so both must
    // agree.
    TChipPoses poses = ChipDrawPoses(chip, pass, level, band, covered);
    for (int i = 0; i < poses.count; ++i) DrawChipModel(poses.draw[i], ChipOrder(chip.type));
}

}  // namespace hlc
