// The chip-move queue and the chip flights of tAnimationHandler.
#include "engine/chip_animation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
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

// Money moves in three stages here: ChipMove queues a move, PumpChipMoves takes entries from the
// end of the queue and turns them into flights, and AnimateChips advances the flights and lands
// them. FinishMoves runs the same stages at once, without waiting for frames. A flight and its
// chip point at each other by index, so whoever shifts flights or chip records has to correct both
// sides.
tAnimationHandler animhandler;
namespace {
void toPlayerInput(int kind, int amount, int code) {
    PlayerInput(static_cast<std::uint8_t>(kind), amount, code, nullptr, 0, false);
}
}  // namespace
// A pointer, so the receiver of stack clicks can be exchanged. ClickStack tests it first, so null
// just means that the click is passed to nobody.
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

// The eased speed of a flight: min(sin(pi x progress) + 0.04 + 0.1 x (1 - progress), 0.78).
// The sine is needed only where the cap does not hold (it does from 0.3 to 0.7, where the
// sine is above 0.8), and a flight that has just started has sin(0) = 0.
float ease(float progress) {
    // At the start the sine adds nothing and the two constants give 0.14. Towards progress 1 the
    // sum falls to about 0.04, which still keeps the flight moving until it lands. At 0.1 it is
    // 0.309 + 0.04 + 0.09, about 0.44.
    if (progress == 0) return static_cast<float>(0.04 + 0.1);
    if (progress >= 0.3f && progress <= 0.7f) return 0.78f;
    return static_cast<float>(std::min(std::sin(kPi * progress) + 0.04 + 0.1 * (1 - progress), 0.78));
}

