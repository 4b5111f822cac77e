// The chip-move queue and the chip flights of tAnimationHandler.
#include "engine/chip_animation.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/chips.h"
#include "engine/engine_host.h"
#include "engine/game_flow.h"
#include "engine/game_state.h"
#include "engine/seat_queries.h"
#include "engine/services_shell.h"
#include "framework/hlc_options.h"
#include "platform/ticks.h"

namespace hlc {

tAnimationHandler animhandler;
namespace {
void toPlayerInput(int kind, int amount, int code) {
    PlayerInput(static_cast<std::uint8_t>(kind), amount, code, nullptr, 0, false);
}
}  // namespace
void (*StackClickInput)(int kind, int amount, int code) = toPlayerInput;

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr int kStartLimit = 80;   // new flights start only below this many
constexpr int kRunLimit = 129;    // a run of moves to one place may grow to this
constexpr int kPotLimit = 84;     // levelling: largest pot stack
constexpr int kSeatLimit = 28;    // levelling: largest seat stack
constexpr int kBankCut = 120;

TChipStapel& stackOf(int place, int type) { return ChipPlaces[place].stacks[type]; }
TChip& chipOf(const TChipFlight& f) { return stackOf(f.srcPlace, f.srcType).chips[f.srcIndex]; }
int seatCount() { return anzspieler; }
std::string num(int v) { return std::to_string(v); }

// Places whose chips the idle test waits for: the seats in use, the bank and the pot.
bool anyDeparted() {
    for (int p = 1; p <= 10; ++p) {
        bool unusedSeat = p <= 8 && p > seatCount();
        if (!unusedSeat && ChipPlaces[p].departed > 0) return true;
    }
    return false;
}

// Plans single chips, largest first, from what the place has by StackCount.
int payLargestFirst(int rest, int avail[5], std::vector<int>& out) {
    for (int t = 4; t >= 0 && rest > 0;) {
        if (rest >= ChipValue(t) && avail[t] > 0) {
            out.push_back(ChipValue(t));
            rest -= ChipValue(t);
            --avail[t];
        } else {
            --t;
        }
    }
    return rest;
}
}  // namespace

void tAnimationHandler::Reset() {
    queued = 0;
    activeFlights = 0;
    hovered = 0;
    busy = false;
}

bool tAnimationHandler::ChipMove(int from, int to, int divisor, int mode, bool single, int amount) {
    const std::int32_t now = GetTickCount();
    if (now - windowStart > 300) {
        windowStart = now;
        chipSounds = 0;
    }
    if (amount <= 0 && amount != kMarkerValue) return false;

    if (chipSounds == 0 && !single) {
        const TGameStateData& gs = cg->gs;
        bool buyInQuiet = gs.StepState == 2 && seatCount() - UnseatedCount() > gs.StepCounter && gs.StepCounter != 1;
        if (!buyInQuiet && (gs.StepState == 2 || (from != kPlaceBank && to != kPlaceBank) || gs.rules.CoinDisplay)) {
            std::string text;
            snd().QueueSpeech("", text, -1, 21);
            ++chipSounds;
        }
    }

    if (single && from == kPlaceBank && amount != kMarkerValue) {
        int t = ChipTypeOfValue(amount);
        if (t <= 4) {
            int spare = StackCount(kPlaceBank, t) - 1;
            if (spare < 0) MakeBankChips(t, -spare);
        }
    }

    if (amount != kMarkerValue && PlaceMoney(from) < amount)
        ShowMessage("ACHTUNG! Fehler: ChipMove Inkonsistenz at " + num(from) + ":" + num(PlaceMoney(from)) + "<" +
                    num(amount));

    if (queued >= kMoveQueueCap) {
        ShowMessage("ACHTUNG! Fehler: ChipMove Warteschlange voll at " + num(from) + "->" + num(to));
        return false;
    }
    TChipMoveRec& e = queue[++queued];
    e.from = static_cast<std::int16_t>(from);
    e.to = static_cast<std::int16_t>(to);
    e.amount = static_cast<std::int16_t>(amount);
    e.divisor = static_cast<std::int16_t>(divisor);
    e.mode = static_cast<std::uint8_t>(mode);
    e.single = single;
    return true;
}

