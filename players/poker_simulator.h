// The tournament simulator poksim: the tables beside the real one, whose players get
// drawn hand results, drop out and are merged into the real table (poker_simulator.cpp),
// and the outcome histograms those results are drawn from, with the statistics file
// data/sim.txt (outcome_statistics.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/services_ai.h"

namespace hlc {

// The histogram bucket of one hand result a with the big blind bb: 0..16 for a win or
// zero, 20..36 for a loss.
int OutcomeBucket(std::int64_t a, std::int64_t bb);

class TPokerSimulator : public PokerSimulatorService {
public:
    // The statistics file that the end of a self-play series updates.
    explicit TPokerSimulator(std::string statisticsFile = {});

    // ---- outcome statistics
    void ClearHistogram();
    // A missing file leaves the rows as they are; a file of another size is refused with
    // a message and the rows stay. False unless the rows were read.
    bool LoadHistograms(const std::string& fileName);
    // The 16 rows as one record, through a temporary file and a rename; a failure is said.
    bool SaveHistograms(const std::string& fileName);
    void RecordOutcome(int a) override;
    // Per mille of the total, halves to even; a total of 0 leaves the buckets alone.
    void NormalizeHistogram();
    // 1 Split Limit, 2 Pot Limit, 0 No Limit.
    static int HistogramVariant();
    void StoreHistogram();
    // Normalise, take up the file as it is, store the variant's row, save, and start
    // the next series with an empty histogram.
    void StoreSeriesStatistics() override;
    // One drawn hand result of a simulated player, on the current histogram.
    virtual std::int32_t DrawOutcome();

    // ---- the tables
    void SetupTournament(int lastTable, int playersPerTable) override;
    TNameRecord RandomPlayerName(int index) override;
    void SyncRealTable(bool excludeBusted);
    int CountPlayers();
    int CountTables() const;
    // (table, slot) of every active player of the tables in use, most money first.
    std::vector<std::pair<int, int>> RankPlayers();
    int PlayerRank(int seat) override;
    std::string StandingsText() override;
    void SimulateTables(bool forced) override;
    // Seats the table's player at the real seat, with chips for the money.
    void SeatSimulatedPlayer(int seat, int table, int slot);
    std::string checkState(const std::uint8_t* block) const override;

    const std::string& statisticsFile() const { return statisticsFile_; }

private:
    void refillRealTable();
    void simulateTable(TSimTable& t);
    void dropOut(TSimTable& t, int slot);
    void cashCorrection(int into, int from);
    // Copies the active players of table `from` into the inactive slots of `into`; each
    // one's seat is reported to the callback (table 0: the real seats).
    template <class Seated>
    void mergeTable(int into, int from, Seated&& seated);
    void mergeIntoRealTable();
    void mergeSimulatedTables();

    std::string statisticsFile_;
};

extern TPokerSimulator* poksim;
// Set while the new-players box is shown.
extern bool NewPlayersBoxOpen;

// Made at start-up with its histograms cleared and data/sim.txt loaded; installed as
// the engine's simulator while it exists.
void CreatePokerSimulator(const std::string& statisticsFile);
void FreePokerSimulator();

}  // namespace hlc
