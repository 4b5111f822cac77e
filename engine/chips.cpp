// The chip model: stacks per place and type, poses, bank fill, counts and money.
#include "engine/chips.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/chip_animation.h"
#include "engine/engine_host.h"
#include "engine/game_state.h"
#include "engine/seat_queries.h"
#include "engine/services_shell.h"
#include "framework/hlc_options.h"
#include "platform/random.h"
#include "platform/rounding.h"

namespace hlc {

// Models the chips on the table: it holds stacks of chip records by place and type, works out
// where each chip lies, fills the bank and turns stacks into counts and money. A record's index is
// both its slot in the array and its height in the stack, so code that moves records poses them
// again and tells animhandler, whose flights point at records by index. A chip that leaves is
// first marked by MarkChipLeft, and RemoveDepartedChips closes the gaps later. Single moves still
// waiting in animhandler's queue are taken off by StackCount, so a chip already promised is not
// spent twice. InitPlace has to run for a place before its stored poses are read.
TArray1<TChipPlatz, 10> ChipPlaces;

namespace {
const THLCOptions defaultOptions{};
constexpr double kPi = 3.14159265358979323846;

TChipStapel& stackOf(int place, int type) { return ChipPlaces[place].stacks[type]; }
bool effectsLow() { return chipOptions->effectslow != 0; }
bool centTable() { return cg->gs.rules.TableChoice == 1; }
int seatCount() { return anzspieler; }
bool isSeat(int place) { return place >= 1 && place <= 8; }
bool isBankOrPot(int place) { return place == kPlaceBank || place == kPlacePot; }

// A 100-chip stack at seat 2 .. n-1 whose next seat is taken has no third column.
bool hundredsStayInColumn1(int place, int type) {
    // With 6 seats this can hold for places 2 to 5; indexes from 66 up then stay in column 1
    // instead of opening column 2.
    return type == 4 && place >= 2 && place <= seatCount() - 1 && SeatOccupied(place + 1);
}

// Both results are worked out from the old x and y before either is written back; assigning x
// first would spoil y.
void rotate(float& x, float& y, double degrees) {
    double a = degrees * kPi / 180.0;
    double nx = x * std::cos(a) - y * std::sin(a);
    double ny = x * std::sin(a) + y * std::cos(a);
    x = static_cast<float>(nx);
    y = static_cast<float>(ny);
}

// The turn of a seat place about its origin; 0 elsewhere.
bool seatTurn(int place, double& a) {
    // A false return leaves a untouched, so the caller must preset it. Seat 1 returns true with 0,
    // which still earns it the extra -10 degrees that ChipPose gives seats.
    if (place < 1 || place > seatCount()) return false;
    a = place == 1 ? 0.0 : ChipPlaces[place].seatPose.v[4] + 180.0;
    return true;
}

// The last case draws a new random number per call, so posing the table again through
// RecomputeChipPoses also changes the shades.
float shadeFor(int type) {
    if (type == kMarkerType) return 1.0f;
    if (effectsLow()) return 0.95f;
    return static_cast<float>(0.8 + 0.2 * Random());
}

// The pose of a chip as AddChips gives it.
void placeChip(TChip& c) {
    c.pose = TPose{};
    int place = c.place;
    if (c.type == kMarkerType) {
        if (place == kPlaceBank) {
            ChipPose(2, c.index, place, c.pose, false, 3, false);
        } else {
            // Away from the bank a marker lies at height 0 whatever its index. The big blind
            // button goes one step up when CountSeated(false) is 2.
            int idx = 0;
            if (c.value == kBigBlindButton && CountSeated(false) == 2) idx = 1;
            ChipPose(2, idx, place, c.pose, false, 4, false);
        }
        return;
    }
    // The column goes in with the full index; ChipPose takes off the chips of the earlier columns
    // so that the height starts again at the table.
    ChipPose(2, c.index, place, c.pose, c.type == 4, StackColumn(place, c.type, c.index), false);
    static const float kCoinScale[4] = {0.759f, 0.877f, 0.973f, 1.082f};
    // The scale acts on the whole height, so a stack of one type grows evenly. The test on the
    // type also keeps the index inside the four entries; type 4 keeps its height.
    if (centTable() && c.type <= 3) c.pose.v[2] *= kCoinScale[c.type];
}

// Overwrites the whole record but leaves st.count to the caller. A marker starts with value 0 and
// needs its kind set afterwards; a placeholder gets neither shade nor pose.
void makeChip(int place, int type, int index, std::uint8_t state) {
    TChip& c = stackOf(place, type).chips[index];
    c = TChip{};
    c.type = static_cast<std::uint8_t>(type);
    c.index = index;
    c.value = static_cast<std::int16_t>(type == kMarkerType ? 0 : ChipValue(type));
    c.place = place;
    c.stackType = static_cast<std::uint8_t>(type);
    c.state = state;
    c.flight = -1;
    if (state == kChipResting) {
        c.shade = shadeFor(c.type);
        placeChip(c);
    }
}

// Removes record k; the records above move down one place.
void removeRecord(int place, int type, int k) {
    // Flights that point above k follow their chips down by one. A flight pointing at k itself
    // would be left wrong, so callers pass resting chips only.
    TChipStapel& st = stackOf(place, type);
    for (int i = k; i < st.count - 1; ++i) {
        st.chips[i] = st.chips[i + 1];
        st.chips[i].index = i;
        if (st.chips[i].state != kChipPlaceholder) placeChip(st.chips[i]);
    }
    --st.count;
    animhandler.shiftStackIndexes(place, type, k + 1, -1);
}

// Changes resting chips of a stack into larger chips at the same place; false when the
// stack has too few resting chips or nothing larger can take them.
bool makeRoom(int place, int type, int depth) {
    struct Change {
        int group, into, made;
    };
    // Indexed by the type to change, and each row keeps the money equal: five 1s make one 5, two
    // 5s one 10, five 10s two 25s, four 25s one 100.
    static const Change kChange[4] = {{5, 1, 1}, {2, 2, 1}, {5, 3, 2}, {4, 4, 1}};
    if (type < 0 || type > 3 || depth > 4) return false;
    const Change ch = kChange[type];
    TChipStapel& st = stackOf(place, type);
    // Flying chips are tied to a flight and placeholders hold no chip, so neither can be changed.
    int resting = 0;
    for (int i = 0; i < st.count; ++i) resting += st.chips[i].state == kChipResting;
    if (resting < ch.group) return false;
    TChipStapel& big = stackOf(place, ch.into);
    // The larger stack may be full itself, so it is changed upward first, with slots reserved for
    // incoming chips counted as taken. Type 4 ends the recursion with false; changes made on the
    // way stay, and the money at the place is the same.
    while (big.count + big.incoming + ch.made > kChipCap)
        if (!makeRoom(place, ch.into, depth + 1)) return false;
    int removed = 0;
    // Going from the top down, a removal shifts only records already visited, so i stays valid.
    for (int i = st.count - 1; i >= 0 && removed < ch.group; --i)
        if (st.chips[i].state == kChipResting) {
            removeRecord(place, type, i);
            ++removed;
        }
    for (int i = 0; i < ch.made; ++i) {
        makeChip(place, ch.into, big.count, kChipResting);
        ++big.count;
    }
    return true;
}

void placeName(std::string& s, int v) { s += std::to_string(v); }

}  // namespace

const THLCOptions* chipOptions = &defaultOptions;

// Pose modes 1 and 3 of ChipPose take this order, not the type. An unknown type gives 0, which
// ChipTypeOfOrder turns back into kNoChipType.
int ChipOrder(int type) {
    switch (type) {
        case 0: return 1;
        case 1: return 2;
        case 2: return 3;
        case 3: return 4;
        case 4: return 5;
        case kMarkerType: return 10;
        default: return 0;
    }
}

int ChipTypeOfOrder(int order) {
    switch (order) {
        case 1: return 0;
        case 2: return 1;
        case 3: return 2;
        case 4: return 3;
        case 5: return 4;
        case 10: return kMarkerType;
        default: return kNoChipType;
    }
}

// Markers and unknown types are worth 0, so they add nothing to a sum of money.
int ChipValue(int type) {
    static const int kValue[5] = {1, 5, 10, 25, 100};
    return type >= 0 && type <= 4 ? kValue[type] : 0;
}

int ChipTypeOfValue(int value) {
    switch (value) {
        case 1: return 0;
        case 5: return 1;
        case 10: return 2;
        case 25: return 3;
        case 100: return 4;
        case kMarkerValue: return kMarkerType;
        default: return kNoChipType;
    }
}

// A fixed function of its arguments, so a chip gets the same offset each time it is posed. The
// result lies between -1 and 1, both excluded; for (0, 1, 0) n is 23157 + 399 = 23556, the
// remainder 71 and the result about 0.92.
double ChipJitter(int a, int b, int c) {
    std::int64_t n = 41237LL * a + 23157LL * b + 5171LL * c + Round(std::sin(a / 10.0) * 2000) +
                     Round(std::sin(b / 10.0) * 4000);
    return static_cast<double>(n % 77) / 77.0;  // the remainder keeps the dividend's sign
}

namespace {
// The jitter of a chip in a stack: its offset (three chips share one) and its turn.
struct JitterPose {
    float x, y, turn;
};

JitterPose computeJitterPose(int idx, int place) {
    // Index 0 at place 1 has a jitter of 71/77, giving x about 2.53, y about 3.53 and a turn of
    // about 6.9. The integer division puts indexes 0 to 2 on one offset, while the turn uses the
    // full index.
    const double j = ChipJitter(idx / 3, place, 0);
    return {static_cast<float>(6 * j - 3), static_cast<float>(6 * j - 2),
            static_cast<float>(27 * ChipJitter(2 * idx, place, 0) - 18)};
}

// Every place and stack index, computed once; others are computed when asked.
JitterPose jitterPose(int idx, int place) {
    struct Table {
        JitterPose at[11][kChipCap];
        Table() {
            for (int p = 0; p <= 10; ++p)
                for (int i = 0; i < kChipCap; ++i) at[p][i] = computeJitterPose(i, p);
        }
    };
    // Built on the first call and only read afterwards.
    static const Table table;
    if (place >= 0 && place <= 10 && idx >= 0 && idx < kChipCap) return table.at[place][idx];
    return computeJitterPose(idx, place);
}
}  // namespace

// delta is the difference between end and start, not the end pose: t = 0 gives start, t = 1 gives
// start + delta. t is not clamped, and angles are blended as plain numbers without wrapping.
TPose InterpolatePose(const TPose& start, const TPose& delta, float t) {
    TPose p;
    for (int i = 0; i < 6; ++i) p.v[i] = start.v[i] + delta.v[i] * t;
    return p;
}

// A negative index asks for the column of the top record; an empty stack then gives column 0. Seat
// stacks of types 0 to 3 hold 66 chips per column, all others 33, so index 70 is column 1 for the
// former and column 2 at the bank.
int StackColumn(int place, int type, int index) {
    if (index < 0) index = stackOf(place, type).count - 1;
    if (isSeat(place) && type <= 3) return index < 66 ? 0 : index < 132 ? 1 : 2;
    if (index < 33) return 0;
    if (index < 66 || hundredsStayInColumn1(place, type)) return 1;
    return 2;
}

// The row inside the chip's column, counted from 0. The last column has no upper limit: at the
// bank index 40 is row 7 and index 100 is row 34, while a seat's small chip at index 140 is row 8.
int StackRow(int index, int place, bool hundred) {
    if (isBankOrPot(place) || hundred) {
        if (index < 66) return index % 33;
        return hundred && hundredsStayInColumn1(place, 4) ? index % 33 : index - 66;
    }
    return index < 132 ? index % 66 : index - 132;
}

bool ChipTopVisible(const TChip& chip) {
    const TChipStapel& st = stackOf(chip.place, chip.stackType);
    bool short33 = isBankOrPot(chip.place) || chip.stackType == 4;
    // The last chip of a full column has nothing on it, although the next index exists: that one
    // starts the next column at the table.
    if (short33 ? (chip.index == 32 || chip.index == 65) : (chip.index == 65 || chip.index == 131)) return true;
    // Must come before the look at index + 1, which would otherwise read past the records in use.
    if (chip.index >= st.count - 1) return true;
    return st.chips[chip.index + 1].state != kChipResting;
}

bool ChipCovered(const TChip& chip) {
    if (chip.type == kMarkerType || chip.state != kChipResting) return false;
    const TChipStapel& st = stackOf(chip.place, chip.stackType);
    // At least two records must lie above, so the chip right under the top one does not count as
    // covered.
    return chip.index < st.count - 2 && !ChipTopVisible(chip);
}

// Mode 2 gives a chip's offset inside its stack, modes 1 and 3 the stack's offset at its place,
// and any other mode the place itself. index is a stack index in mode 2 and a chip order in modes
// 1 and 3. With compute set, modes 1 and 3 also store the second and third column poses in the
// stack; the place pose is only returned, and InitPlace stores it.
void ChipPose(int mode, int index, int place, TPose& pose, bool hundred, int column, bool compute) {
    pose = TPose{};
    switch (mode) {
        case 2: {
            const double s = envparam.tableScale;
            int idx = index;
            // Index 70 in column 2 of a bank stack becomes 70 - 66 = 4, the fifth chip of that
            // column.
            if (column == 1 || column == 2) idx -= (isBankOrPot(place) || hundred ? 33 : 66) * column;
            // Column 3 stands for the markers stacked at the bank, which have their own thickness;
            // column 40 leaves the height at 0.
            if (column == 3)
                pose.v[2] = static_cast<float>(idx * s * 0.012 * 1.2 * 502);
            else if (column != 40)
                pose.v[2] = static_cast<float>(idx * s * (centTable() ? 0.0123 : 0.015) * 502);
            if (!effectsLow()) {
                const JitterPose jp = jitterPose(idx, place);
                // The lowest chip of each column is turned but not shifted, so the column stands
                // exactly on its pose.
                if (idx > 0) {
                    pose.v[0] = jp.x;
                    pose.v[1] = jp.y;
                }
                pose.v[5] = jp.turn;
            }
            return;
        }
        case 3: {
            const int order = index;
            if (order == 10) {
                pose.v[0] = 125;
                pose.v[1] = -225;
            } else {
                // The stacks stand in one line, 90 apart: order 1 at (-15, 225), order 5 at (5,
                // -135), or at (5, -150) on the cent table. Further columns go 90 to the left
                // each.
                pose.v[0] = static_cast<float>(5 * order - 20);
                pose.v[1] = static_cast<float>((3.5 - order) * 90);
                if (centTable() && order == 5) pose.v[1] -= 15;
            }
            if (compute && order >= 1 && order <= 5) {
                TChipStapel& st = stackOf(place, ChipTypeOfOrder(order));
                st.column2Pose = pose;
                st.column2Pose.v[0] -= 90;
                st.column3Pose = pose;
                st.column3Pose.v[0] -= 180;
            }
            return;
        }
        case 1: {
            const bool pokerTable = IsPokerTableModel();
            const int order = index;
            const int type = ChipTypeOfOrder(order);
            // Once InitPlace has stored the poses they are read back here; column 3 asks for the
            // base pose. Other columns fall through and are worked out afresh.
            if (!compute && column >= 1 && column <= 3 && type != kNoChipType) {
                const TChipStapel& st = stackOf(place, type);
                pose = column == 1 ? st.column2Pose : column == 2 ? st.column3Pose : st.basePose;
                return;
            }
            const double k = pokerTable ? 0.7 : 0.4;
            if (order == 10) {
                if (place == kPlaceBank) {
                    pose.v[0] = 50;
                    pose.v[1] = -105;
                } else if (place == 1) {
                    pose.v[0] = -180;
                    pose.v[1] = pokerTable ? 190 : 100;
                } else {
                    pose.v[0] = -25;
                    pose.v[1] = -160;
                }
            } else {
                // Two rows: orders 1 and 2 at y 45, orders 3 to 5 at y -45, 90 apart. With k = 0.4
                // order 1 gets x -36 and order 3 gets x -81.
                if (order <= 2) {
                    pose.v[0] = static_cast<float>((order - 1 - k) * 90);
                    pose.v[1] = 45;
                } else {
                    double o = centTable() && order == 5 ? 5.08 : order;
                    pose.v[0] = static_cast<float>((o - 3.5 - k) * 90);
                    pose.v[1] = -45;
                }
                if (place == kPlaceBank) {
                    pose.v[0] += 25;
                    pose.v[1] += 120;
                }
            }
            double a = 0;
            const bool atSeat = seatTurn(place, a);
            if (compute && type >= 0 && type <= 4) {
                TChipStapel& st = stackOf(place, type);
                float x = pose.v[0], y = pose.v[1];
                float x2 = x, y2 = y, x3 = x, y3 = y;
                // The further columns are set off from the stack before any turn, in the seat's
                // own frame; at a seat they are then turned with it.
                switch (type) {
                    case 0: x2 = x - 95, y2 = y - 24, x3 = x - 58, y3 = y + 56; break;
                    case 1: x2 = x + 95, y2 = y - 4, x3 = x + 58, y3 = y + 56; break;
                    case 2: x2 = x + 33, y2 = y - 74, x3 = x + 33, y3 = y - 74; break;
                    case 3: x2 = x + 33, y2 = y - 74; break;
                    default:
                        if (place == kPlacePot)
                            x2 = x + 86, x3 = x + 98, y3 = y - 110;
                        else if (place == 1 && envparam.tableModel == 5)
                            x2 = x + 63, y2 = y + 102, x3 = x + 153, y3 = y + 152;
                        else
                            x2 = x + 63, y2 = y + 102, x3 = x + 103, y3 = y + 22;
                        break;
                }
                if (atSeat) {
                    rotate(x2, y2, a);
                    rotate(x3, y3, a);
                }
                st.column2Pose = pose;
                st.column2Pose.v[0] = x2;
                st.column2Pose.v[1] = y2;
                st.column3Pose = pose;
                st.column3Pose.v[0] = x3;
                st.column3Pose.v[1] = y3;
            }
            // The base stack is turned by a - 10 but the column poses by a alone, so they have to
            // be taken before this line changes pose.
            if (atSeat) rotate(pose.v[0], pose.v[1], a - 10);
            return;
        }
        default: {
            if (!compute) {
                pose = ChipPlaces[place].placePose;
                return;
            }
            const bool pokerTable = IsPokerTableModel();
            const THLCOptions& o = *chipOptions;
            float bankDx = 0, bankDy = 0, potDx = 0;
            // The first flag that is set wins, and only the bank and the pot move with the aspect
            // ratio; seats follow their seatPose.
            if (o.aspectnetbook) bankDx = -55, bankDy = -97, potDx = -45;
            else if (o.aspect169) bankDx = -70, bankDy = -112, potDx = -60;
            else if (o.aspect1610) bankDx = -40, bankDy = -82, potDx = -30;
            if (place == kPlaceBank) {
                pose.v[0] = (pokerTable ? -630.0f : -570.0f) + bankDx;
                pose.v[1] = -50.0f + bankDy;
            } else if (place == kPlacePot) {
                pose.v[0] = 40.0f + potDx;
                pose.v[1] = 520.0f;
            } else {
                // Depth on the table comes from the negated third value of the seat pose. seatPose
                // must therefore be set first, as InitPlace does.
                const TPose& sp = ChipPlaces[place].seatPose;
                if (place == 1) {
                    pose.v[0] = sp.v[0] - 130;
                    pose.v[1] = -sp.v[2] - 220;
                } else {
                    pose.v[0] = static_cast<float>((sp.v[0] - 582) * 0.85);
                    pose.v[1] = static_cast<float>((-sp.v[2] - 385) * 0.85);
                }
            }
            return;
        }
    }
}

void ChipPoseByType(int mode, int type, int place, TPose& pose, bool hundred, int column, bool compute) {
    ChipPose(mode, ChipOrder(type), place, pose, hundred, column, compute);
}

// Poses and shades are renewed for records as they lie; the stacks' base and column poses and the
// place poses are not touched and need InitPlace.
void RecomputeChipPoses() {
    for (int p = 1; p <= 10; ++p)
        for (int t = 0; t <= 6; ++t) {
            TChipStapel& st = stackOf(p, t);
            for (int i = 0; i < st.count; ++i)
                if (st.chips[i].state != kChipPlaceholder) {
                    st.chips[i].shade = shadeFor(t);
                    placeChip(st.chips[i]);
                }
        }
}

// Only the counts drop to 0. Old records stay in the arrays, and incoming and departed keep their
// values until InitPlace resets them.
void ClearTable() {
    for (int p = 1; p <= 10; ++p)
        for (int t = 0; t <= 6; ++t) stackOf(p, t).count = 0;
    for (int s = 1; s <= 10; ++s) spieler[s].count = 0;
}

void InitPlace(int place, bool keep, int lastType) {
    TChipPlatz& pl = ChipPlaces[place];
    pl.kind = place == kPlaceBank ? 0 : place == kPlacePot ? 2 : 1;
    pl.departed = 0;
    // Has to come before the ChipPose calls below, which read the seat's position and turn from
    // it.
    if (isSeat(place)) pl.seatPose = spieler[place].basePose;
    ChipPose(0, 0, place, pl.placePose, false, 0, true);
    // On a table that is not the poker model the bank lines up its stacks with mode 3; everywhere
    // else they stand in two rows.
    const int mode = place == kPlaceBank && !IsPokerTableModel() ? 3 : 1;
    for (int t = 0; t <= lastType && t <= 6; ++t) {
        TChipStapel& st = pl.stacks[t];
        st.count = 0;
        st.incoming = 0;
        ChipPoseByType(mode, t, place, st.basePose, t == 4, 0, true);
    }
    // Past this point only the bank is filled. RestoreChipCounts passes keep, since it brings its
    // own counts.
    if (keep || place != kPlaceBank) return;

    // The markers are created with value 0 and named afterwards. That is enough here because at
    // the bank their pose depends on the index, not on the value.
    AddChips(kPlaceBank, kMarkerType, 3, -1);
    TChipStapel& markers = pl.stacks[kMarkerType];
    markers.chips[0].value = kDealerButton;
    markers.chips[1].value = kSmallBlindButton;
    markers.chips[2].value = kBigBlindButton;

    const int s = cg->gs.rules.StartMoney;
    const int n = seatCount();
    int fill[5];
    // The divisions drop the fraction, and the constants leave a minimum even when a is 0. With 6
    // seats and start money 100, a is 5 and the fill is 117, 116, 29, 20 and 5 chips, from the 1s
    // to the 100s.
    if (s <= 100) {
        int a = s / 20;
        fill[0] = (3 * n + 4) * a + 7;
        fill[1] = (3 * n + 4) * a + 6;
        fill[2] = (n * a) / 2 + 14;
        fill[3] = (n * a) / 3 + 10;
        fill[4] = a / 2 + 3;
    } else if (s == 200) {
        int a = s / 30;
        fill[0] = (2 * n + 6) * a + 4;
        fill[1] = (2 * n + 5) * a + 3;
        fill[2] = 2 * a * n + 15;
        fill[3] = (n * a) / 3 + 5;
        fill[4] = a / 2 + 3;
    } else {
        int a = s / 50;
        fill[0] = (a + 1) * RoundInt(1.8 * n) + 9;
        fill[1] = (a + 2) * RoundInt(1.2 * n) + 18;
        fill[2] = (a + 1) * n + 40;
        fill[3] = a * n + 20;
        fill[4] = a / 2 + 9;
    }
    // Capped at kChipCap, so a large fill does not make AddChips change chips into larger ones at
    // once.
    for (int t = 0; t <= 4; ++t) AddChips(kPlaceBank, t, std::min(fill[t], kChipCap), -1);
}

// A negative position, or one at or past kChipCap, puts the chips on top; otherwise they end at
// that index through LandChip. The return value tells whether the chips found room, and n of 0 or
// less counts as success.
bool AddChips(int place, int type, int n, int position) {
    if (n <= 0) return true;
    TChipStapel& st = stackOf(place, type);
    if (position >= kChipCap) position = -1;
    if (position < 0) {
        // Each success of makeRoom frees slots in this stack; the loop ends when there is room or
        // nothing more can be changed.
        while (st.count + st.incoming + n > kChipCap && makeRoom(place, type, 0)) {
        }
        // The warning counts reserved slots as taken, the filling below does not. With 3 free
        // slots, 2 of them reserved, adding 3 chips reports 2 too many but still places all 3.
        int room = kChipCap - st.count - st.incoming;
        if (room < n && type != kMarkerType) {
            std::string m = "ACHTUNG! AddChips: Stapel voll at ";
            placeName(m, place);
            m += ':' + std::to_string(type) + ':' + std::to_string(n - std::max(room, 0));
            ShowMessage(m);
        }
        int k = std::min(n, kChipCap - st.count);  // reservations yield before money is lost
        for (int i = 0; i < k; ++i) makeChip(place, type, st.count + i, kChipResting);
        st.count += k;
        return k == n;
    }
    // The chips end at index position, filling reserved slots.
    int first = std::max(position - n + 1, 0);
    bool all = true;
    // LandChip stands before all in the test, so the remaining chips still land after one has
    // failed.
    for (int i = first; i <= position; ++i) all = LandChip(place, type, i, 0) >= 0 && all;
    return all;
}

// Returns the index where the chip came to lie, which can differ from the one asked for, or -1
// when the stack is full and nothing can be changed; the chip is then not added.
int LandChip(int place, int type, int index, int markerKind) {
    TChipStapel& st = stackOf(place, type);
    int at = index;
    if (at < 0 || at >= kChipCap || (at < st.count && st.chips[at].state != kChipPlaceholder)) {
        // The slot is taken (or out of range): never overwrite a chip, put it on top.
        while (st.count >= kChipCap && makeRoom(place, type, 0)) {
        }
        if (st.count >= kChipCap) {
            ShowMessage("ACHTUNG! AddChips: Stapel voll at " + std::to_string(place) + ":" + std::to_string(type) + ":1");
            return -1;
        }
        at = st.count;
    }
    // Chips may land out of order, so the skipped slots become placeholders. With 4 records and
    // index 6, slots 4 and 5 are held open, the chip lies at 6 and the count is 7.
    for (int j = st.count; j < at; ++j) makeChip(place, type, j, kChipPlaceholder);
    if (at >= st.count) st.count = at + 1;
    makeChip(place, type, at, kChipResting);
    if (type == kMarkerType) {
        st.chips[at].value = static_cast<std::int16_t>(markerKind);
        // Posed a second time because makeChip did it with value 0, and the height of the big
        // blind button depends on the value.
        placeChip(st.chips[at]);
    }
    return at;
}

bool MakeRoom(int place, int type) { return makeRoom(place, type, 0); }

// Takes chips off without giving change for them. It stops at the first top record that is not
// resting, so the stack can stay above limit.
void CutStack(int place, int type, int limit) {
    TChipStapel& st = stackOf(place, type);
    while (st.count > limit && st.chips[st.count - 1].state == kChipResting) removeRecord(place, type, st.count - 1);
}

// New chips go in at the bottom and the old ones move up by n, keeping their order. If changing
// chips does not free enough room, n is cut to the slots left after reservations.
void MakeBankChips(int type, int n) {
    TChipStapel& st = stackOf(kPlaceBank, type);
    while (st.count + st.incoming + n > kChipCap && makeRoom(kPlaceBank, type, 0)) {
    }
    n = std::min(n, kChipCap - st.count - st.incoming);
    if (n <= 0) return;
    // Copied from the top down so that no record is overwritten before it has moved: with 3
    // records and n = 2, 2 goes to 4, 1 to 3 and 0 to 2.
    for (int i = st.count - 1; i >= 0; --i) {
        st.chips[i + n] = st.chips[i];
        st.chips[i + n].index = i + n;
        if (st.chips[i + n].state != kChipPlaceholder) placeChip(st.chips[i + n]);
    }
    st.count += n;
    animhandler.shiftStackIndexes(kPlaceBank, type, 0, n);
    for (int i = 0; i < n; ++i) makeChip(kPlaceBank, type, i, kChipResting);
}

namespace {
int queuedFrom(int place, int value) { return animhandler.queuedSingles(place, value); }
}  // namespace

// For a type this is a number of chips, for kNoChipType the money in all five chip types. A queued
// single move still has its chip resting here, so it is taken off: six resting 25s with two queued
// give 4. Markers are not reduced by the queue.
int StackCount(int place, int type) {
    if (type == kNoChipType) {
        int sum = 0;
        for (int t = 0; t <= 4; ++t) {
            const TChipStapel& st = stackOf(place, t);
            for (int i = 0; i < st.count; ++i) sum += (st.chips[i].state == kChipResting) * ChipValue(t);
        }
        return sum - queuedFrom(place, 0);
    }
    const TChipStapel& st = stackOf(place, type);
    int n = 0;
    for (int i = 0; i < st.count; ++i) n += st.chips[i].state == kChipResting;
    return n - (type <= 4 ? queuedFrom(place, ChipValue(type)) : 0);
}

// Gives the same answer as StackCount(place, type) >= n but stops early. The queued chips are
// added to the need instead of being taken off the count.
bool StackCountAtLeast(int place, int type, int n) {
    if (type == kNoChipType) return StackCount(place, type) >= n;
    const TChipStapel& st = stackOf(place, type);
    const int need = n + (type <= 4 ? queuedFrom(place, ChipValue(type)) : 0);
    if (need <= 0) return true;
    if (st.count < need) return false;
    int resting = 0;
    for (int i = 0; i < st.count; ++i)
        if (st.chips[i].state == kChipResting && ++resting >= need) return true;
    return false;
}

bool HasLargerChips(int place, int type) {
    for (int t = type + 1; t <= 4; ++t)
        if (StackCountAtLeast(place, t, 1)) return true;
    return false;
}

// Goes by the size of the stacks, so records count in whatever state they are and queued moves are
// not taken off, unlike StackCount with kNoChipType.
int PlaceMoney(int place) {
    int sum = 0;
    for (int t = 0; t <= 4; ++t) sum += ChipValue(t) * stackOf(place, t).count;
    return sum;
}

std::vector<int> PlaceMarkers(int place) {
    std::vector<int> kinds;
    const TChipStapel& st = stackOf(place, kMarkerType);
    for (int i = 0; i < st.count; ++i)
        if (st.chips[i].state == kChipResting) kinds.push_back(st.chips[i].value);
    return kinds;
}

// A folded seat with an amount won counts whatever its Winner flag says; a seat still in the hand
// needs the flag.
bool PaidOut(int seat) {
    const TSitz& z = cg->gs.sitz[seat];
    return z.AmountWon > 0 && ((z.Status == kSeatInHand && z.Winner) || z.Status == kSeatFolded);
}

// A trial payment on copied counts; the pot is not changed. Seats are served from the highest
// down, each with the largest chips that fit, and share what is left. The answer is for this
// greedy order only: a 25 and three 10s fail for an amount of 30, because the 25 is taken first
// and no 5 or 1 remains.
bool PotPaysExactly() {
    int left[6];
    for (int t = 0; t <= 5; ++t) left[t] = t <= 4 ? StackCount(kPlacePot, t) : 0;
    for (int s = seatCount(); s >= 1; --s) {
        if (!PaidOut(s)) continue;
        int rest = cg->gs.sitz[s].AmountWon;
        for (int t = 4; t >= 0 && rest > 0;) {
            if (ChipValue(t) <= rest && left[t] > 0) {
                rest -= ChipValue(t);
                --left[t];
            } else {
                --t;
            }
        }
        if (rest != 0) return false;
    }
    return true;
}

namespace {
// The stacks chips have left since the last removal pass, by place (bit per type), so the
// pass looks only there; a place with departed chips and no mark is looked at whole.
std::uint8_t leftStacks[11] = {};
}  // namespace

// The record stays in its slot, so indexes held elsewhere remain valid until RemoveDepartedChips
// runs.
void MarkChipLeft(int place, int type, int index) {
    stackOf(place, type).chips[index].state = kChipLeft;
    ++ChipPlaces[place].departed;
    leftStacks[place] = static_cast<std::uint8_t>(leftStacks[place] | (1u << type));
}

void RemoveDepartedChips() {
    for (int p = 1; p <= 10; ++p) {
        TChipPlatz& pl = ChipPlaces[p];
        // every chip that leaves a place is counted in departed
        const std::uint8_t marked = leftStacks[p];
        leftStacks[p] = 0;
        if (pl.departed <= 0) continue;
        for (int t = 0; t <= 6; ++t) {
            // Without marks but with departed chips, all stacks of the place are searched.
            if (marked != 0 && !(marked & (1u << t))) continue;
            TChipStapel& st = pl.stacks[t];
            if (t == kMarkerType && isSeat(p)) {
                for (int i = st.count - 1; i >= 0; --i)
                    if (st.chips[i].state == kChipLeft) {
                        // At a seat the slot stays as a placeholder, so the other markers keep
                        // their indexes and do not slide together.
                        st.chips[i].state = kChipPlaceholder;
                        if (pl.departed > 0) --pl.departed;
                    }
                continue;
            }
            // One pass: the records above a removed one move down, each posed once where
            // it ends, and the flights follow their chips.
            std::uint8_t below[kChipCap];  // records removed below each old index
            int kept = 0;
            for (int i = 0; i < st.count; ++i) {
                // With records 1 and 3 of five gone, below becomes 0, 0, 1, 1, 2 and old record 4
                // ends at index 2.
                below[i] = static_cast<std::uint8_t>(i - kept);
                if (st.chips[i].state == kChipLeft) {
                    if (pl.departed > 0) --pl.departed;
                    continue;
                }
                if (kept != i) {
                    st.chips[kept] = st.chips[i];
                    st.chips[kept].index = kept;
                    if (st.chips[kept].state != kChipPlaceholder) placeChip(st.chips[kept]);
                }
                ++kept;
            }
            if (kept == st.count) continue;
            // The flights still hold old indexes, so the count from before the pass is needed to
            // translate them.
            const int oldCount = st.count;
            st.count = kept;
            animhandler.compactStackIndexes(p, t, below, oldCount, oldCount - kept);
        }
    }
}

// A chip on a move is counted where it will land, a lifted one at its own place; departed chips
// and placeholders are left out. A queued move has not started, so its chip still counts at the
// source unless FinishMoves has run before.
void SaveChipCounts(TChipCounts& rec) {
    // Clears the padding as well as the fields, so no stray bytes are left in the record.
    std::memset(static_cast<void*>(&rec), 0, sizeof rec);
    std::vector<int> markerKinds[11];
    for (int p = 1; p <= 10; ++p)
        for (int t = 0; t <= 6; ++t) {
            const TChipStapel& st = stackOf(p, t);
            for (int i = 0; i < st.count; ++i) {
                const TChip& c = st.chips[i];
                int at = 0;
                if (c.state == kChipResting) {
                    at = p;
                } else if (c.state == kChipFlying && c.flight >= 0) {
                    const TChipFlight& f = animhandler.flights[c.flight];
                    at = f.isMove() ? f.tgtPlace : p;
                }
                if (at < 1 || at > 10) continue;
                ++rec.places[at].counts[t];
                if (t == kMarkerType) markerKinds[at].push_back(c.value);
            }
        }
    for (int p = 1; p <= 10; ++p) {
        if (markerKinds[p].size() > 0) rec.places[p].marker1 = static_cast<std::int8_t>(markerKinds[p][0]);
        if (markerKinds[p].size() > 1) rec.places[p].marker2 = static_cast<std::int8_t>(markerKinds[p][1]);
    }
}

// InitPlace empties each place and sets its poses before chips are added; the other way round, the
// new chips would be wiped. Marker kinds are written last because AddChips creates markers with
// value 0.
void RestoreChipCounts(const TChipCounts& rec) {
    for (int p = 1; p <= 10; ++p) {
        InitPlace(p, true, 6);
        for (int t = 0; t <= 6; ++t) AddChips(p, t, rec.places[p].counts[t], -1);
        TChipStapel& m = stackOf(p, kMarkerType);
        if (m.count > 0) m.chips[0].value = rec.places[p].marker1;
        if (m.count > 1) m.chips[1].value = rec.places[p].marker2;
    }
}

}  // namespace hlc