// Turns a single entry into a flight; false when it has to wait (it is queued again).
bool tAnimationHandler::startSingle(const TChipMoveRec& e) {
    const int t = ChipTypeOfValue(e.amount);
    if (t == kNoChipType) return true;
    TChipStapel& src = stackOf(e.from, t);
    int idx = src.count - 1;
    for (int steps = 0; idx >= 0 && steps < 1000 && src.chips[idx].state != kChipResting; ++steps) --idx;
    if (idx < 0 || src.chips[idx].state != kChipResting) {
        ShowMessage("ACHTUNG! Fehler: Stapel:ChipTyp:Idx-Downcount invalid Index at " + num(e.from) + ":" +
                    num(ChipOrder(t)) + ":" + num(idx));
        return true;
    }
    TChipStapel& tgt = stackOf(e.to, t);
    // A full target changes chips into larger ones first, so the landing never drops money.
    while (tgt.count + tgt.incoming >= kChipCap && MakeRoom(e.to, t)) {
    }
    if (activeFlights >= kMaxFlights || tgt.count + tgt.incoming >= kChipCap) {
        queue[++queued] = e;
        return false;
    }
    int r = tgt.count + tgt.incoming;
    ++tgt.incoming;
    for (int i = 0; i < activeFlights; ++i) {
        TChipFlight& f = flights[i];
        if (f.isMove() && f.srcPlace == e.from && f.tgtPlace == e.to && f.srcType == t && f.tgtType == t &&
            f.tgtIndex < r) {
            int lower = f.tgtIndex;
            f.tgtIndex = static_cast<std::uint8_t>(r);
            r = lower;
        }
    }
    const TGameStateData& gs = cg->gs;
    std::uint8_t kind = t == kMarkerType ? kFlightMarker
                        : (gs.rules.CoinDisplay || (e.from != kPlaceBank && e.to != kPlaceBank) || gs.StepState == 2)
                            ? kFlightMove
                            : kFlightBank;
    StartFlight(e.from, t, idx, e.to, t, r, kind);
    return true;
}

// Splits an amount into single-chip entries; with no room in the queue yet the entry
// goes back and waits.
void tAnimationHandler::expand(const TChipMoveRec& e) {
    std::vector<int> chips;
    int rest = e.amount;
    int avail[5];
    for (int t = 0; t <= 4; ++t) avail[t] = StackCount(e.from, t);
    if (e.mode == selSPREAD) {
        for (int t = 0; t <= 4; ++t)
            for (int k = 0; k < 15 && rest >= ChipValue(t); ++k) {
                chips.push_back(ChipValue(t));
                rest -= ChipValue(t);
            }
        while (rest > 0)
            for (int t = 0; t <= 4; ++t)
                if (rest >= ChipValue(t)) {
                    chips.push_back(ChipValue(t));
                    rest -= ChipValue(t);
                }
    } else if (e.mode == selDIV) {
        const int div = e.divisor > 0 ? e.divisor : 1;
        for (int t = 0; t <= 3; ++t) {
            if (avail[t] <= 0) continue;
            for (int k = avail[t] / div; k > 0 && rest >= ChipValue(t); --k) {
                chips.push_back(ChipValue(t));
                rest -= ChipValue(t);
                --avail[t];
            }
        }
        if (payLargestFirst(rest, avail, chips) > 0)
            ShowMessage("ACHTUNG! Fehler bei Multi-Movesum typ:selDIV " + num(e.from) + "->" + num(e.to) +
                        ", sum:" + num(e.amount));
    } else {
        if (payLargestFirst(rest, avail, chips) > 0)
            ShowMessage("ACHTUNG! Fehler bei Multi-Movesum typ:selMAX " + num(e.from) + "->" + num(e.to) +
                        ", sum:" + num(e.amount));
    }
    // More chips than the queue holds: those that fit go now, the rest waits as a move of
    // its amount (below them, so it is taken once they have left).
    int fit = static_cast<int>(chips.size());
    if (queued + fit > kMoveQueueCap) {
        fit = kMoveQueueCap - queued - 1;
        if (fit < 1) {
            queue[++queued] = e;  // waits until flights have drained the queue
            return;
        }
        TChipMoveRec later = e;
        later.amount = 0;
        for (std::size_t i = static_cast<std::size_t>(fit); i < chips.size(); ++i)
            later.amount = static_cast<std::int16_t>(later.amount + chips[i]);
        queue[++queued] = later;
    }
    for (int i = 0; i < fit; ++i) ChipMove(e.from, e.to, 1, selSINGLE, true, chips[static_cast<std::size_t>(i)]);
}

