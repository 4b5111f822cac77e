// The headless self-play table: the real engine with scripted random players, the
// offline card table and the chip model run without animation time, for the self-play
// tool, its benchmark and the tests.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace hlc {

class ComputerPlayerService;
class TableService;

enum class TLimitKind { No, Pot, Split };

struct TSelfPlayConfig {
    int seats = 8;  // 2..8
    TLimitKind limit = TLimitKind::No;
    std::uint64_t seed = 1;
    int startMoney = 1000;
    int bigBlind = 20;
    // The card table to play on; null plays on the offline one, whose moves land at once.
    // Another table runs its own frame step (flights and the chip animation) every frame.
    TableService* table = nullptr;
    int frameMs = 300;   // simulated time per frame
    int moveSpeed = 0;   // card and chip flight speed; 0 lands the chips within a frame
    // The players of every seat; null plays the scripted random seats.
    ComputerPlayerService* players = nullptr;
    int level = 0;  // computer level 1..3 of seats 2..8; 0 keeps the record's
    // A tournament of size 1..4 (30, 48, 80, 160 players) with its own rules, seats and
    // start money; 0 single games of the settings above.
    int tournament = 0;
    // The fast-simulation switch: a self-play series that stores its outcome statistics.
    bool fastSimulation = false;
};

struct TSelfPlayStats {
    long hands = 0;
    long games = 0;
    long showdowns = 0;     // hands that reached the split with two or more seats in them
    long sidePotHands = 0;  // hands in which some seat won a side pot
    long messages = 0;      // consistency messages and error boxes
    long cardChecks = 0;    // frames with no card move pending whose 52 cards were checked
    bool totalConstant = true;
    std::string firstProblem;  // the first message or total change, for the report
};

class TSelfPlayTable {
public:
    explicit TSelfPlayTable(const TSelfPlayConfig& config);
    ~TSelfPlayTable();
    TSelfPlayTable(const TSelfPlayTable&) = delete;
    TSelfPlayTable& operator=(const TSelfPlayTable&) = delete;

    // Plays one hand from its start to the end-of-hand report; false when it got stuck.
    bool playHand();
    // The same in two parts, so that a test can arrange the deck and the stacks between.
    void startHand();
    bool runHand();
    // The running hand starts without the buy-in, seats 1..n holding these chips.
    void skipBuyIn(const int* chips);
    const TSelfPlayStats& stats() const { return stats_; }
    // The game ended in the last hand, and the self-play series has started the next one.
    bool nextGameStarted() const;
    // One pass of the per-frame driver: finished card moves back, one game tick, the
    // chip animation.
    void frame();

private:
    struct Services;
    void applyRules();
    void startGame();
    void gameStarted();
    // What the end-of-hand check reads of the table.
    struct TTableView {
        long seatChips = 0;
        int pot = 0;
        int inShowdown = 0;
        bool sidePot = false;
    };
    TTableView viewTable() const;
    void checkHandEnd(const TTableView& v);
    void takeMessages();
    void checkCards();

    TSelfPlayConfig config_;
    TSelfPlayStats stats_;
    std::unique_ptr<Services> services_;
    bool running_ = false;
    long expectedTotal_ = 0;
};

// Puts chips worth the amount at a place: a few of each small chip, the rest large.
void AddChipsForAmount(int place, int amount);

// "selfplay: hands=... showdowns=... sidepots=... chips=constant|CHANGED messages=..."
std::string SelfPlaySummary(const TSelfPlayStats& stats);

}  // namespace hlc
