// The tournament simulator's data as one flat record: the outcome histograms, the 21
// tables and the tournament's size. A saved game copies it byte for byte.
//
//   offset   size    field
//   0        168     current histogram (41 int32 buckets, the int32 total)
//   168      2,688   stored rows 0..15, the same form (the image of data/sim.txt)
//   2,856    46,032  tables 0..20 of 2,192 bytes
//   48,888   4       last table index (0 = only the real table)
//   48,892   4       players per table
//
// A table: players 1..8 of 272 bytes, count, active, in use, simulated, total cash.
// A player: money, name (length byte + 255), a value set to 100, voice, active.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/checked_array.h"
#include "platform/fixed_string.h"

namespace hlc {

constexpr int kHistogramBuckets = 41;
constexpr int kHistogramRows = 16;
constexpr int kSimTables = 21;
constexpr int kSimSlots = 8;

#pragma pack(push, 1)

struct alignas(4) TSimHistogram {
    TArray<std::int32_t, 0, kHistogramBuckets - 1> buckets;
    std::int32_t total;  // results recorded (kept as it was by the normalising)
};

struct alignas(4) TSimPlayer {
    std::int32_t money;
    TShortString<255> name;
    std::int32_t hundred;  // set to 100 at set-up; nothing reads it
    std::int32_t voice;    // 1..3 female, 4..6 male
    std::uint8_t active;   // still in the tournament
    std::uint8_t pad[3];
};

struct alignas(4) TSimTable {
    TArray1<TSimPlayer, kSimSlots> players;
    std::int32_t count;      // slots in use
    std::int32_t active;     // active players
    std::uint8_t inUse;      // the table still exists
    std::uint8_t simulated;  // simulated since the last forced step
    std::uint8_t pad[2];
    std::int32_t totalCash;  // the money the table is accountable for
};

struct alignas(4) TSimulatorState {
    TSimHistogram current;
    TArray<TSimHistogram, 0, kHistogramRows - 1> rows;
    TArray<TSimTable, 0, kSimTables - 1> tables;
    std::int32_t lastTable;
    std::int32_t playersPerTable;
};

#pragma pack(pop)

static_assert(sizeof(TSimHistogram) == 168);
static_assert(offsetof(TSimHistogram, total) == 164);
static_assert(sizeof(TSimPlayer) == 272);
static_assert(offsetof(TSimPlayer, name) == 4);
static_assert(offsetof(TSimPlayer, hundred) == 260);
static_assert(offsetof(TSimPlayer, voice) == 264);
static_assert(offsetof(TSimPlayer, active) == 268);
static_assert(sizeof(TSimTable) == 2192);
static_assert(offsetof(TSimTable, count) == 2176);
static_assert(offsetof(TSimTable, active) == 2180);
static_assert(offsetof(TSimTable, inUse) == 2184);
static_assert(offsetof(TSimTable, simulated) == 2185);
static_assert(offsetof(TSimTable, totalCash) == 2188);
static_assert(offsetof(TSimulatorState, rows) == 168);
static_assert(offsetof(TSimulatorState, tables) == 2856);
static_assert(offsetof(TSimulatorState, lastTable) == 48888);
static_assert(offsetof(TSimulatorState, playersPerTable) == 48892);
static_assert(sizeof(TSimulatorState) == 48896);
// the int32 fields lie on their natural places, wherever a record is held
static_assert(alignof(TSimulatorState) == 4 && alignof(TSimPlayer) == 4);

inline constexpr std::size_t kSimulatorStateBytes = sizeof(TSimulatorState);
inline constexpr std::size_t kHistogramFileBytes = kHistogramRows * sizeof(TSimHistogram);
static_assert(kHistogramFileBytes == 2688);

}  // namespace hlc
