// The headless self-play table: scripted random seats through PlayerInput, the hand
// flow through GameTick, every money move through the chip model.
#include "engine/selfplay_table.h"

#include <algorithm>

#include "engine/chip_animation.h"
#include "engine/chips.h"
#include "engine/engine_host.h"
#include "engine/game_flow.h"
#include "engine/game_state.h"
#include "engine/seat_queries.h"
#include "engine/services_ai.h"
#include "engine/services_shell.h"
#include "engine/services_table.h"
#include "platform/random.h"
#include "platform/ticks.h"
#include "engine/card_stacks.h"

namespace hlc {

namespace {

// Chip flights land within one frame of 300 ms; action words fade in one frame.
constexpr int kFastFlights = 1000;
constexpr int kFastFade = 6;
constexpr int kFramesPerHand = 20000;
// A report kind the hand flow never writes.
constexpr std::uint8_t kNoReport = 0xFF;

// Picks a random action among those the menu offers and the limits allow.
struct RandomPlayer : ComputerPlayerService {
    void ComputerPlayerTurn() override {
        const TGameStateData& g = cg->gs;
        const int s = g.akspi;
        const TSitz& z = g.sitz[s];
        const TBetting& b = g.bet;
        const int chips = PlaceMoney(s);
        const int owed = b.poteinsatz - z.SetSum;
        const double r = Random();
        int code = owed > 0 ? kCodeCall : kCodeCheck;
        int amount = 0;
        const int most = std::min(b.MaxRaise, chips - owed);
        if (r < (owed > 0 ? 0.25 : 0.03)) {
            code = kCodeFold;
        } else if (r < 0.40 && z.MayRaise && most >= b.rminimum) {
            code = kCodeRaise;
            // mostly the minimum, sometimes more, now and then everything the limit allows
            const double q = Random();
            amount = q < 0.6 ? b.rminimum : q < 0.9 ? b.rminimum + RandomInt(most - b.rminimum + 1) : most;
        } else if (r < 0.46 && z.MayAllIn) {
            code = kCodeAllIn;
        }
        if (code == kCodeCall && !z.MayCall) code = z.MayAllIn ? kCodeAllIn : kCodeFold;
        PlayerInput(kInputMenu, amount, code, nullptr, 0, false);
    }
};

struct SelfPlayShell : ShellService {
    bool fast = false;
    bool selfPlay() override { return true; }
    bool fastSimulation() override { return fast; }
};

// The hand flow's step state of a finished hand.
constexpr std::uint8_t kHandOver = 5;

}  // namespace

void AddChipsForAmount(int place, int amount) {
    // a few of each small chip, the rest in the largest
    int rest = amount;
    for (int t = 0; t <= 3; ++t)
        for (int k = 0; k < 5 && rest >= ChipValue(t) * 2; ++k, rest -= ChipValue(t)) AddChips(place, t, 1, -1);
    for (int t = 4; t >= 0; --t)
        while (rest >= ChipValue(t)) {
            AddChips(place, t, 1, -1);
            rest -= ChipValue(t);
        }
}

struct TSelfPlayTable::Services {
    Services(TableService* other, ComputerPlayerService* players)
        : playerSlot(players ? *players : player), tableSlot(other ? *other : table) {}
    RandomPlayer player;
    SelfPlayShell shell;
    TableService table;
    FakeClock clock;
    ScopedService<ComputerPlayerService> playerSlot;
    ScopedService<ShellService> shellSlot{shell};
    ScopedService<TableService> tableSlot;
};

TSelfPlayTable::TSelfPlayTable(const TSelfPlayConfig& config)
    : config_(config), services_(std::make_unique<Services>(config.table, config.players)) {
    config_.seats = std::clamp(config_.seats, 2, 8);
    if (config_.tournament >= 1 && config_.tournament <= 4) {
        // the tournament's own table: six seats for the two small sizes, eight otherwise
        config_.seats = config_.tournament <= 2 ? 6 : 8;
        config_.startMoney = config_.tournament == 4 ? 75 : 100;
        config_.bigBlind = config_.tournament == 4 ? 2 : 4;
    } else {
        config_.tournament = 0;
    }
    services_->shell.fast = config_.fastSimulation;
    RandSeed(config_.seed);
    CreateGameState();
    offlineEngineHost().reset();
    envparam = TEnvParam();
    envparam.moveSpeed = config_.moveSpeed > 0 ? config_.moveSpeed : kFastFlights;
    envparam.animSpeed = kFastFade;
    ClearTable();
    animhandler.Reset();
    AppendStepLog("");
}

TSelfPlayTable::~TSelfPlayTable() {
    spielstatus = 0;
    anzspieler = 0;
}

void TSelfPlayTable::frame() {
    services_->clock.advance(config_.frameMs);
    TableService& table = cardtable();
    if (!config_.table) table.frameStep();  // the offline moves land
    TMoveRec m;
    while (table.takeFinished(m)) CommitCardRemoval(m.fromStack, m.fromIndex);
    GameTick();
    if (config_.table) {
        // as the shell's driver: the table's animation tick (cards, slides, chips) after the tick
        table.frameStep();
        if (!table.movesPending()) checkCards();
        return;
    }
    // the chip animation has work while chips fly or an action word still fades
    bool words = false;
    for (int s = 1; s <= config_.seats && !words; ++s) words = cg->gs.sitz[s].ActionWord.length() > 0;
    if (animhandler.activeFlights > 0 || words) {
        animhandler.AnimateChips();
    } else {
        animhandler.lastFrameTick = GetTickCount();
    }
}

void TSelfPlayTable::applyRules() {
    TPokerRules& r = cg->gs.rules;
    TBetting& b = cg->gs.bet;
    r.StartMoney = config_.startMoney;
    r.StartBlind = config_.bigBlind;
    r.BlindInterval = 100000;
    r.FirstDealer = 1;
    r.PotLimit = config_.limit == TLimitKind::Pot;
    r.SplitLimit = config_.limit == TLimitKind::Split;
    b.BigBlind = config_.bigBlind;
    b.rminimum = b.BigBlind;
    b.SmallBet = b.BigBet = b.BigBlind;
    if (r.SplitLimit) b.BigBet = 2 * b.BigBlind;
}

void TSelfPlayTable::startGame() {
    anzspieler = config_.seats;
    spielstatus = 1;
    if (config_.tournament) {
        // the game's set-up takes the rules, seats and start money from these choices
        TGameStateData& g = cg->gs;
        g.ModeFlags[9] = 1;
        g.TournamentChoices[2] = config_.limit == TLimitKind::Split ? 1 : config_.limit == TLimitKind::Pot ? 2 : 3;
        g.TournamentChoices[3] = config_.tournament;
        g.TournamentChoices[4] = config_.level >= 1 && config_.level <= 3 ? config_.level : 2;
    }
    // both ways of dealing: seat by seat, and everything in one step
    envparam.displayChoice = stats_.games % 2 == 1 ? 1 : 0;
    // the bank is filled by the start money when the game starts
    applyRules();
    NewGame(kGamePoker, false);
    gameStarted();
}

void TSelfPlayTable::gameStarted() {
    if (!config_.tournament) applyRules();
    for (int s = 1; s <= 8; ++s) cg->StackCards[s].PlayerKind = 1;
    if (config_.level >= 1 && config_.level <= 3)
        for (int s = 2; s <= 8; ++s) cg->gs.SeatSettings[s][0] = config_.level;
    ++stats_.games;
    expectedTotal_ = 0;
    running_ = true;
}

void TSelfPlayTable::checkCards() {
    // while no card moves, deck, board and hands hold the 52 cards of the hand, each once
    if (!running_ || cg->gs.StepState == 5) return;
    int seen[5][15] = {};
    int total = 0;
    auto count = [&](int stack) {
        const TSpieler& sp = spieler[stack];
        for (int i = 1; i <= std::clamp(sp.count, 0, kStackCap); ++i) {
            const TKarte& k = sp.cards[i].card;
            if (k.value == 0) continue;
            ++total;
            if (k.suit >= 1 && k.suit <= 4 && k.value >= 1 && k.value <= 14) ++seen[k.suit][k.value];
        }
    };
    count(kDeckStack);
    count(kBoardStack);
    for (int s = 1; s <= config_.seats; ++s) count(s);
    if (total == 0) return;  // between games
    ++stats_.cardChecks;
    bool once = total == 52;
    for (int suit = 1; suit <= 4; ++suit)
        for (int v = 1; v <= 13; ++v) once = once && seen[suit][v] == 1;
    if (once) return;
    ++stats_.messages;
    if (stats_.firstProblem.empty())
        stats_.firstProblem = std::to_string(total) + " cards on the table in hand " + std::to_string(stats_.hands + 1) +
                              " at step " + std::to_string(cg->gs.StepCounter);
}

void TSelfPlayTable::takeMessages() {
    TOfflineEngineHost& host = offlineEngineHost();
    for (const auto& box : host.boxes) {
        const bool problem = box.text.rfind("ACHTUNG", 0) == 0 || box.text.rfind("Fehler", 0) == 0 ||
                             box.title == "Achtung" || box.title.rfind("Fehler", 0) == 0;
        if (!problem) continue;
        ++stats_.messages;
        if (stats_.firstProblem.empty()) stats_.firstProblem = box.text;
    }
    for (const auto& e : host.errors) {
        ++stats_.messages;
        if (stats_.firstProblem.empty()) stats_.firstProblem = e;
    }
    host.boxes.clear();
    host.errors.clear();
}

TSelfPlayTable::TTableView TSelfPlayTable::viewTable() const {
    TTableView v;
    for (int s = 1; s <= config_.seats; ++s) {
        const TSitz& z = cg->gs.sitz[s];
        v.inShowdown += z.LastAction == kActShowdown;
        v.sidePot = v.sidePot || (z.Winner && z.PotOrder > 1);
        v.seatChips += PlaceMoney(s);
    }
    v.pot = PlaceMoney(kPlacePot);
    return v;
}

void TSelfPlayTable::checkHandEnd(const TTableView& v) {
    ++stats_.hands;
    stats_.showdowns += v.inShowdown >= 2;
    stats_.sidePotHands += v.sidePot;
    const long expected = expectedTotal_ ? expectedTotal_ : long(config_.seats) * config_.startMoney;
    if (v.seatChips + v.pot != expected || v.pot != 0) {
        if (stats_.totalConstant && stats_.firstProblem.empty())
            stats_.firstProblem = "chips " + std::to_string(v.seatChips) + " + pot " + std::to_string(v.pot) +
                                  " != " + std::to_string(expected) + " after hand " + std::to_string(stats_.hands);
        stats_.totalConstant = false;
    }
}

void TSelfPlayTable::startHand() {
    if (!running_) {
        startGame();
    } else if (cg->gs.StepState != kHandOver) {
        // the self-play series has started the next game at the end of the last one
        envparam.displayChoice = stats_.games % 2 == 1 ? 1 : 0;
        cg->gs.DisplayOption = static_cast<std::int16_t>(envparam.displayChoice);
        gameStarted();
    } else {
        int left = 0;
        for (int s = 1; s <= config_.seats; ++s) left += PlaceMoney(s) >= cg->gs.bet.BigBlind;
        if (left <= 1)
            startGame();
        else
            NewGame(kGamePoker, true);
        for (int s = 1; s <= 8; ++s) cg->StackCards[s].PlayerKind = 1;
        // a tournament seats new players with their chips before the hand
        if (config_.tournament) {
            const TTableView v = viewTable();
            expectedTotal_ = v.seatChips + v.pot;
        }
    }
}

bool TSelfPlayTable::nextGameStarted() const { return running_ && cg->gs.StepState != kHandOver; }

bool TSelfPlayTable::runHand() {
    // the end-of-hand report marks the hand's end, also when the self-play series has
    // already started the next game in the same frame
    LastGameResult.kind = kNoReport;
    for (int f = 0; f < kFramesPerHand; ++f) {
        // the pass that reports moves no chip, but a next game started in it clears the table
        const TTableView before = viewTable();
        frame();
        if (LastGameResult.kind != kNoReport) {
            takeMessages();
            checkHandEnd(before);
            return true;
        }
    }
    takeMessages();
    ++stats_.messages;
    if (stats_.firstProblem.empty())
        stats_.firstProblem = "hand " + std::to_string(stats_.hands + 1) + " stuck at step state " +
                              std::to_string(cg->gs.StepState) + ", counter " + std::to_string(cg->gs.StepCounter) +
                              ", sub-state " + std::to_string(cg->gs.SubState) + " (chip moves " +
                              std::to_string(animhandler.queued) + ", flights " +
                              std::to_string(animhandler.activeFlights) + ", decision " +
                              std::to_string(cg->gs.DecisionPhase) + ", card move " +
                              std::to_string(cg->gs.CardMovePending) + ")";
    return false;
}

bool TSelfPlayTable::playHand() {
    startHand();
    return runHand();
}

void TSelfPlayTable::skipBuyIn(const int* chips) {
    cg->gs.HandsPlayed = std::max(cg->gs.HandsPlayed, 1);
    for (int s = 1; s <= config_.seats; ++s) {
        for (int t = 0; t <= 4; ++t) ChipPlaces[s].stacks[t].count = 0;
        AddChipsForAmount(s, chips[s - 1]);
    }
    expectedTotal_ = 0;
    for (int s = 1; s <= config_.seats; ++s) expectedTotal_ += chips[s - 1];
}

std::string SelfPlaySummary(const TSelfPlayStats& st) {
    return "selfplay: hands=" + std::to_string(st.hands) + " games=" + std::to_string(st.games) +
           " showdowns=" + std::to_string(st.showdowns) + " sidepots=" + std::to_string(st.sidePotHands) +
           " chips=" + (st.totalConstant ? "constant" : "CHANGED") + " messages=" + std::to_string(st.messages);
}

}  // namespace hlc