bool tAnimationHandler::PumpChipMoves() {
    const bool idle = activeFlights == 0 || cg->GameKind != kGamePoker || busy;
    if (idle && anyDeparted()) return false;
    bool result = idle;
    if (!busy && (idle || cg->gs.StepState == 2) && queued > 0 && activeFlights < kStartLimit) {
        result = false;
        int guard = 4 * kMoveQueueCap;  // an entry that must wait ends the run
        while (queued > 0 && guard-- > 0) {
            const TChipMoveRec e = queue[queued--];
            const int before = queued;
            if (e.single) {
                if (!startSingle(e)) break;
            } else {
                expand(e);
                if (queued == before + 1 && !queue[queued].single) break;
            }
            if (queued == 0 || !queue[queued].single || activeFlights > kRunLimit) break;
            if (activeFlights >= kStartLimit && queue[queued].to != e.to) break;
        }
    }

    const int speed = envparam.animSpeed;
    float limit = speed <= 4 ? 0.8f : speed == 5 ? 0.62f : speed == 6 ? 0.5f : 0.7f;
    if (speed == 6 && engineHost().beta()) limit = 0.05f;
    for (int s = 1; s <= seatCount() && s <= 8; ++s) {
        const TSitz& z = cg->gs.sitz[s];
        if (z.ActionWord.length() == 0) continue;
        if ((!chipOptions->lowCost() && z.WordFade < limit) || (z.LastAction == kActShowdown && z.WordFade < 1))
            result = false;
    }
    busy = false;
    return result;
}

int tAnimationHandler::StartFlight(int place, int type, int index, int tgtPlace, int tgtType, int tgtIndex, int kind) {
    if (activeFlights >= kMaxFlights) return -1;
    TChipFlight& f = flights[activeFlights];
    f.srcPlace = static_cast<std::uint8_t>(place);
    f.tgtPlace = static_cast<std::uint8_t>(tgtPlace);
    f.srcIndex = static_cast<std::uint8_t>(index);
    f.tgtIndex = static_cast<std::uint8_t>(tgtIndex);
    f.srcType = static_cast<std::uint8_t>(type);
    f.tgtType = static_cast<std::uint8_t>(tgtType);
    f.kind = static_cast<std::uint8_t>(kind);
    f.speed = static_cast<float>(envparam.moveSpeed * 1.5);
    f.progress = 0;
    TChip& c = chipOf(f);
    c.flight = activeFlights;
    c.state = kChipFlying;
    return activeFlights++;
}

void tAnimationHandler::RemoveFlight(int i) {
    for (int j = i + 1; j < activeFlights; ++j) {
        flights[j - 1] = flights[j];
        chipOf(flights[j - 1]).flight = j - 1;
    }
    --activeFlights;
}

void tAnimationHandler::shiftStackIndexes(int place, int type, int from, int delta) {
    for (int i = 0; i < activeFlights; ++i) {
        TChipFlight& f = flights[i];
        if (f.srcPlace == place && f.srcType == type && f.srcIndex >= from)
            f.srcIndex = static_cast<std::uint8_t>(f.srcIndex + delta);
        if (f.isMove() && f.tgtPlace == place && f.tgtType == type && f.tgtIndex >= from)
            f.tgtIndex = static_cast<std::uint8_t>(f.tgtIndex + delta);
    }
}

void tAnimationHandler::land(int i) {
    const TChipFlight f = flights[i];
    TChip& src = chipOf(f);
    const int markerKind = src.value;
    src.state = kChipLeft;
    src.flight = -1;
    ++ChipPlaces[f.srcPlace].departed;
    RemoveFlight(i);
    TChipStapel& tgt = stackOf(f.tgtPlace, f.tgtType);
    if (tgt.incoming > 0) --tgt.incoming;
    if (LandChip(f.tgtPlace, f.tgtType, f.tgtIndex, markerKind) < 0) {
        // Nowhere to put it: the chip goes back to its stack, the money stays where it was.
        src.state = kChipResting;
        --ChipPlaces[f.srcPlace].departed;
    }
    if (tgt.incoming == 0 && f.kind != kFlightBank && landingSounds_ < 2) {
        bool coin = cg->gs.rules.TableChoice == 1 && f.tgtType != kMarkerType;
        snd().PlayEffect(coin ? 30 : 20, f.tgtPlace, 1);
        ++landingSounds_;
    }
    hovered = 0;
}

