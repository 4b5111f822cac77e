// The animation tick and the flight step of every moving card.
#include "table/card_flight.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/chip_animation.h"
#include "engine/game_state.h"
#include "engine/services_shell.h"
#include "framework/hlc_application.h"
#include "platform/ticks.h"
#include "table/meld_container.h"
#include "table/move_queue.h"
#include "table/table_service.h"

namespace hlc {

// Progress per tick for a card of speed 1, a tenth of the frame time in seconds. At 60 fps a card
// of speed 10 gains 1/60 per tick and takes one second.
float timestep = 0;

namespace {

constexpr double kPi = 3.14159;  // the flight paths use this value of pi
constexpr float kArrived = 0.99999f;
// Lies just below kArrived, so that a card being held does not count as arrived.
constexpr float kHolding = 0.99998f;
constexpr int kHoverMs = 100;

double headlessFps = 0;
std::int32_t lastTick = 0;
std::int32_t tickElapsed = 0;

struct TStylePart {
    std::int32_t value;
    std::uint32_t flag;
};
// The greedy decoding needs this descending order: each value exceeds the sum of all smaller ones,
// so a sum of parts splits in one way. 2122 gives 2056, then 64, then 2.
constexpr TStylePart kStyleParts[] = {
    {65792, fpDip},  {32896, fpSwing},  {8224, fpArc},     {4112, fpDrawn4112}, {2056, fpDrawn2056},
    {1024, fpTurnEarly}, {512, fpRoll}, {256, fpToss},     {128, fpBendBack},   {64, fpSide},
    {32, fpLift},    {2, fpBendX},      {1, fpBendY},
};

double sq(double v) { return v * v; }

bool bettingRound() {
    const std::int32_t step = gs().StepCounter;
    return step >= 1 && step <= 7 && step % 2 == 1;
}

// This is also the null guard for k12, so it has to be tested before k12 is used.
bool meldMode() { return cg->gs.MeldGrid != 0 && k12; }

// The element of the seat-1 card a deal or rearrangement has just put in place.
void showSeatFade(int index, bool visible, bool atOnce) {
    const int el = elSeatFade[std::min(index, 26)];
    if (el == 0) return;
    if (atOnce)
        dialogs().SetVisibleAbsolute(diIPanel, el, visible);
    else
        dialogs().SetVisible(diIPanel, el, visible);
}

// The base path and the shapes of a move; the pose comes from the progress before the step.
void flightPose(TKartenObjekt& rec) {
    TCardFlight& f = rec.flight;
    const std::uint32_t parts = decodeflightstyle(f.style);
    TKartenObjekt a, b;
    getcardrec(f.fromStack, f.fromIndex, 0, a);
    const bool sameStack = f.fromStack == f.toStack && f.toStack != kDeckStack;
    // Within one stack the end pose comes from the negative stack number, the layout, which is
    // also where arrive takes the final pose of a rearrangement from.
    getcardrec(sameStack ? -f.toStack : f.toStack, f.toIndex, 1, b);
    const double p = f.progress;
    // The card waits until progress 0.15, then t runs evenly to 1; progress 0.575 gives t = 0.5.
    const double t = p < 0.15 ? 0 : (p - 0.15) / 0.85;
    const double u = 1 - t;
    const TCardPose& A = a.pose;
    const TCardPose& B = b.pose;

    double x = A.x * u + B.x * t, y = A.y * u + B.y * t, z = A.z * u + B.z * t;
    double ax = A.ax * u + B.ax * t, ay = A.ay * u + B.ay * t, az = A.az * u + B.az * t;
    if (parts & fpTurnEarly) {
        const double w = std::min(2 * t, 1.0);
        ax = A.ax * (1 - w) + B.ax * w;
    }
    double lift = 0, side = 0;
    std::uint8_t axis = f.bendAxis;
    double squeeze = 1, amount = 0;
    // The start card's bend fades out by 0.15 and the target's fades in from 0.85, so the axis
    // changes while the amount is 0. At 0.05 two thirds of the start bend are left.
    if (p < 0.15) {
        axis = A.bendAxis;
        squeeze = (0.15 - p) * A.bendSqueeze / 0.15;
        amount = (0.15 - p) * A.bendAmount / 0.15;
    } else if (p > 0.85) {
        axis = B.bendAxis;
        squeeze = (p - 0.85) * B.bendSqueeze / 0.15;
        amount = (p - 0.85) * B.bendAmount / 0.15;
    }

    // One full sine wave from 0.2 to 1: z is 150 lower at 0.4, level at 0.6 and 150 higher at 0.8.
    // It sets in where the sine is 0, so z does not jump.
    if ((parts & fpDip) && p > 0.2) z -= 150 * std::sin((p - 0.2) * 2.5 * kPi);
    if (parts & fpSwing) {
        z -= 150 * std::sin(2 * kPi * p);
        x -= 400 * sq(std::sin(kPi * p)) * (1 - p);
    }
    if (parts & fpArc) {
        const double h = cg->GameKind == kGameSkat && f.toIndex == 2 ? 540 : 500;
        z += h * sq(std::sin(kPi * p));
    }
    if (parts & fpRoll) {
        const double w = std::min(1.8 * t, 1.0);
        ax = A.ax * (1 - w) + B.ax * w;
        ay = A.ay * (1 - w) + B.ay * w;
        // The half turn added to the start angle is there from the first tick and unwinds from
        // 0.15 until 1.8 t reaches 1, at progress 0.62.
        az = (A.az + 180) * (1 - w) + B.az * w;
        y -= 300 * std::sin(kPi * p);
        z += 150 * std::sin(2 * kPi * p) * (1 - 0.9 * p);
        if (cg->GameKind == kGamePoker && p > 0.666666) y -= 120 * std::sin((p - 0.666666) * 3 * kPi);
    }
    if (parts & fpToss) {
        if (6 * p < kPi) {
            z += 50 * std::sin(6 * p);
            x -= 50 * std::sin(6 * p);
        }
        // The pieces meet at their borders: 70 at 0.7, then a fall to -10 at about 0.757, which is
        // also where 1.4 t reaches 1 and the turns end. From 0.9 z climbs back to 0.
        if (p < 0.7)
            z += 100 * p;
        else if (p < 0.9)
            z += std::max(70 - (p - 0.7) * 1400, -10.0);
        else
            z += std::min((p - 0.9) * 800 / 3 - 10, 0.0);
        lift = p < 0.8 ? -800 * p : -640 + (p - 0.8) * 3200;
        const double w = std::min(1.4 * t, 1.0);
        ax = A.ax * (1 - w) + B.ax * w;
        ay = A.ay * (1 - w) + B.ay * w;
        az = A.az * (1 - w) + B.az * w;
    }
    if (parts & fpSide) side -= 150 * std::sin(kPi * p);
    if (parts & fpLift) {
        // v peaks at 0.15, which makes the lift -480, and is back at 0 from 0.85. The result
        // replaces a lift set by the toss.
        const double v = p < 0.15 ? p : p < 0.85 ? 0.15 - (p - 0.15) * 0.15 / 0.7 : 0;
        lift = -3200 * v;
    }
    const double sign = (parts & fpBendBack) ? -1 : 1;
    for (std::uint32_t bend : {std::uint32_t(fpBendX), std::uint32_t(fpBendY)}) {
        if (!(parts & bend) || p <= 0.15 || p >= 0.85) continue;
        axis = bend == fpBendX ? 1 : 0;
        squeeze = 0;
        // Peaks at 8 * styleParam at progress 0.5 and is 0 at both borders, where it joins the
        // faded bends. With both bend parts set the amounts add up and axis 0 stands.
        amount += sign * 8 * f.styleParam * std::sin((p - 0.15) * kPi / 0.7);
    }

    const std::uint8_t kind = movequeue.moves[f.queueSlot].kind;
    // Deals and pile refills keep the bend worked out above. A rearrangement blends it over the
    // whole flight; other moves take the target's bend from the start unless a bend part shapes
    // it.
    if (kind != kMoveDeal && kind != kMovePileRefill && kind != kMovePileRefill2) {
        if (kind == kMoveRearrange) {
            amount = A.bendAmount + (B.bendAmount - A.bendAmount) * std::clamp(p, 0.0, 1.0);
            axis = A.bendAxis;
            squeeze = A.bendSqueeze;
            side = 0;
        } else if (!(parts & (fpBendX | fpBendY))) {
            axis = B.bendAxis;
            squeeze = B.bendSqueeze;
            amount = B.bendAmount;
        }
    }
    f.x = float(x), f.y = float(y), f.z = float(z);
    f.ax = float(ax), f.ay = float(ay), f.az = float(az);
    f.lift = float(lift);
    f.sideOffset = float(side);
    f.bendAxis = axis;
    f.bendSqueeze = float(squeeze);
    f.bendAmount = float(amount);
}

// The move has reached its end: the stacks change by its kind.
void arrive(TKartenObjekt& rec) {
    TCardFlight& f = rec.flight;
    f.progress = 1;
    f.flying = 0;
    // Slot, kind, stacks and card are copied out first, because finishmove works on the slot and
    // the cases below may clear the record.
    const int slot = f.queueSlot;
    const std::uint8_t kind = movequeue.moves[slot].kind;
    const int from = f.fromStack, fi = f.fromIndex, ti = f.toIndex;
    int to = f.toStack;
    const TKarte moving = rec.card;
    TSpieler& source = stackref(from);
    // Sends a rearrangement of the board through the layout branch, which copies pose and card
    // into the live stack.
    if (kind == kMoveRearrange && from == kBoardStack && to == kBoardStack) to = -kBoardStack;
    switch (kind) {
        case kMoveReplace: {
            finishmove(slot);
            TKarte& c = stackref(to).cards[ti].card;
            c.value = moving.value;
            c.suit = moving.suit;
            break;
        }
        case kMovePileRefill:
        case kMovePileRefill2: {
            finishmove(slot);
            TSpieler& target = stackref(to);
            ++target.count;
            target.cards[ti].card.value = moving.value;
            target.cards[ti].card.suit = moving.suit;
            --source.count;
            rec.card.value = 0;
            // An empty board gets the single card left on stack 13 by a further refill move. That
            // card's arrival lowers stack 13 to 0, so the chain ends there.
            if (spieler[kBoardStack].count == 0 && spieler[13].count == 1)
                movecard(13, 1, kBoardStack, 1, 1, 3, kMovePileRefill2, 0, 0, 0);
            break;
        }
        case kMovePlay:
        case kMoveBoard: {
            finishmove(slot);
            TSpieler& target = stackref(to);
            ++target.count;
            bool layOffCard = false;
            if (meldMode() && k12->moving && to == kBoardStack && kind == kMovePlay) {
                // This card's flying flag was cleared above, so it does not count itself; the last
                // card to land closes the lay-off.
                bool othersFlying = false;
                for (int k = 1; k <= movequeue.count; ++k) {
                    const TMoveRec& m = movequeue.moves[k];
                    othersFlying = othersFlying ||
                                   (m.kind == kMovePlay && stackref(m.fromStack).cards[m.fromIndex].flight.flying);
                }
                layOffCard = true;
                if (!othersFlying) k12->FinishLayOff();
            }
            target.cards[ti].card = layOffCard ? source.packed.cards[std::clamp(fi, 1, kStackCap)] : moving;
            if (!(layOffCard && k12->boardSlot == ti)) rec.card.value = 0;
            // The deck loses one card, while another source takes over the count of its layout. A
            // countPolicy of -1 leaves that count alone.
            if (from == kDeckStack)
                --source.count;
            else if (f.countPolicy != -1)
                source.count = stackref(-from).count;
            break;
        }
        case kMoveRearrange: {
            finishmove(slot);
            if (to < 0) {
                TKartenObjekt& dest = spieler[-to].cards[ti];
                const TKartenObjekt& layout = stackref(to).cards[ti];
                dest.pose = layout.pose;
                dest.card = layout.card;
                // Here -1 asks for the count update, the reverse of the play case above.
                if (f.countPolicy == -1) source.count = stackref(-from).count;
                if (cg->GameKind == kGameMau && -to == 1) showSeatFade(ti, cardselallowed(), false);
            } else {
                rec.pose = stackref(to).cards[ti].pose;
            }
            break;
        }
        case kMovePile14:
        case kMovePile15:
        case kMovePile16: {
            finishmove(slot);
            TSpieler& target = stackref(to);
            target.cards[ti].card = moving;
            // The count alone takes the card off the source; its record keeps the old values.
            --source.count;
            ++target.count;
            break;
        }
        case kMoveDeal: {
            finishmove(slot);
            const int seat = std::abs(to);
            const TKartenObjekt& layout = spieler2[seat].cards[ti];
            TKartenObjekt& dest = spieler[seat].cards[ti];
            // A card without a value takes its face from the layout. Pose and count come from
            // there too, so the layout has to be ready before a dealt card lands.
            dest.card = moving.value != 0 ? moving : layout.card;
            dest.pose = layout.pose;
            if (meldMode() && from == kBoardStack && k12->layOff && k12->boardSlot == fi) {
                std::memcpy(&rec.card, &k12->replacement, sizeof rec.card);
            } else {
                rec.card.value = 0;
            }
            --source.count;
            spieler[seat].count = spieler2[seat].count;
            if (to == -1) showSeatFade(ti, true, true);
            if (meldMode() && from == kBoardStack && cg->GameKind == kGameCanasta) k12->IndexCards();
            break;
        }
        default: finishmove(slot); break;
    }
    mousecardindex = mousecardlast = 0;
}

// The report in movesdone is made before arrive, because it reads the kind from the queue slot
// that arrive then finishes.
void moveStep(TKartenObjekt& rec) {
    flightPose(rec);
    TCardFlight& f = rec.flight;
    // Delay runs in the unit of progress, so a delay of 1 lasts as long as the flight itself.
    // While k12 moves cards in Romme, the delays count down at the source card's speed instead of
    // their own.
    if (f.delay > 0) {
        float speed = f.speed;
        if (meldMode() && cg->GameKind == kGameRomme && k12->moving) {
            const int st = k12->sourceStack, ix = k12->sourceIndex;
            if (st != 0 && st >= -kStackCount && st <= kStackCount && ix >= 1 && ix <= kStackCap)
                speed = stackref(st).cards[ix].flight.speed;
        }
        f.delay -= timestep * speed;
    } else {
        f.started = 1;
        f.progress = std::min(1.0f, f.progress + timestep * f.speed);
    }
    // Set back to kHolding, the card crosses kArrived again on the next tick and uses up more
    // hold, until hold is 0 and it may land.
    if (f.progress > kArrived && f.hold > 0) {
        f.hold = std::max(0.0f, f.hold - timestep * f.speed);
        f.progress = kHolding;
    }
    if (f.progress > kArrived && !f.reported) {
        f.reported = 1;
        TMoveDone& e = movesdone.entries[movesdone.count + 1];
        ++movesdone.count;
        e = TMoveDone{std::abs(f.fromStack), std::abs(f.toStack), f.fromIndex, f.toIndex,
                      movequeue.moves[f.queueSlot].kind};
    }
    if (f.progress > kArrived) arrive(rec);
}

// The raise-and-lower animation of a hand card under the mouse.
void hoverStep(TKartenObjekt& rec) {
    TCardFlight& f = rec.flight;
    const double fps = tablefps();
    const double perSecond = fps > 0 ? 1 / fps : 0;
    const bool pile = f.fromStack >= kDeckStack && f.fromStack <= 13;
    // Pile cards rise along z, the others along negative y, which is upwards on the table.
    auto lift = [&](double h) {
        if (pile)
            f.z = float(h);
        else
            f.y = float(-h);
    };
    switch (f.phase) {
        case 0:
            lift(40 * f.progress);
            // Eight per second, so the full height of 40 is reached in an eighth of a second; the
            // hover works in real time and does not use timestep.
            f.progress = float(std::min(1.0, f.progress + 8 * perSecond));
            break;
        case 2: {
            f.bobAngle = float(f.bobAngle + 5 * perSecond);
            const double k = pile ? 2 : cg->GameKind == kGameCanasta ? 0.5 : 1;
            // The tilt swings about -0.2: between -2.2 and 1.8 degrees for k = 1.
            f.ax = float(-k * std::sin(f.bobAngle) * 2 - 0.2);
            lift(40);
            break;
        }
        case 1: {
            lift(40 * f.progress);
            double ax = f.ax;
            ax = ax > 0 ? std::max(0.0, ax - perSecond) : std::min(0.0, ax + perSecond);
            f.ax = float(ax * (f.progress < 0.2 ? 0 : f.progress));
            f.bendSqueeze = f.bendSqueeze < 0 ? float(f.bendSqueeze + perSecond) : 0.0f;
            f.bendAmount = 0;
            f.progress = float(std::max(0.0, f.progress - 8 * perSecond));
            break;
        }
        default: break;
    }
    // poker never asks for the common bobbing of raised cards
    if (f.progress > kArrived) {
        f.progress = 1;
        if (f.phase == 0) f.phase = 2;
    }
    // The hover ends at the bottom of phase 1. A card in phase 0 that still stands at 0 stays
    // flying, or it could never rise.
    if (f.progress < 0.00001f) {
        f.progress = 0;
        if (f.phase == 1) f.flying = 0;
    }
}

}  // namespace

void setheadlessfps(double fps) { headlessFps = fps; }

// Without an application the rate from setheadlessfps counts; its initial 0 keeps the cards still,
// since both time steps become 0.
double tablefps() { return glapp ? glapp->info.fps : headlessFps; }

std::uint32_t decodeflightstyle(std::int32_t style) {
    std::uint32_t parts = 0;
    std::int32_t rest = style;
    for (const TStylePart& part : kStyleParts)
        if (rest >= part.value) {
            parts |= part.flag;
            rest -= part.value;
        }
    return parts;
}

void animcard(TKartenObjekt& rec) {
    if (!rec.flight.flying) return;
    if (rec.flight.mode == 2 || rec.flight.mode == 3)
        moveStep(rec);
    else if (rec.flight.mode == 1)
        hoverStep(rec);
}

void cardslidestep(int stack) {
    TSpieler& sp = spieler[stack];
    TSlide& s = sp.slide;
    if (s.active && s.progress < kArrived) {
        s.progress = std::min(1.0f, s.progress + timestep * s.speed);
        for (int i = 0; i < 6; ++i)
            sp.currentPose.v[i] = sp.basePose.v[i] * (1 - s.progress) + s.target.v[i] * s.progress;
    } else {
        // The tick after progress reaches its end makes the end pose the new base. Until then
        // basePose is the start of the blend and has to stay unchanged.
        if (s.active) {
            s.active = 0;
            sp.basePose = sp.currentPose;
        }
        sp.currentPose = sp.basePose;
    }
    // The layout follows, so that live and layout cards share one stack pose.
    spieler2[stack].basePose = sp.basePose;
    spieler2[stack].currentPose = sp.currentPose;
}

void TTableService::startseatslide(const TPose& pose, int stack, float param) {
    TSpieler& sp = spieler[stack];
    sp.currentPose = sp.basePose;
    TSlide& s = sp.slide;
    s.target = pose;
    s.param = param;
    s.speed = float(envparam.moveSpeed);
    s.kind = 2;
    s.progress = 0;
    s.startTick = GetTickCount();
    s.active = 1;
}

void setcardupdown(TKartenObjekt& rec, bool lower, int stack, int index) {
    TCardFlight& f = rec.flight;
    if (lower && !f.flying) return;
    if (index == 0) index = stackref(stack).count;
    const std::int32_t now = GetTickCount();
    f.toStack = f.fromStack = stack;
    f.toIndex = f.fromIndex = index;
    f.flying = 1;
    f.mode = 1;
    f.speed = 3;
    f.phase = lower ? 1 : 0;
    if (lower) {
        const std::int32_t ran = now - f.hoverStart;
        f.hoverDuration = ran > 0 && ran < kHoverMs ? ran : kHoverMs;
    } else {
        // Raising starts from zero offsets. Lowering keeps progress and tilt, so a card caught
        // halfway up sinks from there.
        f.progress = 0;
        f.x = f.y = f.z = 0;
        f.lift = f.sideOffset = 0;
        f.ax = f.ay = f.az = 0;
        f.bendAxis = 0;
        f.bendAmount = f.bendSqueeze = 0;
        f.bobAngle = 0;
        f.hoverDuration = kHoverMs;
        f.countPolicy = 0;
    }
    f.hoverStart = now;
}

void animtick() {
    const std::int32_t now = GetTickCount();
    tickElapsed = now - lastTick;
    lastTick = now;
    const double fps = tablefps();
    timestep = fps > 0 ? float(1 / fps / 10) : 0.0f;
    if (cg->GameKind == kGamePoker) animhandler.AnimateChips();
    if (meldMode() && k12->moving) {
        const int st = k12->sourceStack, ix = k12->sourceIndex;
        if (st != 0 && st >= -kStackCount && st <= kStackCount && ix >= 1 && ix <= kStackCap)
            k12->progress += timestep * stackref(st).cards[ix].flight.speed;
    }
    // Fast simulation skips the seats during betting rounds; the stacks from kDeckStack on still
    // move.
    if (!(shell().fastSimulation() && bettingRound())) {
        for (int s = 1; s <= std::clamp(int(anzspieler), 0, 10); ++s) {
            cardslidestep(s);
            // Read once before the loop, because an arrival can change the count while the cards
            // are being stepped.
            const int n = std::clamp(spieler[s].count, 0, kStackCap);
            for (int i = 1; i <= n; ++i) {
                animcard(spieler[s].cards[i]);
                animcard(spieler2[s].cards[i]);
            }
        }
    }
    for (int st = kDeckStack; st <= 16; ++st) {
        cardslidestep(st);
        const int n = std::clamp(spieler[st].count, 0, kStackCap);
        for (int i = 1; i <= n; ++i) animcard(spieler[st].cards[i]);
    }
}

void TTableService::frameStep() { animtick(); }

void TTableService::finishMoves() {
    // the oldest first, as they would land; an arrival may start another move
    for (int guard = 0; movequeue.count > 0 && guard < 4 * kCardMoveCap; ++guard) {
        const TMoveRec& m = movequeue.moves[1];
        TKartenObjekt& rec = stackref(m.fromStack).cards[m.fromIndex];
        // With delay and hold at 0 and progress at 1, moveStep reports and lands the card within
        // this one call, at any frame rate.
        rec.flight.delay = 0;
        rec.flight.hold = 0;
        rec.flight.progress = 1;
        moveStep(rec);
    }
}

}  // namespace hlc
