// The hand flow step machine: hand start, buy-in, set-up and dealing, the round
// progression from the pre-flop to the payout, and the end of the hand.
#include "engine/hand_flow.h"

#include <algorithm>
#include <string>

#include "engine/action_texts.h"
#include "engine/betting.h"
#include "engine/chip_animation.h"
#include "engine/chips.h"
#include "engine/engine_host.h"
#include "engine/poker_options.h"
#include "engine/results.h"
#include "engine/game_panel.h"
#include "engine/game_state.h"
#include "engine/pots.h"
#include "engine/seat_queries.h"
#include "engine/seats_blinds.h"
#include "engine/services_ai.h"
#include "engine/services_net.h"
#include "engine/services_shell.h"
#include "engine/services_table.h"
#include "engine/card_stacks.h"

namespace hlc {

// Drives a hand of poker as a state machine over the shared game state: each PokerStep call does
// one piece of work and returns. StepState picks the phase: 0 resets the seats, 2 takes the buy-in
// when no hand has been played, 1 assigns roles, posts blinds and deals, 4 plays the hand. Within
// phase 4, SubState chooses between advancing the rounds (8), choosing a seat (4), applying an
// action (3) and the result (6). StepCounter means something different in each phase, so a phase
// must set it before handing over.
std::string LowCheckLog;

namespace {

constexpr float kShowdownSlide = 200.0f;
constexpr std::size_t kLowCheckKeep = 100;
// The step log is a diagnostic text; a long game keeps only its recent part.
constexpr std::size_t kStepLogKeep = 32 * 1024;
constexpr float kDealDelayPerSeat = 0.25f;

TGameStateData& g() { return cg->gs; }
int seatCount() { return std::clamp(int(cg->SeatCount), 0, 8); }
// A range check only: an empty seat passes, and so does seat 8 at a six-seat table.
bool validSeat(int s) { return s >= 1 && s <= 8; }

// Runs at the hand start and again in preflopSeats, after the blinds are posted, so the blind
// flags must be set after the second call. Status, SetSum and AllIn are left to the callers.
void resetSeatForHand(TSitz& z) {
    z.LastAction = kActToAct;
    z.ActionWord.clear();
    z.Winner = 0;
    z.AmountWon = 0;
    z.SmallBlindPosted = 0;
    z.BigBlindPosted = 0;
    z.Raises = 0;
}

void networkLog(const char* arrow) {
    if (!WasNetworkGame()) return;
    const TPokerRules& r = g().rules;
    netz1().add_log(std::string("----------------") + arrow + std::to_string(g().StepCounter) +
                    "> akspi:" + std::to_string(g().akspi) + ", d,sb,bb:" + std::to_string(r.DealerSeat) + "," +
                    std::to_string(r.SmallBlindSeat) + "," + std::to_string(r.BigBlindSeat));
}

void handStart() {
    TGameStateData& s = g();
    // the table asks the poker rules which hole cards it draws face up
    cardStackHooks.showHoleCards = ShowHoleCards;
    s.StepState = 1;
    s.StepCounter = -1;
    // Without a played hand the buy-in comes first and counts seats up from 0; otherwise
    // setUpAndDeal starts at its -1 entry point.
    if (s.HandsPlayed == 0) {
        s.StepState = 2;
        s.StepCounter = 0;
    }
    s.SubCount = 0;
    s.HandSteps = 0;
    s.bet.HandRaises = 0;
    s.bet.RoundRaises = 0;
    s.bet.AllInSeen = 0;
    for (int i = 1; i <= seatCount(); ++i) {
        TSitz& z = seat(i);
        z.SetSum = 0;
        z.AllIn = 0;
        // A seat that was waiting joins here, before roles, blinds and cards are handed out.
        if (z.Status == kSeatWaiting) z.Status = kSeatInHand;
        resetSeatForHand(z);
        std::fill(std::begin(z.HandValues), std::end(z.HandValues), 0);
    }
}

// Pays the start money to one seat per call, or to all of them in one call when DisplayOption is
// 1. The call after the last payment pays nothing and only hands over to setUpAndDeal.
void buyIn() {
    TGameStateData& s = g();
    const int toPay = cg->SeatCount - UnseatedCount();
    if (s.StepCounter < toPay) {
        do {
            s.akspi = NextSeat(1, false, false);
            ++s.StepCounter;
            if (seat(s.akspi).Status != kSeatEmpty) ChipMove(kPlaceBank, s.akspi, 1, selSPREAD, false, s.rules.StartMoney);
        } while (s.DisplayOption == 1 && s.StepCounter < toPay);
        return;
    }
    if (IsTournament()) ShowTournamentStandings();
    s.rules.BettingActive = 2;
    s.StepState = 1;
    s.StepCounter = -1;
    s.SubCount = 0;
}

// The deal is the pending card move; its first card is the last to leave the deck.
void registerDeal(int deckBefore, int cardsDealt) {
    TGameStateData& s = g();
    s.CardMovePending = 3;
    s.RemovalStack = kDeckStack;
    // With 52 cards before the deal and 12 dealt, the index is 41: cards 52 down to 41 have left
    // the deck.
    s.RemovalIndex = static_cast<std::int16_t>(deckBefore - cardsDealt + 1);
}

// StepCounter runs -1 (roles), -2 (blinds), then 0 up to the seat count (dealing), with a return
// after each stage. Both negative values are also below n, so they must be tested before the
// dealing branch.
void setUpAndDeal() {
    TGameStateData& s = g();
    const int n = seatCount();
    if (s.StepCounter == -1) {
        SetRolesAndButtons();
        s.StepCounter = -2;
        return;
    }
    if (s.StepCounter == -2) {
        PostBlinds();
        s.StepCounter = 0;
        return;
    }
    if (s.StepCounter < n) {
        const int deck = spieler[kDeckStack].count;
        // All seats are dealt in one call. The card offset and delay grow with the occupied seats
        // only, so the third one gets offset 4 and delay 0.5, and empty seats leave no gap.
        if (s.DisplayOption == 1) {
            int dealt = 0;
            for (int i = 1; i <= n; ++i) {
                s.akspi = NextSeat(1, false, false);
                if (!SeatOccupied(s.akspi)) continue;
                dealsorted(s.akspi, 2, 2 * dealt, kDealDelayPerSeat * float(dealt), kDeckStack, 0);
                ++dealt;
            }
            if (dealt) registerDeal(deck, 2 * dealt);
            s.StepCounter = n;
        } else {
            // One seat per call; an unoccupied seat still uses up a step, so the counter reaches n
            // after one round of the table.
            s.akspi = NextSeat(1, false, false);
            ++s.StepCounter;
            if (SeatOccupied(s.akspi)) {
                dealsorted(s.akspi, 2, 0, 0.0f, kDeckStack, 0);
                registerDeal(deck, 2);
            }
        }
        return;
    }
    s.StepState = 4;
    s.HandSteps = 0;
    s.StepCounter = 0;
    s.SubCount = 0;
    // SubState 8 with StepCounter 0 and SubCount 0 makes the next call enter roundProgression at
    // the first half of the pre-flop.
    s.SubState = 8;
    s.akspi = s.rules.BigBlindSeat;
    s.DecisionSeat = s.akspi;
    s.blCopy = s.bl;
}

void preflopSetUp() {
    TGameStateData& s = g();
    pokercounter().CountRound(1);
    s.rules.Round = 1;
    s.rules.BettingActive = 1;
    s.rules.BetMade = 1;
    s.bet.RoundRaises = 0;
    s.bet.LimitBet = s.bet.SmallBet;
    s.bet.MaxRaise = 1000000;
    s.bet.rminimum = s.bet.BigBlind;
    // SubCount 1 with StepCounter back at 0 brings the next call to step 1 again, this time into
    // preflopSeats.
    s.SubCount = 1;
    s.StepCounter = 0;
}

void preflopSeats() {
    TGameStateData& s = g();
    const int sb = s.rules.SmallBlindSeat, bb = s.rules.BigBlindSeat;
    for (int i = 1; i <= seatCount(); ++i) {
        TSitz& z = seat(i);
        const bool blind = i == sb || i == bb;
        // The blinds keep the SetSum they already have; the other seats start the round with
        // nothing set.
        if (!blind) z.SetSum = 0;
        // A blind with no money left after posting counts as all-in from the start.
        z.AllIn = blind && PlaceMoney(i) == 0 ? 1 : 0;
        resetSeatForHand(z);
        ShowSeatElements(i, true);
    }
    // Done after the loop because resetSeatForHand clears these flags. The blinds get kActNone
    // where the other seats have kActToAct.
    if (validSeat(sb)) {
        seat(sb).SmallBlindPosted = 1;
        seat(sb).LastAction = kActNone;
    }
    if (validSeat(bb)) {
        seat(bb).BigBlindPosted = 1;
        seat(bb).LastAction = kActNone;
    }
    if (NeedsLowTerminate()) ShowMessage("ACHTUNG! LowCheck-Fehler bei Ante setzen.");
    s.SubState = 4;
    s.SubCount = 1;
}

// Handles the even steps: 2 moves three cards to the board from place 1, 4 moves one to place 4
// and 6 one to place 5. SubState stays 8, so the next call goes straight on to the betting step.
void dealBoard(int step) {
    TGameStateData& s = g();
    s.rules.Round = static_cast<std::uint8_t>(step);
    s.rules.BettingActive = 0;
    const int deck = spieler[kDeckStack].count;
    if (step == 2)
        amove(kDeckStack, deck, kBoardStack, 1, 3, 0);
    else
        amove(kDeckStack, deck, kBoardStack, step == 4 ? 4 : 5, 1, 0);
}

// Handles the odd steps 3, 5 and 7, counted as rounds 2, 3 and 4. The flop uses the small bet as
// limit and the big blind as minimum; later rounds use the big bet for both.
void bettingRoundSetUp(int step) {
    TGameStateData& s = g();
    pokercounter().CountRound(step / 2 + 1);
    s.rules.Round = static_cast<std::uint8_t>(step);
    s.rules.BettingActive = 1;
    s.rules.BetMade = 0;
    s.bet.RoundRaises = 0;
    s.akspi = s.rules.DealerSeat;
    s.bet.LimitBet = step == 3 ? s.bet.SmallBet : s.bet.BigBet;
    s.bet.rminimum = step == 3 ? s.bet.BigBlind : s.bet.BigBet;
    for (int i = 1; i <= seatCount(); ++i) {
        TSitz& z = seat(i);
        // Empty, folded and all-in seats keep their last action, so they are not marked as still
        // having to act.
        if (z.Status != kSeatEmpty && z.Status != kSeatFolded && z.LastAction != kActAllIn) z.LastAction = kActToAct;
    }
    s.SubState = 4;
    s.SubCount = 1;
}

void showdownStep() {
    TGameStateData& s = g();
    if (s.ModeFlags[10]) WinnersAll();
    Showdown();
    const bool slide = CountInHand() >= 2;
    for (int i = 2; i <= seatCount(); ++i) {
        TSitz& z = seat(i);
        z.ShowdownStatus = z.Status;
        if (z.Status != kSeatInHand) continue;
        z.LastAction = kActShows;
        // Cards slide only when at least two players remain to compare hands.
        if (slide) {
            TPose pose{};
            gethandpos(i, i, pose);
            startseatslide(pose, i, kShowdownSlide);
        }
    }
    if (validSeat(s.akspi)) dialogs().SetVisible(diIPanel, SeatMarkerElement(s.akspi), false);
    s.StepCounter = 9;
    s.SubCount = 0;
}

void splitStep() {
    TGameStateData& s = g();
    // Returning with StepCounter still at 9 makes the next call try again, so the pot is split
    // only once the seats have stopped sliding.
    if (!NoSeatSliding()) return;
    WinnersAll();
    for (int i = 1; i <= seatCount(); ++i)
        if (seat(i).Status == kSeatInHand) seat(i).LastAction = kActShowdown;
    s.bet.ChipAngle = 0;
    s.StepCounter = 10;
    SplitPot(true);
    s.bet.HandEndRemark = HandEndReactions() ? 1 : 0;
}

void payoutStep() {
    TGameStateData& s = g();
    std::string unused;
    PotResultText(unused, false);
    // Change is made one call at a time with StepCounter left at 13; the chips go out only when
    // the pot can pay every amount exactly.
    if (!PotPaysExactly()) {
        MakeChange();
        return;
    }
    if (!IsNetworkGame()) UpdateAggression();
    for (int i = 1; i <= seatCount(); ++i)
        if (PaidOut(i)) ChipMove(kPlacePot, i, 1, selMAX, false, seat(i).AmountWon);
    // SubState 6 together with kHandOver is the pair bettingMachine needs to reach the end-of-hand
    // result.
    s.StepCounter = kHandOver;
    s.SubState = 6;
}

// Advances StepCounter below 9 before acting on it: 1 is the pre-flop, 2 to 7 alternate board
// cards and betting, 8 is the showdown. From 9 on, the handlers move the counter themselves, which
// lets splitStep and payoutStep repeat.
void roundProgression() {
    TGameStateData& s = g();
    if (s.StepCounter < 9) {
        // At 0 SubCount must survive, since it tells the two halves of the pre-flop apart.
        if (s.StepCounter != 0) s.SubCount = 0;
        kilog = netz1().ChatBubbleText + "\n\r";
        ++s.StepCounter;
        // When betting is over, the betting step is skipped but not the board: after the flop, 2
        // becomes 3 and then 4, so the turn is dealt in this same call.
        if ((s.StepCounter == 3 || s.StepCounter == 5 || s.StepCounter == 7) && BettingOver(false)) ++s.StepCounter;
        // A single remaining player ends the hand from any step below 9; the remaining board cards
        // are skipped and splitStep runs in this call.
        if (CountInHand() == 1) {
            for (int i = 1; i <= seatCount(); ++i) seat(i).ShowdownStatus = seat(i).Status;
            s.SubCount = 0;
            Showdown();
            s.StepCounter = 9;
        }
    }
    switch (s.StepCounter) {
        case 1:
            if (s.SubCount == 0)
                preflopSetUp();
            else
                preflopSeats();
            break;
        case 2:
        case 4:
        case 6: dealBoard(s.StepCounter); break;
        case 3:
        case 5:
        case 7: bettingRoundSetUp(s.StepCounter); break;
        case 8: showdownStep(); break;
        case 9: splitStep(); break;
        case 10:
        case 11:
        case 12:
            // Steps 10 to 12 spend three calls between split and payout. The first two call
            // SayAction only if no end-of-hand remark was made and two or more players are in.
            if (s.StepCounter < 12 && CountInHand() >= 2 && !s.bet.HandEndRemark) SayAction(1, "leer");
            ++s.StepCounter;
            break;
        case 13: payoutStep(); break;
        default: break;
    }
}

void bettingMachine() {
    TGameStateData& s = g();
    networkLog("from>");
    TidyButtonStacks();
    if (validSeat(s.akspi) && seat(s.akspi).SetSum < 0)
        ShowMessage("ACHTUNG! Fehler: Negative SetSum.a bei Spieler " + std::to_string(s.akspi));
    const bool low = NeedsLowTerminate();
    LowCheckLog += low ? ",low" : ",no";
    if (LowCheckLog.size() > kLowCheckKeep) LowCheckLog.erase(0, LowCheckLog.size() - kLowCheckKeep);
    // Takes precedence over SubState: while the check holds, no round advances and no action is
    // applied.
    if (low) {
        LowTerminateNew();
        return;
    }
    switch (s.SubState) {
        case 6:
            if (s.StepCounter != kHandOver) break;
            networkLog("to>");
            if (!s.ModeFlags[10]) EndOfHandResult();
            break;
        case 8: roundProgression(); break;
        case 4: ChooseActingSeat(); break;
        case 3: ApplyPendingAction(); break;
        default: break;
    }
}

}  // namespace

void PokerStep() {
    TGameStateData& s = g();
    if (!IsNetworkGame()) netz1().revealLock = false;
    ++s.GameSteps;
    ++s.HandSteps;
    if (IsNetworkGame()) netz1().netgameend(0);
    // Cuts back to the last 16 KB once the log passes 32 KB, so the erase is needed only now and
    // then instead of on each step.
    if (PokerStepLog.size() > kStepLogKeep) PokerStepLog.erase(0, PokerStepLog.size() - kStepLogKeep / 2);
    AppendStepLog("abc[" + std::to_string(s.StepCounter) + "]");
    switch (s.StepState) {
        case 0: handStart(); break;
        case 2: buyIn(); break;
        case 1: setUpAndDeal(); break;
        case 4: bettingMachine(); break;
        default: break;
    }
    RefreshTableInfo(0);
}

}  // namespace hlc