void tAnimationHandler::AnimateChips() {
    const std::int32_t now = GetTickCount();
    const std::int32_t dt = std::clamp(now - lastFrameTick, 0, 300);
    const float f = static_cast<float>(dt / 6000.0);
    lastFrameTick = now;

    TBetting& bet = cg->gs.bet;
    bet.ChipAngle += 150 * f;
    if (bet.ChipAngle > 360) bet.ChipAngle = 0;

    const float fade = (envparam.animSpeed * 2.5f + 6) * f * (FastForwardActive() ? FastForwardFactor() : 1.0f);
    for (int s = 1; s <= seatCount() && s <= 8; ++s) {
        TSitz& z = cg->gs.sitz[s];
        if (z.ActionWord.length() == 0) continue;
        z.WordFade += fade;
        if (z.WordFade >= 1) z.ActionWord.clear();
    }

    landingSounds_ = 0;
    for (int i = 0; i < activeFlights;) {
        TChipFlight& fl = flights[i];
        if (fl.kind == kFlightBank)
            fl.progress += f * fl.speed * 0.5f;
        else
            fl.progress += f * fl.speed *
                           static_cast<float>(std::min(std::sin(kPi * fl.progress) + 0.04 + 0.1 * (1 - fl.progress), 0.78));
        if (fl.progress < 1) {
            ++i;
            continue;
        }
        switch (fl.kind) {
            case kFlightLift:
                fl.kind = kFlightLifted;
                fl.progress = 0;
                ++i;
                break;
            case kFlightLifted:
                fl.progress = 0;
                ++i;
                break;
            case kFlightLower: {
                TChip& c = chipOf(fl);
                c.state = kChipResting;
                c.flight = -1;
                RemoveFlight(i);
                break;
            }
            default:
                land(i);
                break;
        }
    }
    RemoveDepartedChips();
}

void tAnimationHandler::MakeChange() {
    int a = -1;
    for (int t = 4; t >= 1 && a < 0; --t)
        if (StackCount(kPlacePot, t) > 0) a = t;
    if (a < 0) return;
    int rest = ChipValue(a);
    for (int t = a - 1; rest > 0; t = t > 0 ? t - 1 : a - 1)
        if (rest >= ChipValue(t)) {
            ChipMove(kPlaceBank, kPlacePot, 1, selSINGLE, true, ChipValue(t));
            rest -= ChipValue(t);
        }
    ChipMove(kPlacePot, kPlaceBank, 1, selSINGLE, true, ChipValue(a));
}

bool tAnimationHandler::NeedsLowTerminate() {
    for (int t = 0; t <= 3; ++t)
        if (StackCount(kPlacePot, t) > kPotLimit) return true;
    for (int s = 1; s <= seatCount() && s <= 8; ++s)
        for (int t = 0; t <= 3; ++t) {
            int n = StackCount(s, t);
            if (cg->gs.sitz[s].Status != kSeatEmpty && n > kSeatLimit) return true;
            if (n < 5 && HasLargerChips(s, t)) return true;
        }
    return false;
}

