// What the game state and the poker rules need of the computer players, their case
// base, the self-play counter and the tournament simulator, with offline (null)
// implementations that the players subsystem replaces.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/cards.h"
#include "engine/service_slot.h"
#include "engine/simulator_state.h"
#include "platform/fixed_string.h"

namespace hlc {

#pragma pack(push, 1)
// One betting situation of the case base, 20 bytes, the same image in memory and in
// the case file:
//   0 c0, 1 c1, 2 c2 (chances x 2.55), 3 unused, 4 pot, 6 SetSum, 8 BringSum (int16, in
//   big blinds, at most 200), 10 round code, 11 caution, 12 EV, 14 scaled EV (int16),
//   16 seat (int8, 0 = no case), 17 unused, 18 action (int16).
struct TSituationCase {
    std::uint8_t c0;
    std::uint8_t c1;
    std::uint8_t c2;
    std::uint8_t unused3;
    std::int16_t pot;
    std::int16_t SetSum;
    std::int16_t BringSum;
    std::uint8_t roundCode;
    std::uint8_t caution;
    std::int16_t ev;
    std::int16_t scaledEv;
    std::int8_t seat;
    std::uint8_t unused17;
    std::int16_t action;
};
#pragma pack(pop)
static_assert(sizeof(TSituationCase) == 20);
static_assert(offsetof(TSituationCase, pot) == 4);
static_assert(offsetof(TSituationCase, roundCode) == 10);
static_assert(offsetof(TSituationCase, seat) == 16);
static_assert(offsetof(TSituationCase, action) == 18);

// The bytes of a case that the betting actions copy before writing the action.
inline constexpr std::size_t kCaseCopyBytes = 18;

// The prepared case of the current decision and the completed copy that is queued.
extern TSituationCase CurrentCase;
extern TSituationCase PendingCaseCopy;
// The computer players' decision log text.
extern std::string kilog;

// The computer players' turn and reactions.
class ComputerPlayerService {
public:
    virtual ~ComputerPlayerService() = default;
    // The player of seat akspi decides and answers through PlayerInput (kind 2).
    // Offline nothing decides: a test installs a scripted player.
    virtual void ComputerPlayerTurn() {}
    // After the split: a computer seat may comment; true when a remark was played.
    virtual bool HandEndReactions() { return false; }
    // A computer seat's remark or mood sound; true when one was spoken.
    virtual bool PlayerRemark(int code, int seat, int intensity) {
        (void)code, (void)seat, (void)intensity;
        return false;
    }
    // Shifts the human's 30-hand betting history and recomputes AGGRESSION.
    virtual void UpdateAggression() {}
};

// The case base of betting situations (tClusterer).
class ClustererService {
public:
    virtual ~ClustererService() = default;
    // Builds the seat's situation case and sets the seat's last expected value and
    // WinChance (the last combined chance); leaves the case's action alone.
    virtual void BuildSituationCase(int seat, TSituationCase& out) { (void)seat, out = {}; }
    virtual void AddPendingCase(const TSituationCase& c) { (void)c; }
    virtual void CommitPending(int seat, bool closing) { (void)seat, (void)closing; }
    virtual void DeleteUsedCases(int seat) { (void)seat; }
    virtual void ResetHand() {}

    // 0 off, 1..3 learning modes, 4 deletes the losers' used cases (records nothing).
    std::int32_t learnMode = 0;
    // Playing: the losers' used cases may be deleted; read by the pot text.
    bool deleteMode = false;
};

// The self-play counter (TPokerCounter). Offline there is no series to go on with: the
// target counts as reached, and nothing is counted or shown.
class PokerCounterService {
public:
    virtual ~PokerCounterService() = default;
    virtual void AddPoints(int seat, int points) { (void)seat, (void)points; }
    // The hand flow's hook at the start of betting round 1..4.
    virtual void CountRound(int round) { (void)round; }
    // The self-play series: a hand counted, a game counted, the series' end.
    virtual bool TargetReached() { return true; }
    virtual void NextRound() {}
    virtual void NextMatch() {}
    virtual void ShowMatchResult() {}
    virtual void Reset() {}
};

// A random player name and its gender.
struct TNameRecord {
    TShortString<255> name;
    std::uint8_t female = 0;
};

// The tournament simulator (TPokerSimulator).
class PokerSimulatorService {
public:
    virtual ~PokerSimulatorService() = default;
    virtual void SetupTournament(int lastTable, int playersPerTable) {
        (void)lastTable, (void)playersPerTable;
    }
    // One tournament step; NewGame passes forced = true.
    virtual void SimulateTables(bool forced) { (void)forced; }
    // The seat's place among all tournament players, 0 when it is out.
    virtual int PlayerRank(int seat) { return seat; }
    virtual void RecordOutcome(int netResult) { (void)netResult; }
    // The end of a fast self-play series: the collected outcome histogram becomes the
    // stored one of the current variant in the statistics file.
    virtual void StoreSeriesStatistics() {}
    // "<n> von <field> im Turnier", the blinds and the top three players.
    virtual std::string StandingsText() { return {}; }
    // Index 0 a random first name, 1..55 that entry of the first names. Offline every
    // player is "Spieler".
    virtual TNameRecord RandomPlayerName(int index) {
        (void)index;
        TNameRecord r;
        r.name = "Spieler";
        return r;
    }
    // Why a state block from a saved game must not be taken back ("" when it may): the
    // simulator checks its own counts and indexes. Offline the block is only kept.
    virtual std::string checkState(const std::uint8_t* block) const { (void)block; return {}; }

    // Set by the simulator, cleared at every hand start.
    std::uint8_t handFlag = 0;
    // The whole state, copied by saved games; lastTable 0 is no tournament field beyond
    // the real table.
    TSimulatorState state{};
};

inline ComputerPlayerService& computerPlayer() { return Service<ComputerPlayerService>::get(); }
inline ClustererService& clusterer() { return Service<ClustererService>::get(); }
inline PokerCounterService& pokercounter() { return Service<PokerCounterService>::get(); }
inline PokerSimulatorService& pokersimulator() { return Service<PokerSimulatorService>::get(); }

// The 52 poker cards: per suit 1..4 the ranks 2, 3, .. king, ace.
void FillPokerDeck(THand& hand);

// Free functions in the shape the game calls them.
inline void ComputerPlayerTurn() { computerPlayer().ComputerPlayerTurn(); }
inline bool HandEndReactions() { return computerPlayer().HandEndReactions(); }
inline bool PlayerRemark(int code, int seat, int intensity) {
    return computerPlayer().PlayerRemark(code, seat, intensity);
}
inline void UpdateAggression() { computerPlayer().UpdateAggression(); }

}  // namespace hlc
