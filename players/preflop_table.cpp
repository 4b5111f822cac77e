// The pre-flop table, its file and the look-up with the per-card correction.
#include "players/preflop_table.h"

#include <algorithm>

#include "platform/files.h"

namespace hlc {

TPreflopTable PreflopTable{};

namespace {

// Players beyond the table's six: the six-player chance, scaled down.
constexpr double kSevenPlayers = 0.93;
constexpr double kEightPlayers = 0.85;

// By rank index 1 (two) .. 13 (ace): high cards play a little better than the table.
constexpr double kCardFactor[14] = {0,     0.96,  0.97,  0.97,  0.98,  0.98,  0.99,
                                    0.99,  1.0,   1.0,   1.011, 1.024, 1.038, 1.054};

void logError(const std::string& folder, const std::string& reason) {
    AppendToFile(ProgramPath(folder, "errors.txt"), "\r\n" + reason);
}

}  // namespace

bool LoadPreflopTable(const std::string& folder) {
    const std::string path = ProgramPath(folder, "data/pfp.txt");
    const auto bytes = ReadWholeFile(path);
    if (!bytes) {
        logError(folder, "Vorflop-Tabelle fehlt: " + path);
        return false;
    }
    if (bytes->size() != kPreflopTableSize) {
        logError(folder, "Vorflop-Tabelle hat " + std::to_string(bytes->size()) + " statt " +
                             std::to_string(kPreflopTableSize) + " Bytes: " + path);
        return false;
    }
    std::copy(bytes->begin(), bytes->end(), PreflopTable.begin());
    return true;
}

int PreflopRankIndex(int value) {
    // engine values 1..13: seven, eight, nine, jack, queen, king, ten, ace, two .. six
    static constexpr int kIndex[14] = {0, 6, 7, 8, 10, 11, 12, 9, 13, 1, 2, 3, 4, 5};
    return value >= 1 && value <= 13 ? kIndex[value] : 0;
}

double PreflopStrength(TKarte card1, TKarte card2, int n) {
    const int r1 = PreflopRankIndex(card1.value), r2 = PreflopRankIndex(card2.value);
    if (r1 == 0 || r2 == 0) return 0;
    const int suited = card1.suit == card2.suit ? 1 : 0;
    n = std::max(n, 2);
    double p;
    if (n <= 6)
        p = PreflopTable[PreflopOffset(r1, r2, suited, n - 2)] / 255.0;
    else
        p = PreflopTable[PreflopOffset(r1, r2, suited, 4)] / 255.0 * (n == 7 ? kSevenPlayers : kEightPlayers);
    p *= kCardFactor[r1] * kCardFactor[r2];
    return std::min(p, 1.0);
}

}  // namespace hlc
