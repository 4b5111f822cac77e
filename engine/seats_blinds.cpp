// Seat rotation, roles and buttons, blinds, the start of a hand, the deck, blind rises
// and the places of busted seats.
#include "engine/seats_blinds.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/cards.h"
#include "engine/chip_animation.h"
#include "engine/chips.h"
#include "engine/engine_host.h"
#include "engine/game_panel.h"
#include "engine/poker_options.h"
#include "engine/game_flow.h"
#include "engine/game_state.h"
#include "engine/pots.h"
#include "engine/seat_queries.h"
#include "engine/services_ai.h"
#include "engine/services_net.h"
#include "engine/services_shell.h"
#include "engine/services_table.h"
#include "platform/random.h"
#include "engine/card_stacks.h"

namespace hlc {

int ChatterCounter = 0;
bool ShowdownWeakHandFlag = false;
bool ShowdownHoleCardFlag = false;

namespace {

constexpr int kMarkerAmount = -111;
constexpr int kModeSelMax = 1;
constexpr int kModeSingle = 4;


// The record's player count, the range of the seat rotation.
int playerCount() { return cg->SeatCount < 1 ? 1 : (cg->SeatCount > 8 ? 8 : cg->SeatCount); }

// Uses loops rather than one correction, so a value more than one round off still lands in 1..n.
// playerCount() is at least 1, which lets both loops end.
int wrapSeat(int s) {
    const int n = playerCount();
    while (s > n) s -= n;
    while (s < 1) s += n;
    return s;
}

// The occupancy test applies only on request, in step state 4, or going forward in a network game;
// otherwise each seat passes, empty ones included. With nobody seated in a network game the test
// is dropped too, since no seat could satisfy it.
bool seatPasses(int s, bool skipOut, bool testAlways, bool forward) {
    const bool applies = testAlways || gs().StepState == 4 || (forward && IsNetworkGame());
    if (!applies) return true;
    if (IsNetworkGame() && CountSeated(false) < 1) return true;
    const TSitz& z = seat(s);
    if (z.Status == kSeatEmpty) return false;
    if (skipOut && z.Status == kSeatFolded) return false;
    // Going forward, an all-in seat has nothing left to decide and is passed over, unless everyone
    // in the hand is all-in.
    if (forward && skipOut && z.AllIn && !OthersAllIn(0)) return false;
    return true;
}

// Walks from akspi one seat at a time and counts down only on seats that pass. With 4 seats, akspi
// 3, count 2, Direction 1 and all passing, it visits 4, then 5 wrapped to 1, and returns 1. A
// count of 0 returns akspi as it is; if the limit runs out, the last seat tried comes back,
// whether it passes or not.
int rotate(int count, bool skipOut, bool testAlways, bool forward) {
    int s = gs().akspi;
    // The step is +1 when exactly both or neither of "Direction is 1" and "forward" hold, so
    // PrevSeat mirrors NextSeat in either direction.
    const int step = (gs().rules.Direction == 1) == forward ? 1 : -1;
    // A table where no seat passes would turn for ever: give up after enough rounds.
    const int limit = (count + 1) * playerCount() + 1;
    for (int tries = 0; count > 0 && tries < limit; ++tries) {
        s = wrapSeat(s + step);
        if (seatPasses(s, skipOut, testAlways, forward)) --count;
    }
    return s;
}

// The place whose marker stack holds the button of this kind; 0 when none does.
int buttonPlace(int kind) {
    auto holds = [kind](int place) {
        for (int m : PlaceMarkers(place))
            if (m == kind) return true;
        return false;
    };
    for (int p = 1; p <= playerCount(); ++p)
        if (holds(p)) return p;
    return holds(kPlaceBank) ? kPlaceBank : 0;
}

struct ButtonMove {
    int kind;
    int from;
    int to;
};

// The handler takes a place's topmost resting marker, and the moves of one step all
// leave before any lands. Find an order in which every move finds its own button on
// top, and queue it reversed (the queue is worked last in, first out).
void moveButtons(std::vector<ButtonMove> moves) {
    // next_permutation visits each order only when it starts from the sorted one, and both calls
    // must use the same comparison by kind.
    std::sort(moves.begin(), moves.end(), [](const ButtonMove& a, const ButtonMove& b) { return a.kind < b.kind; });
    do {
        // The trial works on copies of the marker stacks, rebuilt for each order, so a failed
        // attempt leaves the real places untouched.
        std::map<int, std::vector<int>> stacks;
        bool ok = true;
        for (const ButtonMove& m : moves) {
            auto it = stacks.find(m.from);
            if (it == stacks.end()) it = stacks.emplace(m.from, PlaceMarkers(m.from)).first;
            if (it->second.empty() || it->second.back() != m.kind) {
                ok = false;
                break;
            }
            // Taking the button off the copy uncovers the one below. If a place holds the dealer
            // button with the small blind button on top, only an order that moves the small blind
            // first succeeds.
            it->second.pop_back();
        }
        // In a do-while loop, continue jumps to the condition, which produces the next order to
        // try.
        if (!ok) continue;
        for (auto m = moves.rbegin(); m != moves.rend(); ++m) ChipMove(m->from, m->to, 1, kModeSingle, true, kMarkerAmount);
        return;
    } while (std::next_permutation(moves.begin(), moves.end(),
                                   [](const ButtonMove& a, const ButtonMove& b) { return a.kind < b.kind; }));
    // Reached only when no order works; no move has been queued by then.
    ShowMessage("ACHTUNG! Fehler: Buttons nicht an ihrem Platz");
}

// A seat that cannot cover the blind puts in all it has: with 3 chips against a blind of 4, SetSum
// becomes 3, the seat is marked all-in and bet.Pot grows by 3, not 4.
void postBlind(int s, int amount) {
    TSitz& z = seat(s);
    const int money = PlaceMoney(s);
    if (money >= amount) {
        z.SetSum = amount;
    } else {
        z.SetSum = money;
        z.AllIn = 1;
        z.LastAction = kActAllIn;
        gs().bet.AllInSeen = 1;
    }
    ChipMove(s, kPlacePot, 1, kModeSelMax, false, z.SetSum);
    gs().bet.Pot += z.SetSum;
}

void resetPlaces() {
    for (int p = 1; p <= 10; ++p) InitPlace(p, false, kMarkerType);
    for (int p = anzspieler + 1; p <= 8; ++p) InitPlace(p, true, kMarkerType);
}

void log(const std::string& text) { netz1().add_log(text); }

std::string rolesText() {
    const TPokerRules& r = gs().rules;
    return std::to_string(r.DealerSeat) + "," + std::to_string(r.SmallBlindSeat) + "," +
           std::to_string(r.BigBlindSeat);
}

}  // namespace

int NextSeat(int count, bool skipOut, bool testAlways) { return rotate(count, skipOut, testAlways, true); }

int PrevSeat(int count, bool skipOut, bool testAlways) { return rotate(count, skipOut, testAlways, false); }

void AdvanceSeat() { gs().akspi = NextSeat(1, false, false); }

void SetRolesAndButtons() {
    TPokerRules& r = gs().rules;
    gs().bet.poteinsatz = gs().bet.BigBlind;
    CheckBetConsistency();
    // The rotation counts from akspi, so akspi is set to the last known role before each new one
    // is looked up. With seats 1 to 4 taken, Direction 1 and the small blind last on 2, this gives
    // small blind 3, dealer 2, big blind 4 and first actor 1. testAlways is true so that empty
    // seats are skipped in any step state.
    gs().akspi = r.SmallBlindSeat;
    r.SmallBlindSeat = NextSeat(1, false, true);
    gs().akspi = r.SmallBlindSeat;
    r.DealerSeat = PrevSeat(1, false, true);
    r.BigBlindSeat = NextSeat(1, false, true);
    gs().akspi = r.BigBlindSeat;
    r.FirstActor = NextSeat(1, false, true);
    // heads-up the dealer posts the small blind: it acts first before the flop and last after it
    if (CountSeated(false) == 2) r.DealerSeat = r.SmallBlindSeat;
    gs().akspi = r.DealerSeat;

    std::vector<ButtonMove> moves;
    const std::pair<int, int> buttons[3] = {
        {kDealerButton, r.DealerSeat}, {kSmallBlindButton, r.SmallBlindSeat}, {kBigBlindButton, r.BigBlindSeat}};
    for (auto [kind, to] : buttons) {
        const int at = buttonPlace(kind);
        // A button that lies nowhere (0) or is already at its target gets no move.
        if (at != 0 && at != to) moves.push_back({kind, at, to});
    }
    moveButtons(moves);
}

void PostBlinds() {
    gs().bet.Pot = 0;
    const int big = gs().bet.BigBlind;
    postBlind(gs().rules.BigBlindSeat, big);
    // Integer division rounds an odd big blind down: 5 gives a small blind of 2.
    postBlind(gs().rules.SmallBlindSeat, big / 2);
}

void NewShuffledDeck() {
    TSpieler& deck = spieler[kDeckStack];
    THand h{};
    FillPokerDeck(h);
    handtostack(h, deck.packed);
    spielerunpack(deck);
    spielershuffle(deck);
}

// Maps the engine's value order to a rising strength: two to six become 9 to 13, seven to ace 14
// to 21, the joker 22. Ten has engine value 7 but strength 17, just below the jack's 18. The suit
// makes no difference.
void FillCardRankTable() {
    // engine values 1..14: seven, eight, nine, jack, queen, king, ten, ace, two..six, joker
    static const std::int32_t rank[15] = {0, 14, 15, 16, 18, 19, 20, 17, 21, 9, 10, 11, 12, 13, 22};
    for (int s = 1; s <= 4; ++s)
        for (int v = 1; v <= 14; ++v) RankTable[s][v] = rank[v];
}

int NextBigBlind() {
    const TPokerRules& r = gs().rules;
    const int big = gs().bet.BigBlind;
    // An interval of 0 or less turns rises off, and testing it first also keeps the modulo from
    // dividing by zero.
    if (r.BlindInterval <= 0 || gs().HandsPlayed % r.BlindInterval != 0) return big;
    bool someoneCanPay = false;
    for (int s = 1; s <= anzspieler; ++s)
        if (SeatInHand(s) && PlaceMoney(s) >= 2 * big) someoneCanPay = true;
    // The blind stays put unless at least one seat in the hand holds twice its present value.
    if (!someoneCanPay) return big;
    // With StartBlind 4, interval 10 and each rise taken, the blind goes 4, 8, 16 at hands 10 and
    // 20, then 24, 32 in steps of 8, then 48, 64 in steps of 16, and so on. From stage 11 on the
    // step stays at 32 times the start blind.
    const int stage = gs().HandsPlayed / r.BlindInterval;
    const int start = r.StartBlind;
    if (stage <= 2) return 2 * big;
    if (stage <= 4) return big + 2 * start;
    if (stage <= 6) return big + 4 * start;
    if (stage <= 8) return big + 8 * start;
    if (stage <= 10) return big + 16 * start;
    return big + 32 * start;
}

bool ApplyBlindRise() {
    TBetting& b = gs().bet;
    // Must be set before the seats are judged below, because they are measured against the new
    // blind.
    b.BigBlind = NextBigBlind();
    b.SmallBet = b.BigBet = b.BigBlind;
    if (gs().rules.SplitLimit) b.BigBet = 2 * b.BigBlind;
    const bool selfPlay = shell().selfPlay();
    const bool humanFinished = PlaceMoney(1) < b.BigBlind && !selfPlay;
    int out = 0;
    for (int s = 1; s <= anzspieler; ++s) out += SeatBusted(s);
    if (anzspieler - out > 1) return humanFinished;
    if (selfPlay) AssignPlaces(false);
    for (int s = 1; s <= anzspieler; ++s) {
        const int place = seat(s).Place;
        // Place 0 is what a seat has until it is given one, so a seat still in play scores 4 like
        // a first place; second gets 2, third 1, the rest nothing.
        const int points = place == 3 ? 1 : place == 2 ? 2 : place < 2 ? 4 : 0;
        if (points) pokercounter().AddPoints(s, points);
    }
    return true;
}

void AssignPlaces(bool keepSeats) {
    int busted = 0;
    for (int s = 1; s <= anzspieler; ++s) busted += SeatBusted(s) && seat(s).Status != kSeatEmpty;
    // Seats that bust together share one place: with five connected seats and two of them busted,
    // both get 5 + 1 - 2 = 4. It is worked out before the loop, which may empty seats and so
    // change the count.
    const int place = CountSeated(true) + 1 - busted;
    for (int s = 1; s <= anzspieler; ++s) {
        TSitz& z = seat(s);
        if (!SeatBusted(s) || z.Status == kSeatEmpty) continue;
        z.Place = place;
        if (!keepSeats) {
            z.BustHand = gs().HandsPlayed;
            z.Status = kSeatEmpty;
        }
    }
}

int SeatsForNextBlind() {
    int n = WasNetworkGame() ? CountSeatedKeepFirst(true) : CountSeated(false);
    // A rise that is due already counts: a seat with 6 chips is dropped when the blind goes from 4
    // to 8.
    const int next = NextBigBlind();
    for (int s = 2; s <= anzspieler; ++s)
        if (SeatOccupied(s) && PlaceMoney(s) < next) --n;
    return n;
}

void ResetTableForLoad() {
    // Set first, because the seat loops, including the one below, run up to anzspieler.
    anzspieler = cg->SeatCount;
    cardtable().buildlayout(false);
    for (int s = 1; s <= anzspieler; ++s) spielerpack(spieler[s]);
}

void TidyButtonStacks() {
    // a button that has left a seat stays behind as a placeholder until it is tidied here
    for (int p = 1; p <= playerCount(); ++p) {
        TChipStapel& st = ChipPlaces[p].stacks[kMarkerType];
        // Only a placeholder at the bottom is removed, and at most one per place and call.
        if (st.count < 1 || st.chips[0].state != kChipPlaceholder) continue;
        for (int i = 1; i < st.count; ++i) {
            TChip& c = st.chips[i - 1];
            c = st.chips[i];
            // Each chip's index must match its position in the array, so it is rewritten as the
            // chip slides down one.
            c.index = i - 1;
            const int slot = c.value == kBigBlindButton && CountSeated(false) == 2 ? 1 : 0;
            if (c.state != kChipPlaceholder) ChipPose(2, slot, p, c.pose, false, 4, false);
        }
        --st.count;
        // The animation handler's indexes into this stack have to follow the chips that moved
        // down.
        animhandler.shiftStackIndexes(p, kMarkerType, 1, -1);
    }
}

void StartPokerHand(bool newGame) {
    TGameStateData& g = gs();
    NetService& net = netz1();
    ChatterCounter = RandomInt(10);
    ShowdownWeakHandFlag = ShowdownHoleCardFlag = false;

    if (newGame) {
        for (int s = 1; s <= 8; ++s) dialogs().SetCaption(diIPanel, SeatElement(s), "");
        g.HandsPlayed = 0;
        g.HandSteps = 0;
        if (WasNetworkGame()) {
            net.standingsScroll = -1;
            ClearTable();
            NewShuffledDeck();
            spieler[kBoardStack].count = 0;
            spieler[13].count = 0;
        }
        resetPlaces();
    }

    if (IsNetworkGame()) {
        // A player who is still in starts the hand as not yet synchronised; the checksum is taken
        // before the state is sent.
        if (!net.localPlayerOut) net.ownSync = 0;
        net.ownChecksum = net.makechecksum();
        net.send_state(0);
        if (newGame)
            for (auto& v : net.reportedSync) v = 0;
    } else {
        net.waiting = false;
    }

    LoadTableEnvironment();
    AppendStepLog("pknewgame" + std::to_string(CountSeated(false)));

    if (newGame) g.bet.AGGRESSION = 0;
    g.bl.AllowMeldInput = 0;
    g.bl.MenuKey = 1;
    g.rules.reserved1 = 0;
    CurrentCase.seat = 0;
    clusterer().ResetHand();

    if (newGame) {
        ApplyGameSetup();
        net.resetsyncs();
    }

    SetTableScale();
    if (!IsNetworkGame()) ResetForNewGame();
    FillCardRankTable();

    if (!IsNetworkGame()) {
        NewShuffledDeck();
    } else {
        if (newGame || SeatBusted(1)) net.ownSync = 1;
    }
    if (WasNetworkGame() && IsNetworkGame()) {
        log("----------------to>" + std::to_string(g.StepCounter) + "> akspi:" + std::to_string(g.akspi) +
            ", d,sb,bb:" + rolesText());
        net.ownChecksum = net.makechecksum();
        log(std::to_string(g.HandsPlayed) + ". CHECKSUM:" + net.ownChecksum);
        // Only the first kChecksumKeep characters are stored in this player's own slot, before the
        // transfer and the comparison that follow.
        net.reportedChecksum[net.seattoslot(1)] = net.ownChecksum.substr(0, kChecksumKeep);
        net.TRANSFER(1);
        shell().skipFramePaint();
        net.ownSync = 0;
        net.checkchecksums();
    }

    // A lost connection ends the set-up here with step state 5, before the seats are reset for the
    // new hand.
    if (net.connectionLost) {
        g.StepCounter = 0;
        g.StepState = 5;
        return;
    }

    if (IsNetworkGame()) ResetForNewGame();
    g.ModeFlags[12] = 0;
    pokersimulator().handFlag = 0;
    if (IsNetworkGame()) net.chat_age(20);

    if (newGame) resetPlaces();
    g.bet.RemarkMade = 0;
    g.rules.Direction = 1;

    if (newGame) {
        const int n = playerCount();
        // FirstDealer 1 draws a random seat from 2 to n; a higher value k picks seat k - 1, so 2
        // means seat 1.
        g.tut.FirstSeat = g.rules.FirstDealer == 1 ? RandomInt(n - 1) + 2 : g.rules.FirstDealer - 1;
        g.akspi = g.tut.FirstSeat;
    }

    for (int s = 1; s <= cg->SeatCount && s <= 8; ++s) {
        TSitz& z = seat(s);
        if (newGame) {
            // Offline every seat of the table joins a new game; in a network game empty seats stay
            // empty and are skipped below.
            if (!IsNetworkGame()) z.Status = kSeatInHand;
            z.Place = 0;
        }
        if (z.Status == kSeatEmpty) continue;
        z.LastAction = kActToAct;
        z.Status = kSeatInHand;
        z.ActionWord.clear();
        z.Winner = z.SmallBlindPosted = z.BigBlindPosted = 0;
        z.AmountWon = 0;
        ShowSeatElements(s, true);
        z.WinChance = 0;
        z.LastEV = 0;
        z.BustHand = 0;
    }

    // Runs after the loop that resets the seats, so the BustHand and empty status given to busted
    // seats are not overwritten.
    if (!newGame) {
        AssignPlaces(false);
        AppendStepLog("pokraus" + std::to_string(CountSeated(false)));
    }

    if (newGame && IsTournament()) {
        static const int tables[5] = {0, 4, 7, 9, 19};
        static const int players[5] = {0, 6, 6, 8, 8};
        const int size = g.TournamentChoices[3];
        // The range check keeps the index inside both tables; size 3, for example, sets up with 9
        // and 8, and a size outside 1 to 4 sets up nothing.
        if (size >= 1 && size <= 4) pokersimulator().SetupTournament(tables[size], players[size]);
    }
}

}  // namespace hlc
