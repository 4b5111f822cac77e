// make_pfp: the pre-flop strength table data/pfp.txt by seeded Monte Carlo showdowns.
//
//   make_pfp OUT_FILE                write the table
//   make_pfp --check FILE [--deals N] compare every entry the game reads with an
//                                     independent count (own seeds, N deals per class)
//
// Entry (r1, r2, suited, j) is round(255 x the pot share of the two cards against j + 1
// random hands and a random board, all to the showdown, a tie split evenly). Each deal
// draws six opponents; the first j + 1 of them serve the entry for j + 2 players. Every
// hand class has its own fixed seed, so the bytes do not depend on the thread count.
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "engine/hand_rank.h"

namespace {

using hlc::RankCards;
using hlc::RankCodeOf;
using hlc::TRankCode;

constexpr int kTableSize = 2028;
constexpr int kOpponents = 6;
constexpr int kPlayerCounts = 6;  // j = 0..5, 2..7 players
constexpr int kReadCounts = 5;    // the game never reads the 7-player byte
constexpr long kTableDeals = 1000000;
constexpr long kCheckDeals = 4000000;
constexpr double kCheckLimit = 0.5;  // percentage points
constexpr std::uint64_t kTableSeed = 0x5046505441424C45ull;
constexpr std::uint64_t kCheckSeed = 0x434845434B434F55ull;

// xoshiro256**, seeded through splitmix64.
class Rng {
public:
    explicit Rng(std::uint64_t seed) {
        for (auto& w : s_) {
            seed += 0x9E3779B97F4A7C15ull;
            std::uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            w = z ^ (z >> 31);
        }
    }
    std::uint64_t next() {
        const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
        const std::uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = rotl(s_[3], 45);
        return result;
    }
    // Uniform in 0 .. n - 1.
    int below(int n) { return int((next() >> 32) * std::uint64_t(n) >> 32); }

private:
    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    std::array<std::uint64_t, 4> s_;
};

// One hand class: two ranks 0..12 (high >= low) and whether the cards share a suit.
struct HandClass {
    int high, low;
    bool suited;
};

std::vector<HandClass> allClasses() {
    std::vector<HandClass> v;
    for (int a = 12; a >= 0; --a)
        for (int b = a; b >= 0; --b) {
            v.push_back({a, b, false});
            if (a != b) v.push_back({a, b, true});
        }
    return v;
}

// The pot shares of the class for 2..7 players over the given deals.
std::array<double, kPlayerCounts> countClass(const HandClass& c, long deals, std::uint64_t seed) {
    Rng rng(seed);
    const TRankCode own1 = RankCodeOf(c.high, 0), own2 = RankCodeOf(c.low, c.suited ? 0 : 1);
    std::array<TRankCode, 50> deck;
    int n = 0;
    for (int code = 0; code < 52; ++code)
        if (code != own1 && code != own2) deck[n++] = TRankCode(code);
    std::array<double, kPlayerCounts> share{};
    constexpr int kDrawn = 5 + 2 * kOpponents;
    for (long d = 0; d < deals; ++d) {
        for (int i = 0; i < kDrawn; ++i) std::swap(deck[i], deck[i + rng.below(50 - i)]);
        TRankCode hand[7];
        std::copy(deck.begin(), deck.begin() + 5, hand);
        hand[5] = own1;
        hand[6] = own2;
        const std::uint32_t own = RankCards(hand, 7);
        int tied = 0;
        for (int o = 0; o < kOpponents; ++o) {
            hand[5] = deck[5 + 2 * o];
            hand[6] = deck[6 + 2 * o];
            const std::uint32_t opp = RankCards(hand, 7);
            if (opp > own) break;  // beaten by this one: no share for this count and every larger one
            tied += opp == own;
            share[o] += 1.0 / (tied + 1);
        }
    }
    for (double& s : share) s /= double(deals);
    return share;
}

// The count of every class on all cores; each class keeps its own seed.
std::vector<std::array<double, kPlayerCounts>> countAll(const std::vector<HandClass>& classes, long deals,
                                                        std::uint64_t seed) {
    std::vector<std::array<double, kPlayerCounts>> result(classes.size());
    std::atomic<std::size_t> nextClass{0};
    auto work = [&] {
        for (std::size_t i; (i = nextClass++) < classes.size();)
            result[i] = countClass(classes[i], deals, seed ^ (0x9E3779B97F4A7C15ull * (i + 1)));
    };
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < cores; ++t) threads.emplace_back(work);
    for (auto& t : threads) t.join();
    return result;
}

