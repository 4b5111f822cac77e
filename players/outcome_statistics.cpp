// The outcome histograms of the tournament simulator: recording real hand results in
// big blinds, normalising, the statistics file and drawing one simulated result.
//
// data/sim.txt is one record of 2,688 bytes: rows 0..15 of 42 little-endian int32
// (buckets 0..40, then the total), row r at byte 168 r. Row 0 is No Limit, 1 Split
// Limit, 2 Pot Limit; rows 3..15 are kept as read.
#include <algorithm>
#include <cstdlib>
#include <limits>

#include "engine/engine_host.h"
#include "engine/game_state.h"
#include "platform/files.h"
#include "platform/random.h"
#include "platform/rounding.h"
#include "players/poker_simulator.h"

namespace hlc {

namespace {

constexpr int kLossOffset = 20;
constexpr int kLargestWinBucket = 16;
// Of the drawn results only about one in seven is kept; early hands keep half of those.
constexpr double kKeepShare = 0.14;
constexpr int kEarlyHandFirst = 4;
constexpr int kEarlyHandLast = 12;
constexpr double kEarlyKeepShare = 0.5;
constexpr double kDampShare = 0.28;

std::int32_t saturate(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// Products of a few big blinds stay far below the int64 range, but are clamped all the same.
std::int64_t mulSat(std::int64_t a, std::int64_t b) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max() / 4;
    if (a != 0 && std::llabs(b) > kMax / std::llabs(a)) return (a < 0) == (b < 0) ? kMax : -kMax;
    return a * b;
}

std::int64_t bigBlind() { return std::max<std::int64_t>(cg->gs.bet.BigBlind, 1); }

void putLe32(std::string& out, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int b = 0; b < 4; ++b) out += static_cast<char>((u >> (8 * b)) & 0xFF);
}

std::int32_t getLe32(const std::uint8_t* p) {
    return static_cast<std::int32_t>(std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
                                     std::uint32_t(p[3]) << 24);
}

}  // namespace

int OutcomeBucket(std::int64_t a, std::int64_t bb) {
    bb = std::max<std::int64_t>(bb, 1);
    const std::int64_t m = a < 0 ? -a : a;
    const std::int64_t u = m / bb;
    std::int64_t bucket = u;
    if (u > 40)
        bucket = kLargestWinBucket;
    else if (u > 10)
        bucket = 10 + (m - 10 * bb) / (5 * bb);
    return static_cast<int>(bucket) + (a < 0 ? kLossOffset : 0);
}

void TPokerSimulator::ClearHistogram() { state.current = TSimHistogram{}; }

bool TPokerSimulator::LoadHistograms(const std::string& fileName) {
    if (!FileExists(fileName)) return false;
    const auto bytes = ReadWholeFile(fileName);
    if (!bytes || bytes->size() != kHistogramFileBytes) {
        const std::string why = bytes ? "hat " + std::to_string(bytes->size()) + " Bytes statt " +
                                            std::to_string(kHistogramFileBytes)
                                      : std::string("kann nicht gelesen werden");
        ShowMessage("Die Turnierstatistik " + fileName + " " + why + " und wird nicht geladen.");
        return false;
    }
    const std::uint8_t* p = bytes->data();
    for (TSimHistogram& row : state.rows) {
        for (std::int32_t& b : row.buckets) b = getLe32(p), p += 4;
        row.total = getLe32(p), p += 4;
    }
    return true;
}

bool TPokerSimulator::SaveHistograms(const std::string& fileName) {
    std::string out;
    out.reserve(kHistogramFileBytes);
    for (const TSimHistogram& row : state.rows) {
        for (const std::int32_t b : row.buckets) putLe32(out, b);
        putLe32(out, row.total);
    }
    if (WriteWholeFile(fileName, out)) return true;
    ShowMessage("Die Turnierstatistik " + fileName + " kann nicht geschrieben werden; die alte Datei bleibt erhalten.");
    return false;
}

void TPokerSimulator::RecordOutcome(int a) {
    state.current.buckets[OutcomeBucket(a, bigBlind())] += 1;
    state.current.total += 1;
}

void TPokerSimulator::NormalizeHistogram() {
    TSimHistogram& h = state.current;
    if (h.total == 0) return;
    for (std::int32_t& b : h.buckets) b = saturate(Round(double(b) * 1000.0 / double(h.total)));
}

int TPokerSimulator::HistogramVariant() {
    const TPokerRules& r = cg->gs.rules;
    if (r.SplitLimit) return 1;
    if (r.PotLimit) return 2;
    return 0;
}

void TPokerSimulator::StoreHistogram() { state.rows[HistogramVariant()] = state.current; }

void TPokerSimulator::StoreSeriesStatistics() {
    NormalizeHistogram();
    LoadHistograms(statisticsFile_);
    StoreHistogram();
    SaveHistograms(statisticsFile_);
    // the next series counts afresh instead of adding to per-mille values
    ClearHistogram();
}

std::int32_t TPokerSimulator::DrawOutcome() {
    const TSimHistogram& h = state.current;
    const std::int64_t bb = bigBlind();
    int i = 0;
    double r = Random();
    for (int k = 0; k < kHistogramBuckets; ++k) {
        if (h.buckets[k] / 1000.0 > r) {
            i = k;
            break;
        }
        r -= h.buckets[k] / 1000.0;
    }
    // buckets 20..40 are losses, 20 itself one below a big blind
    const bool loss = i >= kLossOffset;
    const int c = loss ? i - kLossOffset : i;
    std::int64_t x = 0;
    if (c >= 1 && c <= 10) {
        x = mulSat(c, RandomInt(2) + bb);
        if (x > 1) {
            x = mulSat(x, RandomInt(2) + bb);
            x += RandomInt(5);
        }
    } else if (c >= 11 && c <= 20) {
        x = RandomInt(5) + mulSat(5 * bb, c) + 10 * bb;
    }
    if (loss) x = -x;
    if (Random() > kKeepShare) x = 0;
    const int hand = cg->gs.HandsPlayed;
    if (hand >= kEarlyHandFirst && hand <= kEarlyHandLast && Random() > kEarlyKeepShare) x = 0;
    if (x > 4 * bb) x /= 2;
    if (Random() > kDampShare && x > bb) x /= 2;
    if (Random() > kDampShare && x >= bb) x /= 4;
    return saturate(x);
}

}  // namespace hlc