// Places whose chips the idle test waits for: the seats in use, the bank and the pot.
bool anyDeparted() {
    for (int p = 1; p <= 10; ++p) {
        // Places 1 to 8 are seats, and those above the seat count are skipped so that a leftover
        // count there can't hold up the table. Places 9 and 10 are tested whatever the seat count.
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

int tAnimationHandler::flightGroup(int from, int to, int type) {
    if (type < 0 || type > 6 || from < 1 || from > 10 || to < 1 || to > 10) return -1;
    // Each triple gets its own number because to stays below 11 and type below 7. From 2 to 10
    // with type 3 gives (22 + 10) * 7 + 3 = 227; the largest is (110 + 10) * 7 + 6 = 846, which
    // the group arrays have to hold.
    return (from * 11 + to) * 7 + type;
}

int tAnimationHandler::flightGroup(const TChipFlight& f) {
    // Hover flights and moves that change the chip type belong to no group and get -1, so slot
    // trading passes them by.
    return f.isMove() && f.srcType == f.tgtType ? flightGroup(f.srcPlace, f.tgtPlace, f.srcType) : -1;
}

void tAnimationHandler::linkFlight(int i) {
    nextInGroup_[i] = -1;
    const int g = flightGroup(flights[i]);
    if (g < 0) return;
    // A stamp from an earlier round marks the group's head and tail as stale, so the first flight
    // linked starts a new list. This spares clearing the group arrays at each rebuild. Later
    // flights go to the tail, which keeps the list oldest first.
    if (groupStamps_[g] != groupStamp_) {
        groupStamps_[g] = groupStamp_;
        groupHead_[g] = static_cast<std::int16_t>(i);
    } else {
        nextInGroup_[groupTail_[g]] = static_cast<std::int16_t>(i);
    }
    groupTail_[g] = static_cast<std::int16_t>(i);
}

void tAnimationHandler::relinkFlights() {
    // Pending trades walk the present links, so they have to be settled before the new stamp and
    // the rebuild replace those links.
    settlePending();
    // When the stamp wraps to 0, old stamps could match new ones again, so all are cleared and
    // counting restarts at 1.
    if (++groupStamp_ == 0) {
        std::fill(std::begin(groupStamps_), std::end(groupStamps_), 0u);
        groupStamp_ = 1;
    }
    for (int i = 0; i < activeFlights; ++i) linkFlight(i);
}

void tAnimationHandler::countEntry(const TChipMoveRec& e, int delta) {
    // Only single chips with a positive amount from places 1 to 10 are counted. Multi-chip moves
    // enter the counts once expand has split them.
    if (!e.single || e.from < 1 || e.from > 10 || e.amount <= 0) return;
    singlesValue_[e.from] += delta * e.amount;
    const int t = ChipTypeOfValue(e.amount);
    if (t <= 4) singlesOf_[e.from][t] += delta;
}

void tAnimationHandler::syncQueueCounts() {
    // countedQueued_ is the queue length that the counts describe. Equal lengths skip the recount,
    // so an entry altered in place without a change of length isn't noticed; setting
    // countedQueued_ to -1 forces a recount.
    if (countedQueued_ == queued) return;
    for (auto& place : singlesOf_)
        for (auto& n : place) n = 0;
    for (auto& v : singlesValue_) v = 0;
    for (int q = 1; q <= queued; ++q) countEntry(queue[q], 1);
    countedQueued_ = queued;
}

void tAnimationHandler::push(const TChipMoveRec& e) {
    // The counts are brought up to date before the length changes; then both advance together and
    // the next query needs no recount. Entries start at index 1. There is no capacity test here,
    // so the caller must have made sure of room.
    syncQueueCounts();
    queue[++queued] = e;
    countEntry(e, 1);
    ++countedQueued_;
}

TChipMoveRec tAnimationHandler::pop() {
    syncQueueCounts();
    // The newest entry leaves first, so moves queued later start earlier. The queue must not be
    // empty.
    const TChipMoveRec e = queue[queued--];
    countEntry(e, -1);
    --countedQueued_;
    return e;
}

int tAnimationHandler::queuedSingles(int place, int value) {
    syncQueueCounts();
    if (place < 1 || place > 10) return 0;
    // Value 0 asks for the money in all queued single chips leaving the place. Any other value
    // asks for the number of chips of exactly that worth, and an amount that is no chip value
    // gives 0.
    if (value == 0) return singlesValue_[place];
    const int t = ChipTypeOfValue(value);
    return t <= 4 && ChipValue(t) == value ? singlesOf_[place][t] : 0;
}

void tAnimationHandler::Reset() {
    queued = 0;
    countedQueued_ = -1;
    activeFlights = 0;
    // The pending trades are dropped before relinkFlights, which would otherwise settle them along
    // the links of flights that no longer exist.
    pendingCount_ = 0;
    relinkFlights();
    hovered = 0;
    busy = false;
}

bool tAnimationHandler::ChipMove(int from, int to, int divisor, int mode, bool single, int amount) {
    const std::int32_t now = GetTickCount();
    // At most one sound is queued per window, and a new window opens with the first call more than
    // 300 ms after the last one opened. A burst of moves thus sounds once.
    if (now - windowStart > 300) {
        windowStart = now;
        chipSounds = 0;
    }
    if (amount <= 0 && amount != kMarkerValue) return false;

    if (chipSounds == 0 && !single) {
        const TGameStateData& gs = cg->gs;
        // In step 2 the sound is held back while more seats are taken than the step counter says,
        // except at counter 1. With 8 seats, 2 of them unseated, counters 2 to 5 are quiet and
        // counters 1 and 6 sound.
        bool buyInQuiet = gs.StepState == 2 && seatCount() - UnseatedCount() > gs.StepCounter && gs.StepCounter != 1;
        if (!buyInQuiet && (gs.StepState == 2 || (from != kPlaceBank && to != kPlaceBank) || gs.rules.CoinDisplay)) {
            std::string text;
            snd().QueueSpeech("", text, -1, 21);
            ++chipSounds;
        }
    }

    // The bank doesn't run dry: before a single chip leaves it, enough chips of that type are
    // asked for to bring its count to 1. This comes before the money check below, which looks at
    // the same place.
    if (single && from == kPlaceBank && amount != kMarkerValue) {
        int t = ChipTypeOfValue(amount);
        if (t <= 4 && !StackCountAtLeast(kPlaceBank, t, 1)) MakeBankChips(t, 1 - StackCount(kPlaceBank, t));
    }

    // This only reports; the move is still queued.
    if (amount != kMarkerValue && PlaceMoney(from) < amount)
        ShowMessage("ACHTUNG! Fehler: ChipMove Inkonsistenz at " + num(from) + ":" + num(PlaceMoney(from)) + "<" +
                    num(amount));

    // A refused move is lost unless the caller acts on the false. MakeChange and LowTerminateNew
    // therefore check the room before they queue an exchange.
    if (queued >= kMoveQueueCap) {
        ShowMessage("ACHTUNG! Fehler: ChipMove Warteschlange voll at " + num(from) + "->" + num(to));
        return false;
    }
    TChipMoveRec e;
    e.from = static_cast<std::int16_t>(from);
    e.to = static_cast<std::int16_t>(to);
    e.amount = static_cast<std::int16_t>(amount);
    e.divisor = static_cast<std::int16_t>(divisor);
    e.mode = static_cast<std::uint8_t>(mode);
    e.single = single;
    push(e);
    return true;
}

// Turns a single entry into a flight; false when it has to wait (it is queued again).
bool tAnimationHandler::startSingle(const TChipMoveRec& e) {
    const int t = ChipTypeOfValue(e.amount);
    // True means the entry is finished with, not that a chip flew: an amount without a chip type
    // is dropped here, and so is a move below that finds no resting chip.
    if (t == kNoChipType) return true;
    TChipStapel& src = stackOf(e.from, t);
    TSearchHint& hint = searchHints_[e.from][t];
    int idx = src.count - 1;
    // Within one run the chips above the last one started are known not to rest, so the search
    // goes on below it as long as the stack's count is unchanged. If the first move took index 9
    // of 10 chips, the next search begins at 8.
    if (hint.stamp == searchStamp_ && hint.count == src.count) idx = hint.below - 1;
    for (int steps = 0; idx >= 0 && steps < 1000 && src.chips[idx].state != kChipResting; ++steps) --idx;
    if (idx < 0 || src.chips[idx].state != kChipResting) {
        ShowMessage("ACHTUNG! Fehler: Stapel:ChipTyp:Idx-Downcount invalid Index at " + num(e.from) + ":" +
                    num(ChipOrder(t)) + ":" + num(idx));
        return true;
    }
    TChipStapel& tgt = stackOf(e.to, t);
    // A full target changes chips into larger ones first, so the landing never drops money.
    while (tgt.count + tgt.incoming >= kChipCap && MakeRoom(e.to, t)) forgetSearches();
    // The entry goes back to the end of the queue, into the place its pop freed, and false ends
    // the run in startQueued.
    if (activeFlights >= kMaxFlights || tgt.count + tgt.incoming >= kChipCap) {
        push(e);
        return false;
    }
    // The slot lies above the chips present and those on their way: 12 chips with 3 coming give
    // slot 15, and the next flight would get 16. Raising incoming reserves it.
    int r = tgt.count + tgt.incoming;
    ++tgt.incoming;
    // This has to come before StartFlight links the new flight, since the trade runs over the
    // older flights of the group only.
    r = reserveSlot(flightGroup(e.from, e.to, t), r);
    const TGameStateData& gs = cg->gs;
    // A bank move outside step 2 without CoinDisplay becomes kFlightBank, which AnimateChips moves
    // at an even half speed and land leaves silent.
    std::uint8_t kind = t == kMarkerType ? kFlightMarker
                        : (gs.rules.CoinDisplay || (e.from != kPlaceBank && e.to != kPlaceBank) || gs.StepState == 2)
                            ? kFlightMove
                            : kFlightBank;
    StartFlight(e.from, t, idx, e.to, t, r, kind);
    hint = {searchStamp_, src.count, idx};
    return true;
}

// The target slot of a new flight of a pair: each older flight of the pair, oldest first,
// whose slot is lower trades it for the one in hand.
int tAnimationHandler::reserveSlot(int group, int slot) {
    // A stale stamp means that no flight of this pair is under way, so there is nothing to trade
    // with.
    if (group < 0 || groupStamps_[group] != groupStamp_) return slot;
    for (int k = 0; k < pendingCount_; ++k) {
        TPendingGroup& p = pending_[k];
        if (p.group != group) continue;
        // While each new slot is higher than all before it, the trades follow a fixed pattern and
        // can be put off: the flight keeps its slot for now and settleGroup deals them out once.
        // This avoids walking the whole group for each new flight.
        if (slot > p.top) {
            p.top = slot;
            return slot;
        }
        // A lower slot breaks the pattern. The group is settled and the last pending record fills
        // its gap, then the code below decides afresh.
        settleGroup(p);
        p = pending_[--pendingCount_];
        break;
    }
    if (pendingCount_ < kPendingCap) {
        int older = 0;
        // 256 lies above any 8-bit slot, so the first flight passes the test. Putting trades off
        // is possible only if the slots already fall from oldest to newest and the new slot tops
        // them all.
        int below = 256;
        bool falling = true;
        for (int i = groupHead_[group]; i >= 0 && falling; i = nextInGroup_[i]) {
            falling = flights[i].tgtIndex < below;
            below = flights[i].tgtIndex;
            ++older;
        }
        if (falling && flights[groupHead_[group]].tgtIndex < slot) {
            pending_[pendingCount_++] = {group, older, slot};
            return slot;
        }
    }
    // The direct trade: with slots 9, 5, 3 and a new 6, the 9 stays, the 5 becomes 6, the 3
    // becomes 5, and the new flight gets 3.
    for (int i = groupHead_[group]; i >= 0; i = nextInGroup_[i]) {
        TChipFlight& f = flights[i];
        if (f.tgtIndex < slot) {
            const int lower = f.tgtIndex;
            f.tgtIndex = static_cast<std::uint8_t>(slot);
            slot = lower;
        }
    }
    return slot;
}

// The trades left pending: in flight order the pair's flights take its slots from the
// highest down, the newest slots first.
void tAnimationHandler::settleGroup(const TPendingGroup& p) {
    int ids[kMaxFlights];
    int n = 0;
    for (int i = groupHead_[p.group]; i >= 0; i = nextInGroup_[i]) ids[n++] = i;
    std::uint8_t slots[kMaxFlights];
    const int newer = n - p.older;
    // Older flights with slots 7, 6 and newer ones with 8, 9 give the list 9, 8, 7, 6: the newer
    // slots are read backwards, the older ones in order. It is collected in full before writing,
    // because source and target are the same fields.
    for (int j = 0; j < newer; ++j) slots[j] = flights[ids[n - 1 - j]].tgtIndex;
    for (int j = 0; j < p.older; ++j) slots[newer + j] = flights[ids[j]].tgtIndex;
    for (int j = 0; j < n; ++j) flights[ids[j]].tgtIndex = slots[j];
}

void tAnimationHandler::settlePending() {
    for (int k = 0; k < pendingCount_; ++k) settleGroup(pending_[k]);
    pendingCount_ = 0;
}

// Splits an amount into single-chip entries; with no room in the queue yet the entry
// goes back and waits.
void tAnimationHandler::expand(const TChipMoveRec& e) {
    std::vector<int> chips;
    int rest = e.amount;
    int avail[5] = {};
    if (e.mode != selSPREAD)
        for (int t = 0; t <= 4; ++t) avail[t] = StackCount(e.from, t);
    if (e.mode == selSPREAD) {
        // Spreading takes up to 15 chips of each type from the smallest up, then one of each in
        // turn. It doesn't look at the stock; when the source is the bank, ChipMove has missing
        // chips made.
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
            // Each of the four smaller types gives its share first: 20 chips with divisor 3 give
            // 6, fewer if the amount runs out. The remainder is then paid from the largest chip
            // down out of what is left.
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
        // One entry stays free for the waiting rest. With room for 10 and 14 chips planned, 9 go
        // now and the other 5 become one move that is planned anew on its turn.
        fit = kMoveQueueCap - queued - 1;
        if (fit < 1) {
            push(e);  // waits until flights have drained the queue
            return;
        }
        TChipMoveRec later = e;
        later.amount = 0;
        for (std::size_t i = static_cast<std::size_t>(fit); i < chips.size(); ++i)
            later.amount = static_cast<std::int16_t>(later.amount + chips[i]);
        push(later);
    }
    for (int i = 0; i < fit; ++i) ChipMove(e.from, e.to, 1, selSINGLE, true, chips[static_cast<std::size_t>(i)]);
}

void tAnimationHandler::startQueued() {
    forgetSearches();
    int guard = 4 * kMoveQueueCap;  // an entry that must wait ends the run
    while (queued > 0 && guard-- > 0) {
        const TChipMoveRec e = pop();
        // The length after the pop. If expand leaves exactly one more entry and it is no single
        // chip, the move came back unsplit, and going on would take it up again without progress.
        const int before = queued;
        if (e.single) {
            if (!startSingle(e)) break;
        } else {
            expand(e);
            forgetSearches();  // the bank may have made chips
            if (queued == before + 1 && !queue[queued].single) break;
        }
        // A run stops before the next multi-chip move, so its split sees the stacks as they are on
        // a later call.
        if (queued == 0 || !queue[queued].single || activeFlights > kRunLimit) break;
        // From kStartLimit flights on, only moves to the same target go on, so that chips bound
        // for one place set off together.
        if (activeFlights >= kStartLimit && queue[queued].to != e.to) break;
    }
}

void tAnimationHandler::FinishMoves() {
    for (int round = 0; round < 4 * kMoveQueueCap; ++round) {
        RemoveDepartedChips();
        if (queued > 0) startQueued();
        bool moving = false;
        for (int i = 0; i < activeFlights; ++i) moving = moving || flights[i].isMove();
        // Flights that merely lift or lower a chip don't count as moving, so a hovered chip can't
        // keep the loop going.
        if (!moving) break;
        landingSounds_ = 2;  // no landing sounds for chips that jump
        int kept = 0;
        for (int i = 0; i < activeFlights; ++i) {
            if (flights[i].isMove()) {
                land(i);
                continue;
            }
            if (kept != i) {
                flights[kept] = flights[i];
                // The flight has a new index, and its chip has to learn it, since HoverLift finds
                // the flight through the chip.
                chipOf(flights[kept]).flight = kept;
            }
            ++kept;
        }
        activeFlights = kept;
        relinkFlights();
    }
    RemoveDepartedChips();
}

bool tAnimationHandler::PumpChipMoves() {
    // True from this method means the table is at rest. A set busy also counts as idle, but it
    // keeps new moves from starting in this call and is cleared at the end.
    const bool idle = activeFlights == 0 || cg->GameKind != kGamePoker || busy;
    // Chips that have left but still have their records in the stacks hold everything back until
    // RemoveDepartedChips has taken them out.
    if (idle && anyDeparted()) return false;
    bool result = idle;
    // Normally a batch has to land before the next one starts; in step 2 new moves may join
    // flights already under way.
    if (!busy && (idle || cg->gs.StepState == 2) && queued > 0 && activeFlights < kStartLimit) {
        result = false;
        startQueued();
    }

    // From here on frames may be drawn and flights may land, so the slots put off by reserveSlot
    // get their final owners now.
    settlePending();

    const int speed = envparam.animSpeed;
    // How far an action word must have faded before the table counts as at rest: at speed 5 it is
    // 0.62. The lowCost option skips this wait, but a showdown word has to fade fully in either
    // case.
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
    // The group is worked out from the flight's places, types and kind, so linking comes after all
    // of them are set.
    linkFlight(activeFlights);
    return activeFlights++;
}

void tAnimationHandler::RemoveFlight(int i) {
    // Settling uses flight indexes, so it must run before the flights close the gap. The removed
    // flight's own chip is left untouched and is the caller's concern.
    settlePending();
    for (int j = i + 1; j < activeFlights; ++j) {
        flights[j - 1] = flights[j];
        chipOf(flights[j - 1]).flight = j - 1;
    }
    --activeFlights;
    relinkFlights();
}

void tAnimationHandler::shiftStackIndexes(int place, int type, int from, int delta) {
    // A pending record remembers its highest slot, which a shift would make wrong. Target slots
    // move too, because a flight may be heading for a position above the inserted or removed
    // record.
    settlePending();
    for (int i = 0; i < activeFlights; ++i) {
        TChipFlight& f = flights[i];
        if (f.srcPlace == place && f.srcType == type && f.srcIndex >= from)
            f.srcIndex = static_cast<std::uint8_t>(f.srcIndex + delta);
        if (f.isMove() && f.tgtPlace == place && f.tgtType == type && f.tgtIndex >= from)
            f.tgtIndex = static_cast<std::uint8_t>(f.tgtIndex + delta);
    }
}

void tAnimationHandler::compactStackIndexes(int place, int type, const std::uint8_t* below, int oldCount,
                                            int removed) {
    settlePending();
    // Each index drops by the number below[] gives for it; reserved slots past the old end drop by
    // the full number removed. With records 2 and 5 removed from 10, index 7 becomes 5 and
    // reserved slot 11 becomes 9.
    auto moved = [&](std::uint8_t x) { return static_cast<std::uint8_t>(x - (x < oldCount ? below[x] : removed)); };
    for (int i = 0; i < activeFlights; ++i) {
        TChipFlight& f = flights[i];
        if (f.srcPlace == place && f.srcType == type) f.srcIndex = moved(f.srcIndex);
        if (f.isMove() && f.tgtPlace == place && f.tgtType == type) f.tgtIndex = moved(f.tgtIndex);
    }
}

void tAnimationHandler::land(int i) {
    // A copy, because the kind is overwritten below while the sound test still needs the old one.
    const TChipFlight f = flights[i];
    TChip& src = chipOf(f);
    const int markerKind = src.value;
    src.flight = -1;
    MarkChipLeft(f.srcPlace, f.srcType, f.srcIndex);
    flights[i].kind = kFlightDone;  // AnimateChips drops it
    TChipStapel& tgt = stackOf(f.tgtPlace, f.tgtType);
    if (tgt.incoming > 0) --tgt.incoming;
    if (LandChip(f.tgtPlace, f.tgtType, f.tgtIndex, markerKind) < 0) {
        // Nowhere to put it: the chip goes back to its stack, the money stays where it was.
        src.state = kChipResting;
        --ChipPlaces[f.srcPlace].departed;
    }
    // The sound waits for the last chip on its way to that stack, and at most two play per pass,
    // so a pile lands with one noise instead of one per chip.
    if (tgt.incoming == 0 && f.kind != kFlightBank && landingSounds_ < 2) {
        bool coin = cg->gs.rules.TableChoice == 1 && f.tgtType != kMarkerType;
        snd().PlayEffect(coin ? 30 : 20, f.tgtPlace, 1);
        ++landingSounds_;
    }
    // A landing can change which chip is on top, so the hover is forgotten and the next HoverStack
    // call starts over.
    hovered = 0;
}

void tAnimationHandler::AnimateChips() {
    const std::int32_t now = GetTickCount();
    // After a pause the flights advance by at most 300 ms, a step of 0.05, instead of jumping to
    // their end. A tick difference below 0 counts as no time.
    const std::int32_t dt = std::clamp(now - lastFrameTick, 0, 300);
    const float f = static_cast<float>(dt / 6000.0);
    lastFrameTick = now;

    TBetting& bet = cg->gs.bet;
    bet.ChipAngle += 150 * f;
    if (bet.ChipAngle > 360) bet.ChipAngle = 0;

    // At speed 4 without fast forward a word gains 16 * f, so it is gone after about 375 ms.
    const float fade = (envparam.animSpeed * 2.5f + 6) * f * (FastForwardActive() ? FastForwardFactor() : 1.0f);
    for (int s = 1; s <= seatCount() && s <= 8; ++s) {
        TSitz& z = cg->gs.sitz[s];
        if (z.ActionWord.length() == 0) continue;
        z.WordFade += fade;
        if (z.WordFade >= 1) z.ActionWord.clear();
    }

    // Ended flights drop out in one pass; the others keep their order.
    landingSounds_ = 0;
    int kept = 0;
    for (int i = 0; i < activeFlights; ++i) {
        TChipFlight& fl = flights[i];
        if (fl.kind == kFlightBank)
            fl.progress += f * fl.speed * 0.5f;
        else
            fl.progress += f * fl.speed * ease(fl.progress);
        bool ended = false;
        if (fl.progress >= 1) {
            switch (fl.kind) {
                case kFlightLift:
                    fl.kind = kFlightLifted;
                    fl.progress = 0;
                    break;
                // A lifted chip holds its flight by starting over each time it reaches 1, until
                // HoverStack or HoverLift turns it into another kind.
                case kFlightLifted:
                    fl.progress = 0;
                    break;
                case kFlightLower: {
                    TChip& c = chipOf(fl);
                    c.state = kChipResting;
                    c.flight = -1;
                    fl.kind = kFlightDone;
                    ended = true;
                    break;
                }
                default:
                    land(i);
                    ended = true;
                    break;
            }
        }
        if (ended) continue;
        if (kept != i) {
            flights[kept] = flights[i];
            chipOf(flights[kept]).flight = kept;
        }
        ++kept;
    }
    activeFlights = kept;
    // Indexes have changed and ended flights are gone, so the group links are rebuilt before
    // anything looks up a pair.
    relinkFlights();
    RemoveDepartedChips();
}

void tAnimationHandler::MakeChange() {
    int a = -1;
    for (int t = 4; t >= 1 && a < 0; --t)
        if (StackCountAtLeast(kPlacePot, t, 1)) a = t;
    if (a < 0) return;
    std::vector<int> change;
    int rest = ChipValue(a);
    // One chip of each smaller type is taken in turn, starting again below the large chip until
    // its value is reached. For type 2 the order is 1, 0, 1, 0 and so on, which gives the pot a
    // mix instead of just the next type down.
    for (int t = a - 1; rest > 0; t = t > 0 ? t - 1 : a - 1)
        if (rest >= ChipValue(t)) {
            change.push_back(ChipValue(t));
            rest -= ChipValue(t);
        }
    // all or nothing: a change made in part would lose money (the payout asks again)
    if (queued + static_cast<int>(change.size()) + 1 > kMoveQueueCap) return;
    for (int v : change) ChipMove(kPlaceBank, kPlacePot, 1, selSINGLE, true, v);
    ChipMove(kPlacePot, kPlaceBank, 1, selSINGLE, true, ChipValue(a));
}

bool tAnimationHandler::NeedsLowTerminate() {
    // Levelling is due when the pot has 85 or more chips of one of the four smaller types, a taken
    // seat has 29 or more, or a seat has fewer than 5 of a type while it owns a larger chip.
    // LowTerminateNew plans with the same limits.
    for (int t = 0; t <= 3; ++t)
        if (StackCountAtLeast(kPlacePot, t, kPotLimit + 1)) return true;
    for (int s = 1; s <= seatCount() && s <= 8; ++s) {
        // A stack's records bound its StackCount from above, so most stacks answer from
        // their record counts alone.
        int records[5];
        for (int t = 0; t <= 4; ++t) records[t] = stackOf(s, t).count;
        int has[5] = {-1, -1, -1, -1, -1};  // StackCount > 0, asked once
        auto hasChips = [&](int t) {
            if (has[t] < 0) has[t] = records[t] > 0 && StackCountAtLeast(s, t, 1);
            return has[t] == 1;
        };
        for (int t = 0; t <= 3; ++t) {
            if (cg->gs.sitz[s].Status != kSeatEmpty && records[t] > kSeatLimit &&
                StackCountAtLeast(s, t, kSeatLimit + 1))
                return true;
            if (records[t] < 5 || !StackCountAtLeast(s, t, 5))
                for (int u = t + 1; u <= 4; ++u)
                    if (hasChips(u)) return true;
        }
    }
    return false;
}

namespace {
// Settles a place's planned chips with the bank by value: from the largest type down the
// place receives chips for what it gives, or gives chips it has for what it receives.
// Answers the value left unsettled (0 when the plan balances).
int settleInto(int place, const int (&plan)[5], int (&out)[5]) {
    std::copy(std::begin(plan), std::end(plan), out);
    int m = 0;
    // Positive entries leave the place, negative ones come from the bank, and m is the value the
    // place gives away net. If it gives 40 too much, the largest chips that fit are taken back
    // until m is 0; if m is negative, it gives further chips it still has beyond the plan.
    for (int t = 0; t <= 4; ++t) m += out[t] * ChipValue(t);
    for (int t = 4; t >= 0;) {
        const int v = ChipValue(t);
        if (m > 0 && v <= m) {
            --out[t];
            m -= v;
        } else if (m < 0 && v <= -m && StackCount(place, t) - out[t] >= 1) {
            ++out[t];
            m += v;
        } else {
            --t;
        }
    }
    return m;
}

int singleMoves(const int (&plan)[5]) {
    int n = 0;
    for (int d : plan) n += std::abs(d);
    return n;
}
}  // namespace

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
                // The extra 5 leaves some space below the limit, so the next few chips don't call
                // for levelling again: a pot stack of 90 gives 11 and keeps 79, a seat stack of 30
                // gives 7 and keeps 23.
                delta[p][t] = n - limit + 5;
            } else if (p == kPlacePot || emptySeen || n > 4 || !HasLargerChips(p, t)) {
                if (n == 0) {
                    emptySeen = true;
                } else if (emptySeen) {
                    // Chips lying above an empty type are given in full, so that settling can
                    // exchange them.
                    delta[p][t] = n;
                    break;
                }
            } else {
                // A seat that is short of small change but has larger chips is filled up to 10:
                // with 3 chips it gets 7, which settleInto pays for with its larger ones.
                delta[p][t] = -(10 - n);
            }
        }
    }

    // Settles each planned place with the bank and queues the moves of the first place
    // that has any; false when nothing was queued. A place whose exchange takes more single
    // moves than the queue has room for plans a smaller share of it, settled alike, and the
    // rest on later calls: a refused single move would lose its chip.
    auto execute = [&](int (&plan)[11][5]) {
        int settled[11][5] = {};
        // All plans are settled before the first move is queued, so a plan that doesn't balance
        // ends the call with a message and no chip moved.
        for (int p : places) {
            if (const int m = settleInto(p, plan[p], settled[p]); m != 0) {
                engineHost().msgbox("Fehler in LowTerminateNew Snr:" + num(p) + ", Saldo:" + num(m), "Achtung", kBoxOk);
                return true;
            }
        }
        for (int p = 1; p <= 10; ++p) {
            bool any = false;
            for (int t = 0; t <= 4; ++t) any = any || settled[p][t] != 0;
            if (!any) continue;
            int share[5];
            std::copy(std::begin(plan[p]), std::end(plan[p]), share);
            const int room = kMoveQueueCap - queued;
            while (singleMoves(settled[p]) > room) {
                bool left = false;
                // Halving rounds towards 0 and keeps the signs: 11 and -7 become 5 and -3, then 2
                // and -1. The division stands left of the || so that it runs for every type. Once
                // only zeros are left, nothing is queued and a later call tries again.
                for (int& d : share) left = (d /= 2) != 0 || left;
                if (!left || settleInto(p, share, settled[p]) != 0) return true;  // the queue drains first
            }
            for (int t = 0; t <= 4; ++t) {
                const int v = ChipValue(t);
                if (settled[p][t] < 0) {
                    // Missing bank chips are made in one go: 7 wanted with 4 there asks for 3.
                    int lack = -settled[p][t] - StackCount(kPlaceBank, t);
                    if (lack > 0) MakeBankChips(t, lack);
                    for (int k = 0; k < -settled[p][t]; ++k) ChipMove(kPlaceBank, p, 1, selSINGLE, true, v);
                } else {
                    for (int k = 0; k < settled[p][t]; ++k) ChipMove(p, kPlaceBank, 1, selSINGLE, true, v);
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
    // Only the five stacks of seat 1 and the five of the bank react to the mouse. Any other id
    // leaves place at 0, which lowers lifted chips without raising a new one.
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
            // A chip caught while rising turns round at the same height: 0.3 of the way up becomes
            // 0.7 of the way down. A fully lifted one starts its descent at 0.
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
        // A chip that is moving to another place is left alone, and one already held up needs no
        // second lift.
        if (f.isMove() || (f.kind == kFlightLifted && mode == kFlightLift)) return;
        bool reversing = (f.kind == kFlightLift && mode == kFlightLower) || (f.kind == kFlightLower && mode == kFlightLift);
        f.progress = reversing ? 1 - f.progress : 0;
        f.kind = static_cast<std::uint8_t>(mode);
        f.speed = 50;
    } else {
        // Only a resting chip can start to rise, and a chip without a flight is already down.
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
    // Clicks count only in poker, in decision phase 2 and when akspi is 1; otherwise busy stays as
    // it was.
    if (cg->GameKind != kGamePoker || gs.DecisionPhase != 2 || gs.akspi != 1) return;
    if (StackClickInput) StackClickInput(6, place, order);
    // The next PumpChipMoves call that gets past its departed-chips test starts no queued moves
    // and then clears this.
    busy = true;
}

}  // namespace hlc
