// The betting sub-states of the hand flow: choosing the seat to act and applying its
// fold, check, call, bet, raise or all-in; the all-in chatter; the case hand-off.
#include <algorithm>
#include <cstring>
#include <string>

#include "engine/action_texts.h"
#include "engine/betting.h"
#include "engine/chip_animation.h"
#include "engine/chips.h"
#include "engine/engine_host.h"
#include "engine/game_flow.h"
#include "engine/game_panel.h"
#include "engine/game_state.h"
#include "engine/hand_flow.h"
#include "engine/seat_queries.h"
#include "engine/seats_blinds.h"
#include "engine/services_ai.h"
#include "engine/services_shell.h"
#include "platform/random.h"

namespace hlc {

namespace {

constexpr int kFoldCheckValue = -2;
constexpr int kCallValue = -1;
constexpr int kAllInValue = 100;
// The chance tests of a reaction to the human's raise, by the raise in big blinds.
constexpr struct {
    int blinds;
    double chance;
} kReactionTests[] = {{2, 0.1}, {5, 0.2}, {10, 0.3}};
constexpr int kRemarkRaiseAnswer = 36;
constexpr double kChatterChance = 0.6;
constexpr int kFastSpeeds = 4;  // above this game speed the chatter needs its first draw
constexpr int kChatterPhrase = 34;


void goAllIn(TSitz& z, int s) {
    z.LastAction = kActAllIn;
    z.AllIn = 1;
    cg->gs.bet.AllInSeen = 1;
    SayAction(s, "seAllIn");
}

// A computer seat may answer a large raise of the human with a remark.
void reactToHumanRaise(int raise) {
    const TBetting& b = cg->gs.bet;
    for (int s = 2; s <= std::clamp(int(cg->SeatCount), 0, 8); ++s) {
        if (!SeatInHand(s)) continue;
        bool pass = false;
        for (const auto& t : kReactionTests)
            if (!pass && raise >= t.blinds * b.BigBlind && Random() < t.chance) pass = true;
        if (!pass) continue;
        TSituationCase c{};
        clusterer().BuildSituationCase(s, c);
        const double w = seat(s).WinChance / 2.55;
        if (!(w >= 68 || (w >= 60 && cg->gs.rules.Round != 1))) continue;
        const int bonus = w >= 90 ? 10 : w >= 84 ? 5 : w >= 76 ? 0 : w >= 68 ? -4 : -8;
        PlayerRemark(kRemarkRaiseAnswer, s, std::min(100, 85 + bonus));
        return;
    }
}

void handOffCase(int value) {
    std::memcpy(&PendingCaseCopy, &CurrentCase, kCaseCopyBytes);
    PendingCaseCopy.action = static_cast<std::int16_t>(std::min(value, kAllInValue));
    clusterer().AddPendingCase(PendingCaseCopy);
    CurrentCase.seat = 0;
}

}  // namespace

void ChooseActingSeat() {
    TGameStateData& g = cg->gs;
    g.SubState = 3;
    g.bl.MenuKey = 0;
    // every seat in the hand is all-in: nobody has a decision left to make
    if (CountInHand() >= 2 && OthersAllIn(0)) {
        g.SubState = 8;
        return;
    }
    g.akspi = NextSeat(1, true, false);
    if (g.DecisionSeat >= 1 && g.DecisionSeat <= 8)
        dialogs().SetVisible(diIPanel, SeatMarkerElement(g.DecisionSeat), false);
    SetBetOptions(g.akspi, PlaceMoney(g.akspi));
    if (CountInHand() >= 2) {
        ShowChoiceMenu(kMenuBetting);
    } else {
        g.SubState = 3;
        g.PendingCode = kCodeCall;
    }
    g.DecisionSeat = g.akspi;
}

void ApplyPendingAction() {
    TGameStateData& g = cg->gs;
    TBetting& b = g.bet;
    const int s = g.akspi;
    TSitz& z = seat(s);
    const int code = g.PendingCode;
    // A click on a chip stack (its code is the chip order) is no betting action: the seat
    // keeps its turn and is asked again.
    if (code != kCodeFold && code != kCodeCheck && code != kCodeCall && code != kCodeRaise && code != kCodeAllIn) {
        ShowChoiceMenu(kMenuBetting);
        return;
    }
    ++g.SubCount;
    int value = kFoldCheckValue;
    if (code == kCodeFold) {
        z.LastAction = kActFolded;
        z.Status = kSeatFolded;
        ShowSeatElements(s, false);
        SayAction(s, "sePassen");
    } else if (code == kCodeCheck) {
        z.LastAction = kActChecked;
        SayAction(s, "seHalten");
    } else if (code == kCodeCall || code == kCodeRaise || code == kCodeAllIn) {
        z.LastAmount = g.PendingAmount;
        const int chips = PlaceMoney(s);
        const int owed = b.poteinsatz - z.SetSum;
        int amount = 0;
        if (code == kCodeRaise) {
            const int a = g.PendingAmount;
            z.LastAction = g.rules.BetMade ? kActRaised : kActBet;
            g.rules.BetMade = 1;
            b.RaiseBy = a;
            if (a < b.rminimum)
                ShowMessage("ACHTUNG! Regelverstoss Raise(" + std::to_string(a) + ") unter Minimum(" +
                            std::to_string(b.rminimum) + ")");
            b.rminimum = a;
            amount = owed + a;
            b.poteinsatz += a;
            CheckBetConsistency();
            if (amount >= chips) {
                goAllIn(z, s);
                value = kAllInValue;
            } else {
                SayAction(s, "seErhoehen");
                ++b.HandRaises;
                ++b.RoundRaises;
                ++z.Raises;
                value = b.BigBlind > 0 ? amount / b.BigBlind : 0;
            }
            if (s == 1) reactToHumanRaise(a);
        } else if (code == kCodeAllIn) {
            amount = chips;
            b.RaiseBy = amount;
            if (z.SetSum + amount > b.poteinsatz) b.poteinsatz = z.SetSum + amount;
            CheckBetConsistency();
            goAllIn(z, s);
            value = kAllInValue;
        } else {
            // the automatic call of the last seat is never checked: it pays at most its chips
            amount = std::min(owed, chips);
            if (amount == chips) {
                goAllIn(z, s);
                value = kAllInValue;
            } else {
                z.LastAction = kActCalled;
                SayAction(s, "seMitgehen");
                value = kCallValue;
            }
        }
        AllInChatter();
        ChipMove(s, kPlacePot, 1, selMAX, false, amount);
        b.Pot += amount;
        z.SetSum += amount;
        CheckBetConsistency();
    }
    handOffCase(value);
    g.SubState = 4;
    if (RoundComplete()) g.SubState = 8;
}

void AllInChatter() {
    if (!(Random() < kChatterChance)) {
        if (envparam.displayTime > kFastSpeeds) return;
        if (!(Random() < kChatterChance)) return;
    }
    const TGameStateData& g = cg->gs;
    if (g.PendingCode != kCodeAllIn) return;
    const int start = g.rules.StartMoney, bb = g.bet.BigBlind;
    const int chips = PlaceMoney(g.akspi);
    const bool large =
        (chips >= start / 2 && chips >= 5 * bb) || (g.PendingAmount >= start / 2 && g.PendingAmount >= 8 * bb);
    if (!large) return;
    if (Random() <= 0.2) {
        ++ChatterCounter;
        return;
    }
    if (ChatterCounter % 2 == 0 || Random() > 0.65) {
        std::string text;
        snd().QueueSpeech("", text, -1, kChatterPhrase + RandomInt(4));
    } else {
        ++ChatterCounter;
    }
}

}  // namespace hlc
