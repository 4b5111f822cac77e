// The human's aggression measure, the slack it gives the computer players, and the
// playing strength of a seat.
#include <algorithm>
#include <memory>

#include "engine/game_state.h"
#include "engine/seat_queries.h"
#include "engine/services_net.h"
#include "engine/services_shell.h"
#include "platform/rounding.h"
#include "players/computer_player.h"
#include "players/count_frames.h"

namespace hlc {

namespace {

// Measures how often seat 1 pushes the others around and turns that into a number for the computer
// players. UpdateAggression puts one value per call into a history, newest first, and weighs it
// into AGGRESSION; AggressionSlack maps that to a base slack and shrinks it for the table's
// present state. PlayerStrength stands apart and looks up a seat's level. The create and free
// functions own the one player object and register it as a service.
constexpr int kUnsettledAggression = 180;  // until two hands have been played
constexpr int kHistoryWeighted = 30;
constexpr int kForced = 100;

int seatCount() { return std::clamp(anzspieler, 0, 8); }

// The weight of the hand i hands back: the newest count most, more so in long games.
double historyWeight(int i, double factor, int seats) {
    // The factor lifts only the seven newest entries. With 4 seats, entries 7 to 9 weigh 1/100, 10
    // to 18 weigh 1/150 and older ones 1/300.
    if (i <= 3) return factor / 50;
    if (i <= 6) return factor / 75;
    if (i <= seats + 5) return 1.0 / 100;
    if (i <= 2 * seats + 10) return 1.0 / 150;
    return 1.0 / 300;
}

double lateGameFactor(int n) {
    if (n >= 24) return 1.8;
    if (n >= 18) return 1.6;
    if (n >= 12) return 1.4;
    if (n >= 7) return 1.2;
    return 1.0;
}

int slackBase(int a, int hands) {
    // The low bands count only after enough hands; before that the value falls through to a later
    // band. An aggression of 15 gives 0 after 6 hands, 2 after 5 and 5 after 1.
    if (a <= 20 && hands >= 6) return 0;
    if (a <= 60 && hands >= 4) return 2;
    if (a <= 90 && hands >= 2) return 3;
    static constexpr int kBands[][2] = {{150, 5}, {200, 7},  {250, 9},  {300, 11}, {400, 13},
                                        {500, 14}, {600, 15}, {700, 16}, {800, 17}};
    for (const auto& band : kBands)
        if (a <= band[0]) return band[1];
    return 18;
}

std::unique_ptr<TComputerPlayer>& playerObject() {
    static std::unique_ptr<TComputerPlayer> p;
    return p;
}

// The long count keeps the frame loop going through the framework while the player exists.
TFrameworkCountFrames& frameworkFrames() {
    static TFrameworkCountFrames f;
    return f;
}

}  // namespace

void TComputerPlayer::UpdateAggression() {
    if (WasNetworkGame()) return;
    TGameStateData& g = gs();
    TBetting& b = g.bet;
    // Reads the pot and the seats still in, so the call must come while they describe the finished
    // hand.
    const bool wonUncontested = SeatInHand(1) && CountInHand() == 1 &&
                                (b.Pot >= 5 * b.BigBlind || b.Pot >= g.rules.StartMoney);
    const int v = wonUncontested || seat(1).AllIn ? kForced : 0;
    // Runs from the oldest entry down; upwards it would copy the newest value over all the others.
    for (int i = kHistoryWeighted; i >= 1; --i) b.AggressionHistory[i] = b.AggressionHistory[i - 1];
    b.AggressionHistory[0] = v;

    const int n = std::min(kHistoryWeighted, g.HandsPlayed + 1);
    if (n < 2) {
        b.AGGRESSION = kUnsettledAggression;
        return;
    }
    const double factor = lateGameFactor(n);
    const int seats = seatCount();
    double s = 0;
    for (int i = 0; i < n; ++i) s += b.AggressionHistory[i] * historyWeight(i, factor, seats);
    // Ten values with a single 100 in front, 4 seats and factor 1.2 give 100 * 1.2 / 50 = 2.4,
    // then 2.4 / 10 * 4 = 0.96, so AGGRESSION becomes 96.
    s = s / std::min(n, 20) * seats;
    b.AGGRESSION = RoundInt(s * 100);
}

int AggressionSlack() {
    const TGameStateData& g = gs();
    int s = slackBase(g.bet.AGGRESSION, g.HandsPlayed);
    int inHand = 0, occupied = 0;
    for (int i = 1; i <= seatCount(); ++i) {
        occupied += SeatOccupied(i);
        if (i >= 2) inHand += SeatOccupied(i) && SeatInHand(i);
    }
    // The cuts multiply and each step rounds, so their order matters. A slack of 11 with two
    // others in the hand becomes 10, and with three seats occupied then 8.
    if (inHand >= 4)
        s = RoundInt(0.6 * s);
    else if (inHand == 3)
        s = RoundInt(0.8 * s);
    else if (inHand == 2)
        s = RoundInt(0.9 * s);
    if (!SeatInHand(1)) s = RoundInt(0.3 * s);
    if (occupied == 2)
        s = RoundInt(0.6 * s);
    else if (occupied == 3)
        s = RoundInt(0.8 * s);
    return s;
}

int PlayerStrength(int seat) {
    if (seat == 1) return 3;
    const TGameStateData& g = gs();
    int strength = 0;
    if (IsNetworkGame())
        // slots are not seats: a leading copy in another slot maps its seats
        strength = netz1().slot_difficulty(netz1().seattoslot(seat));
    else if (IsTournament())
        strength = g.TournamentChoices[4];
    else if (seat >= 1 && seat <= 8)
        strength = g.SeatSettings[seat][0];
    // A level outside 1 to 3, or no source for one, counts as the middle level 2.
    return strength >= 1 && strength <= 3 ? strength : 2;
}

void CreateComputerPlayer() {
    auto& p = playerObject();
    if (p) return;
    p = std::make_unique<TComputerPlayer>();
    Service<ComputerPlayerService>::install(p.get());
    Service<CountFrameService>::install(&frameworkFrames());
}

void FreeComputerPlayer() {
    auto& p = playerObject();
    if (!p) return;
    // Withdraws the service only if it is still this object, so another one installed since stays;
    // this must precede the reset that destroys it.
    if (&computerPlayer() == p.get()) Service<ComputerPlayerService>::install(nullptr);
    if (&countFrames() == &frameworkFrames()) Service<CountFrameService>::install(nullptr);
    p.reset();
}

TComputerPlayer* computerPlayerObject() { return playerObject().get(); }

}  // namespace hlc
