// The case base of betting situations (tClusterer): up to 10001 stored cases kept in
// data/brain.txt, the nearest-case search of the post-flop decision, and the learning
// flow that adds the winners' cases and deletes the cases losers followed.
//
// brain.txt is one record of 200,024 bytes: the 10001 case slots of 20 bytes each
// (TSituationCase) followed by the stored count (int32, little-endian).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/services_ai.h"
#include "players/decision.h"

namespace hlc {

constexpr int kCaseSlots = 10001;
constexpr int kCaseLearnLimit = 10000;  // pending + stored must stay below it to learn
constexpr int kPendingCases = 100;
constexpr int kUsedEntries = 51;
constexpr std::size_t kCaseFileSize = kCaseSlots * sizeof(TSituationCase) + 4;
static_assert(kCaseFileSize == 200024);

// Stored actions.
constexpr std::int16_t kCaseFold = -2;  // fold or check
constexpr std::int16_t kCaseCall = -1;
constexpr std::int16_t kCaseAllIn = 100;
constexpr std::int16_t kCaseRules = -10;  // decide by the rules

// ((x - y) / scale * 2)^2 + 1
double CaseTerm(double x, double y, double scale);
// The distance of two cases, -1000 for equal ones, with the search noise of a seat of
// the given playing strength (1 adds, 3 scales, 2 none).
std::int32_t CaseDistance(const TSituationCase& a, const TSituationCase& b, int strength);
// The situation case on a view with the chances w1 and w2 (percent) before the noise;
// the action is left as it was.
void BuildCaseOn(const TBetView& v, double w1, double w2, TSituationCase& c);

class TClusterer : public ClustererService {
public:
    // Reads the case file when load is set.
    TClusterer(std::string fileName, bool load);
    // Writes the case base back, unless its file was refused when it was read.
    ~TClusterer() override;
    TClusterer(const TClusterer&) = delete;
    TClusterer& operator=(const TClusterer&) = delete;

    // False for a missing file (nothing said) and for a file of another size or with
    // a count outside 0..10001 (said in the message box; the base stays as it was).
    bool LoadFromFile(const std::string& name);
    // Through a temporary file and a rename; a failure is said and keeps the old file.
    bool SaveToFile(const std::string& name);
    void Clear() { count = 0; }

    void BuildSituationCase(int seat, TSituationCase& out) override;
    // The action of the nearest stored case for the seat to act; records its use.
    std::int16_t FindNearestCase(const TSituationCase& c);
    // The same for a seat of the given strength.
    std::int16_t FindNearestCaseFor(const TSituationCase& c, int strength, int seat);

    void AddPendingCase(const TSituationCase& c) override;
    void RecordUsedCase(int index, int seat);
    void CommitPending(int key, bool clear) override;
    void DeleteUsedCases(int seat) override;
    void ResetHand() override;

    // The developer panel: the learning button switches learning on and steps the mode
    // ((m + 1) mod 4) + 1, so 2, 4, 2, 4, ... from 0; off switches it off with mode 0.
    void LearnStep();
    void LearnOff();
    void SetPlaying(bool on) { deleteMode = on; }
    // "learn.comp.win, playing.in:3.brain:120"
    std::string PanelText() const;

    const std::string& fileName() const { return fileName_; }
    // The shut-down leaves the file as it is (a tool that only reads the base).
    void KeepFile() { keepFile_ = true; }

    struct UsedEntry {
        std::int32_t index;
        std::int32_t seat;
    };

    bool learning = false;
    std::array<TSituationCase, kPendingCases + 1> pending{};
    std::int32_t pendingCount = 0;
    std::array<TSituationCase, kCaseSlots> cases{};
    std::int32_t count = 0;
    std::array<UsedEntry, kUsedEntries> used{};
    std::int32_t usedCount = 0;

private:
    std::string fileName_;
    bool keepFile_ = false;  // the file was refused: the shut-down leaves it alone
};

// The one case base, installed as the engine's service while it exists.
void CreateClusterer(const std::string& fileName, bool load);
void FreeClusterer();
TClusterer* clustererObject();

}  // namespace hlc
