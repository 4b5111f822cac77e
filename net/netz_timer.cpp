// TNetz: the turn timer with its announcements, the turn-length queue and the start
// countdown's start.
#include <algorithm>

#include "engine/game_state.h"
#include "engine/services_shell.h"
#include "net/netz.h"
#include "platform/random.h"
#include "platform/ticks.h"

namespace hlc {

namespace {

constexpr int kLongestTurn = 120000;

// The game state's hand flag, which suppresses the local player's timer once he is out.
bool handFlag() { return cg && cg->gs.bet.RemarkMade == 1; }

int turnOption() { return cg ? cg->gs.rules.TurnTime : 0; }

// The option's length in ms; the quick-test switch gives short random ones.
int optionLength(int option) {
    const bool quick = shell().debugSwitch(4);
    switch (option) {
        case 2: return quick ? 200 * RandomInt(4) : 15000;
        case 3: return quick ? 400 * RandomInt(4) + 400 : 20000;
        case 4: return quick ? 1000 * RandomInt(4) + 1000 : 30000;
        case 5: return 45000;
        case 6: return 60000;
        default: return kLongestTurn;
    }
}

// The announcement rows: for the index, once left <= ms: the new index and the answer.
struct Announcement {
    int index, left, next, result;
};
constexpr Announcement kAnnouncements[] = {
    {0, 20000, 1, 20}, {1, 10000, 2, 10}, {1, 17000, 1, 17}, {-1, 57000, 0, 57},
    {-1, 60000, -1, 60}, {2, 5000, 3, 5}, {3, 3000, 4, 3},   {4, 2000, 5, 2},
    {5, 1000, 6, 1},   {6, 100, 7, 0},   {7, -100, 8, 100},
};

}  // namespace

void TNetz::timer_start(int length) {
    const int acting = cg ? cg->gs.akspi : 0;
    if (timerOff && (handFlag() || acting == 1)) return;
    const int option = turnOption();
    timerIndex = option;
    if (option < 2 || option > 7 || timerRunning) return;
    timerRunning = true;
    timerStart = GetTickCount();
    timerAuto = length == 0;
    timerLength = timerAuto ? optionLength(option) : length;
    timerIndex = option == 2 ? 1 : option <= 5 ? 0 : -1;
    if (timerAuto && !gameEndDone) send_tl(seattoslot(acting), timerLength / 100);
}

float TNetz::timer_fraction() {
    if (!timerRunning) return 0;
    if (timerOff && (handFlag() || (cg && cg->gs.akspi == 1))) return 0;
    // a quick-test length may be 0: the time is up at once
    if (timerLength <= 0) return 0;
    const float left = static_cast<float>(timerStart + timerLength - GetTickCount()) / static_cast<float>(timerLength);
    return left > 0 ? left : 0;
}

int TNetz::timer_step(bool announce) {
    if (!timerRunning || timerOff) return -1;
    if (timerIndex == 8) return 100;
    const std::int32_t left = timerStart + timerLength - GetTickCount();
    if (announce)
        for (const Announcement& a : kAnnouncements)
            if (a.index == timerIndex && left <= a.left) {
                timerIndex = a.next;
                return a.result;
            }
    if (timerIndex < 1) return -1;
    const int seconds = left / 1000;
    return seconds <= 10 ? seconds : -1;
}

bool TNetz::tl_push(int seat, int tenths) {
    if (tlCount >= kTurnQueueSize) return false;
    ++tlCount;
    tlSeats[tlCount] = seat;
    tlTenths[tlCount] = tenths;
    return true;
}

bool TNetz::tl_pop(int& seat, int& tenths) {
    if (tlCount == 0) return false;
    seat = tlSeats[1];
    tenths = tlTenths[1];
    for (int i = 2; i <= tlCount; ++i) {
        tlSeats[i - 1] = tlSeats[i];
        tlTenths[i - 1] = tlTenths[i];
    }
    --tlCount;
    return true;
}

void TNetz::on_turn_length(int slot, int tenths, TcpId connection) {
    (void)connection;
    // the longest option's 2 minutes at most; 0 is a quick-test length
    if (slot < 1 || slot > 8 || tenths < 0 || tenths > kLongestTurn / 100) {
        add_log("_TL verworfen: Platz " + std::to_string(slot) + ", " + std::to_string(tenths) + " Zehntel");
        return;
    }
    tl_push(slottoseat(slot), tenths);
    event(27);
}

void TNetz::tl_step() {
    if (!tl_any() || !cg || cg->gs.akspi == 1 || cg->gs.DecisionPhase != 2) return;
    int seat = 0, tenths = 0;
    tl_pop(seat, tenths);
    // a received 0 (a quick-test length) is no call for the option's length
    if (seat == cg->gs.akspi)
        timer_start(std::max(1, tenths * 100));
    else
        tl_push(seat, tenths);
}

bool TNetz::input_allowed(int seat, const TNetInput& in) {
    const int slot = seattoslot(seat);
    const bool human = slot >= 1 && slot <= 8 && (slots[slot].state == slClient || slots[slot].state == slHost);
    const int from = human ? slot : lead_slot();
    if (from >= 1 && in.slot == from) return true;
    add_log("CGINPUT von Platz " + std::to_string(in.slot) + " verworfen: Sitz " + std::to_string(seat) +
            " spielt Platz " + std::to_string(from) + ".");
    return false;
}

bool TNetz::countdown_start(int length) {
    if (countdownRunning) return false;
    countdownRunning = true;
    countdownStart = GetTickCount();
    countdownLength = length;
    return true;
}

}  // namespace hlc
