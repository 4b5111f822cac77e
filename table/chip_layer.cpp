// The chip layer: seat hover switching, the two chip passes with their culling, and the
// places' money and name labels.
#include "table/chip_layer.h"

#include <algorithm>

#include "engine/action_texts.h"
#include "engine/card_stacks.h"
#include "engine/chip_animation.h"
#include "engine/game_state.h"
#include "engine/results.h"
#include "engine/seat_queries.h"
#include "engine/services_net.h"
#include "engine/services_shell.h"
#include "framework/hlc_application.h"
#include "framework/hlc_options.h"
#include "platform/gl.h"
#include "table/chip_pose.h"
#include "table/scene_batch.h"
#include "table/scene_frame.h"
#include "table/seat_hover.h"
#include "table/seat_plates.h"

namespace hlc {

// Draws the chips of the bank, the pot and the seats for one pass, and the labels belonging to
// them. DrawChipLayer first updates the hover elements, then in passes 0 and 6 removes departed
// chips, and then draws the resting chips before the flying ones, with ChipCullFor choosing what
// is left out and how coarse the rest is. When drawpass is 0 it goes on to the labels:
// ChipLayerLabels decides text and opacity, and a frame function sets the matrix before each one
// is drawn. tutorialSeatNotes is read by both the hover and the label code, and nothing here fills
// it.
TTutorialSeatNotes tutorialSeatNotes;

namespace {

constexpr char kLostSign = '\x8d';
constexpr char kOutSign = '\x84';

bool tutorialActive() { return cg->gs.ModeFlags[10] != 0; }
// The upper limit of 8 matters: with bank and pot added, the places arrays of 10 entries are
// exactly full.
int seatsInUse() { return std::clamp<int>(anzspieler, 0, 8); }

void showElement(int index, bool on) {
    const int el = elSeatFade[index];
    if (glapp && diIPanel != 0 && el != 0) glapp->SetVisible(diIPanel, el, on);
}

void switchSeatHover() {
    const bool poker = IsPokerTableModel();
    const int hover = poker ? SeatUnderMousePoker() : SeatUnderMouse();
    const int hand = poker ? HandSeatUnderMousePoker(false) : HandSeatUnderMouse(false);
    const TTutorialSeatNotes& t = tutorialSeatNotes;
    // Elements 11 to 18 belong to the seat hover and 19 to 26 to the hand hover, so with at most 8
    // seats the ranges do not overlap. Seats the tutorial points at light up like hovered ones.
    for (int p = 1; p <= seatsInUse(); ++p) {
        const bool pointed = tutorialActive() && (p == t.pointed[0] || p == t.pointed[1]);
        showElement(10 + p, p == hover || pointed);
        showElement(18 + p, p == hand);
    }
}

// Stays 0 while there is no result list, so that labels depending on it remain hidden.
float resultTableOpacity() {
    if (!glapp || diSpielliste <= 0) return 0;
    return glapp->diags[diSpielliste].fade.alpha;
}

constexpr int kStackOrder[6] = {kMarkerType, 4, 3, 2, 1, 0};

void drawPlaces(int pass, bool moving) {
    const int n = seatsInUse();
    int places[10];
    int np = 0;
    places[np++] = kPlaceBank;
    places[np++] = kPlacePot;
    for (int p = 1; p <= n; ++p) places[np++] = p;
    for (int i = 0; i < np; ++i) {
        const int p = places[i];
        for (int type : kStackOrder) {
            const TChipStapel& st = ChipPlaces[p].stacks[type];
            const int count = st.count;
            // Flying chips in pass 0 go from the top of the stack down, all others from the bottom
            // up.
            const bool down = moving && pass == 0;
            for (int k = 0; k < count; ++k) {
                const int j = down ? count - 1 - k : k;
                const TChip& c = st.chips[j];
                if ((c.state == kChipFlying) != moving) continue;
                const TChipCull cull = ChipCullFor(c, count, pass);
                if (!cull.draw) continue;
                int level = cull.level;
                if (pass == 1) {
                    // The pick name separates seat 1 (10 and up) from all other places (20 and
                    // up), plus the order of the chip type. Picking needs no fine shape, so the
                    // level is fixed.
                    glLoadName(static_cast<GLuint>((p == 1 ? 10 : 20) + ChipOrder(type)));
                    level = 3;
                }
                DrawChip(c, pass, level, cull.band, cull.covered);
            }
        }
    }
}

std::string fitted(int p) { return PlayerName(p, true); }

}  // namespace

// Decides for a single chip whether a pass draws it, at which level and whether as a band. Chips
// that have left, placeholders and pass 6 get the default result back at once.
TChipCull ChipCullFor(const TChip& c, int count, int pass) {
    TChipCull r;
    if (c.state == kChipLeft || c.state == kChipPlaceholder || pass == 6) return r;
    const THLCOptions& o = sceneoptions();
    const bool notHigh = o.effectsnothigh != 0, low = o.effectslow != 0;
    const bool flying = c.state == kChipFlying;
    // A chip on a bank flight is culled like a resting one in passes 0 and 2. The index is checked
    // first, because a flying chip need not have a valid flight.
    const bool fade = flying && c.flight >= 0 && c.flight < kMaxFlights && animhandler.flights[c.flight].kind == kFlightBank;
    const int j = c.index;
    bool skip = false;
    if (pass == 3 && !flying) {
        r.level = low ? 3 : notHigh ? 2 : 1;
        if (notHigh) {
            // At reduced effects one band stands for three chips, and the one or two left over on
            // top are drawn singly. With 8 chips, 0 and 3 become bands, 6 and 7 stay single and
            // the rest are skipped; with 6 chips the two bands suffice. The empty branches mean
            // that the chip is kept.
            if (j % 3 == 0 && count - 1 >= j + 2) {
                r.band = true;
                if (StackRow(j, c.place, c.stackType == 4) > 25) skip = true;
            } else if (j == count - 1 && (count - 1) % 3 <= 1) {
            } else if (j == count - 2 && (count - 1) % 3 == 1) {
            } else {
                skip = true;
            }
        }
    }
    if (pass == 2 && (!flying || fade) && notHigh) {
        r.level = low ? 3 : 2;
        skip = ChipCovered(c);
        r.band = ChipTopVisible(c);
    }
    if (notHigh) r.covered = ChipCovered(c);
    // Pass 1 drops covered chips at any detail, since a covered chip cannot be pointed at; pass 0
    // does so just at low effects or a geometry detail of 2 or less, and never for markers.
    if ((pass == 0 && (!flying || fade) && c.type != kMarkerType && (low || scenegeometrydetail() <= 2)) || pass == 1) {
        skip = ChipCovered(c);
        r.band = ChipTopVisible(c);
    }
    r.draw = !skip;
    return r;
}

float ChipLayerNetAlpha() {
    return IsNetworkGame() && cg->gs.StepState != 2 && netlabelmode >= 1 ? 1.0f : 0.0f;
}

// Returns at most one label per place. A tutorial note replaces everything else; otherwise the
// first matching case wins, and the name alone is the fallback.
std::vector<TPlaceLabel> ChipLayerLabels(float netAlpha, float result, float (*labelOpacity)(int)) {
    std::vector<TPlaceLabel> out;
    const int n = seatsInUse();
    const bool net = IsNetworkGame();
    const TTutorialSeatNotes& t = tutorialSeatNotes;
    int places[10];
    int np = 0;
    places[np++] = kPlaceBank;
    places[np++] = kPlacePot;
    for (int p = 1; p <= n; ++p) places[np++] = p;
    const bool started = cg->gs.HandSteps > 1 || cg->gs.HandsPlayed > 0;
    for (int i = 0; i < np; ++i) {
        const int p = places[i];
        const bool seat2to8 = p >= 2 && p <= 8;
        // Applies to the pot alone, while a transfer runs and no hand has got under way.
        const bool start = p == kPlacePot && WasNetworkGame() && netz1().transferRunning && !started;
        if (tutorialActive() && t.notesOn && p <= n && !t.notes[p].empty()) {
            out.push_back({p, "!" + t.notes[p], 1, true});
            continue;
        }
        if (p == kPlaceBank) continue;  // the bank never has a label
        const float op = labelOpacity(p);
        const int m = StackCount(p, kNoChipType);
        const std::string money = MoneyText(m, false);
        // Seat 1 and the pot pass whatever their opacity, but still need chips below to get a
        // label. The other seats need to be pointed at or a netlabelmode of 2 or more.
        const bool qualifies = p == 1 || p == kPlacePot || (p <= n && op > 0) || start || (netlabelmode >= 2 && net && p <= 8);
        bool drawn = false;
        if (qualifies) {
            const bool lost = net && seat2to8 && netz1().seat_lost(p, false);
            if (start || ((p == 1 || p == kPlacePot) && m > 0) || (seat2to8 && SeatOccupied(p)) || lost) {
                drawn = true;
                if (start) {
                    out.push_back({p, (netz1().netgametitle() + " starten..").substr(0, 32), op, false});
                } else if (lost) {
                    // Takes the stronger of the two opacities, so the label does not dim when the
                    // hover ends while the result list is showing.
                    out.push_back({p, std::string("!") + kLostSign + "  " + fitted(p), std::max(op, result), false});
                } else if (seat2to8 && net && netlabelmode == 2) {
                    out.push_back({p, "!" + money, netAlpha, false});
                } else if (seat2to8 && net && netlabelmode >= 1) {
                    out.push_back({p, "!" + fitted(p) + ": " + money, netAlpha, false});
                } else if (seat2to8) {
                    out.push_back({p, "!" + fitted(p) + ": " + money, std::max(op, result), false});
                } else {
                    out.push_back({p, money, op, false});
                }
            } else if (op > 0 && seat2to8 && !lost && net && netz1().seat_online(p)) {
                drawn = true;
                out.push_back({p, std::string("!") + kOutSign + "  " + fitted(p), op, false});
            }
        }
        // Reached by an occupied seat that got no label above. Offline with op = 0 and result =
        // 0.5 it shows the name at 0.5; with op above 0 the name and money label has already been
        // made.
        if (!drawn && (result > 0 || (net && netlabelmode == 1)) && p >= 2 && p <= n && SeatOccupied(p))
            out.push_back({p, "!" + fitted(p), net && netlabelmode == 1 ? netAlpha : result, false});
    }
    return out;
}

void DrawChipLayer(int pass) {
    if (!isPoker()) return;
    switchSeatHover();
    // chips that have left their stacks go before anything is drawn of this frame
    if (pass == 0 || pass == 6) RemoveDepartedChips();
    // Pass 6 ends here: it updates the hover and removes chips, but draws nothing.
    if (pass == 6) return;
    const float netAlpha = ChipLayerNetAlpha();
    if (pass == 0 || pass == 2) {
        // hundreds of chips of a few states: gathered into a few draws
        static TSceneBatch batch;
        TSceneBatchScope gathered(batch);
        drawPlaces(pass, false);
        drawPlaces(pass, true);
    } else {
        // Pass 1 changes the pick name between chips, so its draws cannot be gathered into one.
        drawPlaces(pass, false);
        drawPlaces(pass, true);
    }
    if (drawpass != 0) return;
    for (const TPlaceLabel& l : ChipLayerLabels(netAlpha, resultTableOpacity(), SeatLabelOpacity)) {
        if (l.note)
            SetSeatNoteFrame(l.place, false);
        else
            SetPlaceLabelFrame(l.place, false, 0);
        drawlabel3d(l.text, l.place, true, l.fade);
    }
}

namespace {

// x, y and z are table units divided by 502, while a, b and c are hundredths added on top.
// Lowering c moves the label along its own z axis: -642 gives -2.58 and -650 gives -2.50. Raising
// b moves it down.
void labelMatrix(float x, float y, float z, float a, float b, float c, int p) {
    const int n = seatsInUse();
    setcamera();
    glTranslatef(0, 0.12f, 0);
    glRotatef(-55, 1, 0, 0);
    glTranslatef(0, 2.4f, 0.2f);
    glTranslatef(-0.1f, -0.7f, 0.02f);
    glTranslatef(a / 100 - 3.72f + 0.05f, -b / 100 + 1.65f, -9 - c / 100);
    glTranslatef(1.68f, -2.1f, 0);
    glTranslatef(x / 502, y / 502, z / 502);
    // The shift grows with the distance from x = 400; at x = 200 it is about 0.02 to the right and
    // 0.04 down.
    if (p >= 2 && p <= n && x < 400) glTranslatef((400 - x) * 0.05f / 497, -(400 - x) * 0.1f / 497, 0);
}

// Steps 2 and 5 of both frames: the seat-in-use and standard-table shifts.
void standardShifts(int p, float& x, float& y) {
    const int n = seatsInUse();
    if (IsPokerTableModel() || p < 2 || p > n || n == 0) return;
    if (static_cast<float>(p - 1) / n < 0.35f) x += 20;
    if (static_cast<float>(p) / n >= 0.55f) y = y - (static_cast<float>(p) / n - 0.55f) / 0.45f * 55 - 20;
}

}  // namespace

void SetPlaceLabelFrame(int p, bool raised, int unused) {
    (void)unused;
    if (p < 1 || p > 10) return;
    const int n = seatsInUse();
    const TPose& base = ChipPlaces[p].placePose;
    float x = base.v[0] - 90, y = base.v[1] - 175, z = base.v[2];
    if (p <= n) {
        x -= 60, y -= 10;
        // More than 66 chips in this stack push the label aside; the note frame does the same.
        if (p == 1 && ChipPlaces[1].stacks[2].count > 66) x += 55;
    }
    float a = 205, b = -150, c = -642;
    if (p == 1 || p == kPlaceBank || p == kPlacePot) {
        c -= 2;
    } else if (!IsNetworkGame()) {
        c -= 4;
    } else {
        // Corrections for single seats in particular table layouts, added to the general 8 below.
        // Seat 4 of 8 at the poker table ends with b = -162 and c = -653.
        if (netlabelmode == 3) {
            if (IsPokerTableModel() && n == 8) {
                if (p == 4) c -= 3, b -= 12;
                if (p == 5) c -= 4;
            } else if (!IsPokerTableModel()) {
                if (n == 8 && p == 5) c -= 6;
                if (n == 7 && p == 4) a -= 4;
            }
        }
        c -= 8;
    }
    // Concerns the last two seats: once their type 4 stack reaches column 1 the label moves down
    // by 8, or by 30 for the last seat at the poker table from column 2 on.
    if (p >= n - 1 && p <= n && p <= 8 && ChipPlaces[p].stacks[4].count > 0 && StackColumn(p, 4, -1) >= 1)
        b += IsPokerTableModel() && p == n && StackColumn(p, 4, -1) >= 2 ? 30 : 8;
    standardShifts(p, x, y);
    if (raised) z += 100;
    labelMatrix(x, y, z, a, b, c, p);
}

void SetSeatNoteFrame(int p, bool raised) {
    if (p < 1 || p > 10) return;
    const int n = seatsInUse();
    const TPose& base = ChipPlaces[p].placePose;
    // Lower seat numbers sit higher, 15 per seat, so neighbouring notes are staggered: with 8
    // seats, seat 2 gets 40 + 90 = 130 and seat 8 gets 40.
    float x = (base.v[0] + 40) * 1.14f - 90, y = base.v[1] - 175, z = base.v[2] + 40 + (n - p) * 15;
    if (p <= n) {
        x -= 60, y -= 10;
        if (p == 1 && ChipPlaces[1].stacks[2].count > 66) x += 55;
    }
    float c = -642;
    // The note rises with the markers at the seat, 2 for each: three markers give c = -648.
    const int markers = ChipPlaces[p].stacks[kMarkerType].count;
    if (p == 1 || p == kPlaceBank || p == kPlacePot || markers <= 1)
        c -= 2;
    else
        c -= 2 * markers;
    standardShifts(p, x, y);
    if (raised) z += 100;
    labelMatrix(x, y, z, 205, -150, c, p);
}

}  // namespace hlc