void tAnimationHandler::LowTerminateNew() {
    int delta[11][5] = {};
    std::vector<int> places{kPlacePot};
    for (int s = 1; s <= seatCount() && s <= 8; ++s)
        if (cg->gs.sitz[s].Status != kSeatEmpty) places.push_back(s);

    for (int p : places) {
        const int limit = p == kPlacePot ? kPotLimit : kSeatLimit;
        bool emptySeen = false;
        for (int t = 0; t <= 3; ++t) {
            if (cg->gs.StepState == 4 && cg->gs.StepCounter > 0) CutStack(kPlaceBank, t, kBankCut);
            const int n = StackCount(p, t);
            if (!emptySeen && n > limit) {
                delta[p][t] = n - limit + 5;
            } else if (p == kPlacePot || emptySeen || n > 4 || !HasLargerChips(p, t)) {
                if (n == 0) {
                    emptySeen = true;
                } else if (emptySeen) {
                    delta[p][t] = n;
                    break;
                }
            } else {
                delta[p][t] = -(10 - n);
            }
        }
    }

    // Settles each planned place with the bank and queues the moves of the first place
    // that has any; false when nothing was queued.
    auto execute = [&](int (&plan)[11][5]) {
        for (int p : places) {
            int m = 0;
            for (int t = 0; t <= 4; ++t) m += plan[p][t] * ChipValue(t);
            for (int t = 4; t >= 0;) {
                const int v = ChipValue(t);
                if (m > 0 && v <= m) {
                    --plan[p][t];
                    m -= v;
                } else if (m < 0 && v <= -m && StackCount(p, t) - plan[p][t] >= 1) {
                    ++plan[p][t];
                    m += v;
                } else {
                    --t;
                }
            }
            if (m != 0) {
                engineHost().msgbox("Fehler in LowTerminateNew Snr:" + num(p) + ", Saldo:" + num(m), "Achtung", kBoxOk);
                return true;
            }
        }
        for (int p = 1; p <= 10; ++p) {
            bool any = false;
            for (int t = 0; t <= 4; ++t) any = any || plan[p][t] != 0;
            if (!any) continue;
            for (int t = 0; t <= 4; ++t) {
                const int v = ChipValue(t);
                if (plan[p][t] < 0) {
                    int lack = -plan[p][t] - StackCount(kPlaceBank, t);
                    if (lack > 0) MakeBankChips(t, lack);
                    for (int k = 0; k < -plan[p][t]; ++k) ChipMove(kPlaceBank, p, 1, selSINGLE, true, v);
                } else {
                    for (int k = 0; k < plan[p][t]; ++k) ChipMove(p, kPlaceBank, 1, selSINGLE, true, v);
                }
            }
            return true;
        }
        return false;
    };
    if (execute(delta)) return;

    // A stack over its limit above an empty type is passed over by the plan, and the
    // levelling would be asked for again every step: change just the tall stacks.
    int tall[11][5] = {};
    for (int p : places) {
        const int limit = p == kPlacePot ? kPotLimit : kSeatLimit;
        for (int t = 0; t <= 3; ++t)
            if (StackCount(p, t) > limit) tall[p][t] = StackCount(p, t) - limit + 5;
    }
    execute(tall);
}

void tAnimationHandler::HoverStack(int id, bool onlyStore) {
    int place = 0, order = 0;
    if (id > kSeat1StackId && id <= kSeat1StackId + 5) place = 1, order = id - kSeat1StackId;
    if (id > kBankStackId && id <= kBankStackId + 5) place = kPlaceBank, order = id - kBankStackId;
    const int type = ChipTypeOfOrder(order);
    if (!onlyStore) {
        // Every lifted chip but the top of the stack under the mouse comes down, also one
        // whose stack a landing made us forget: a chip left up keeps the table busy.
        for (int i = 0; i < activeFlights; ++i) {
            TChipFlight& f = flights[i];
            if (f.kind != kFlightLift && f.kind != kFlightLifted) continue;
            const int top = stackOf(f.srcPlace, f.srcType).count - 1;
            if (id == hovered && f.srcPlace == place && f.srcType == type && f.srcIndex == top) continue;
            f.progress = f.kind == kFlightLift ? 1 - f.progress : 0;
            f.kind = kFlightLower;
        }
        if (id != hovered && place) HoverLift(place, type, kFlightLift);
    }
    hovered = id;
}

void tAnimationHandler::HoverLift(int place, int type, int mode) {
    TChipStapel& st = stackOf(place, type);
    if (st.count <= 0) return;
    const int top = st.count - 1;
    TChip& c = st.chips[top];
    if (c.flight >= 0) {
        TChipFlight& f = flights[c.flight];
        if (f.isMove() || (f.kind == kFlightLifted && mode == kFlightLift)) return;
        bool reversing = (f.kind == kFlightLift && mode == kFlightLower) || (f.kind == kFlightLower && mode == kFlightLift);
        f.progress = reversing ? 1 - f.progress : 0;
        f.kind = static_cast<std::uint8_t>(mode);
        f.speed = 50;
    } else {
        if (c.state != kChipResting || mode == kFlightLower) return;
        int i = StartFlight(place, type, top, place, type, top, mode);
        if (i < 0) return;
        flights[i].speed = 50;
    }
    c.state = kChipFlying;
}

void tAnimationHandler::ClickStack() {
    int place = 0, order = 0;
    if (hovered > kSeat1StackId && hovered <= kSeat1StackId + 5) place = 1, order = hovered - kSeat1StackId;
    if (hovered > kBankStackId && hovered <= kBankStackId + 5) place = kPlaceBank, order = hovered - kBankStackId;
    if (!place) return;
    const TGameStateData& gs = cg->gs;
    if (cg->GameKind != kGamePoker || gs.DecisionPhase != 2 || gs.akspi != 1) return;
    if (StackClickInput) StackClickInput(6, place, order);
    busy = true;
}

}  // namespace hlc