int offset(int rank1, int rank2, int suited, int j) { return 156 * rank1 + 12 * rank2 + 6 * suited + j; }

// The suit entries a class fills: a pair has no suited entry and takes its off-suit value there.
struct SuitEntries {
    int first, last;
};
SuitEntries suitEntries(const HandClass& c) {
    if (c.high == c.low) return {0, 1};
    return c.suited ? SuitEntries{1, 1} : SuitEntries{0, 0};
}

std::vector<std::uint8_t> buildTable(const std::vector<HandClass>& classes,
                                     const std::vector<std::array<double, kPlayerCounts>>& shares) {
    std::vector<std::uint8_t> table(kTableSize, 0);
    for (std::size_t i = 0; i < classes.size(); ++i) {
        const HandClass& c = classes[i];
        for (int j = 0; j < kPlayerCounts; ++j) {
            const auto byte = std::uint8_t(std::lround(255.0 * shares[i][j]));
            const SuitEntries e = suitEntries(c);
            for (int s = e.first; s <= e.last; ++s) {  // both card orders
                table[offset(c.high, c.low, s, j)] = byte;
                table[offset(c.low, c.high, s, j)] = byte;
            }
        }
    }
    return table;
}

bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    const std::string temp = path + ".tmp";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (std::fclose(f) != 0 || !ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

bool readFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    bytes.assign(kTableSize + 1, 0);
    const std::size_t n = std::fread(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    bytes.resize(n);
    return n == std::size_t(kTableSize);
}

const char* rankName(int r) {
    static const char* const names[13] = {"2", "3", "4", "5", "6", "7", "8", "9", "T", "J", "Q", "K", "A"};
    return names[r];
}

int check(const std::string& path, long deals) {
    std::vector<std::uint8_t> table;
    if (!readFile(path, table)) {
        std::fprintf(stderr, "make_pfp: %s is not a table of %d bytes\n", path.c_str(), kTableSize);
        return 2;
    }
    const auto classes = allClasses();
    const auto start = std::chrono::steady_clock::now();
    const auto reference = countAll(classes, deals, kCheckSeed);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    double worst = 0;
    std::string where;
    for (std::size_t i = 0; i < classes.size(); ++i) {
        const HandClass& c = classes[i];
        const SuitEntries e = suitEntries(c);
        for (int j = 0; j < kReadCounts; ++j)
            for (int s = e.first; s <= e.last; ++s)
                for (int order = 0; order < 2; ++order) {
                    const int at = order ? offset(c.low, c.high, s, j) : offset(c.high, c.low, s, j);
                    const double deviation = std::fabs(table[at] / 2.55 - 100.0 * reference[i][j]);
                    if (deviation > worst) {
                        worst = deviation;
                        where = std::string(rankName(c.high)) + rankName(c.low) + (c.suited ? "s" : "o") + " with " +
                                std::to_string(j + 2) + " players";
                    }
                }
    }
    std::printf("make_pfp: largest deviation %.3f percentage points (%s); %ld deals per class in %.1f s\n", worst,
                where.c_str(), deals, seconds);
    return worst > kCheckLimit ? 1 : 0;
}

int make(const std::string& path) {
    const auto classes = allClasses();
    const auto start = std::chrono::steady_clock::now();
    const auto shares = countAll(classes, kTableDeals, kTableSeed);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!writeFile(path, buildTable(classes, shares))) {
        std::fprintf(stderr, "make_pfp: cannot write %s\n", path.c_str());
        return 1;
    }
    const double total = double(kTableDeals) * double(classes.size());
    std::printf("make_pfp: %zu classes x %ld deals in %.1f s (%.0f deals per second, %u threads)\n", classes.size(),
                kTableDeals, seconds, total / std::max(seconds, 1e-9), std::max(1u, std::thread::hardware_concurrency()));
    return 0;
}

int usage() {
    std::fprintf(stderr, "usage: make_pfp OUT_FILE | make_pfp --check FILE [--deals N]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && argv[1][0] != '-') return make(argv[1]);
    if ((argc == 3 || argc == 5) && std::strcmp(argv[1], "--check") == 0) {
        long deals = kCheckDeals;
        if (argc == 5) {
            char* end = nullptr;
            deals = std::strtol(argv[4], &end, 10);
            if (std::strcmp(argv[3], "--deals") != 0 || *end != '\0' || deals < 1) return usage();
        }
        return check(argv[2], deals);
    }
    return usage();
}
