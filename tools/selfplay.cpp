// Headless self-play: selfplay --hands N --seats S --limit split|pot|no --seed K [--flights]
// plays N hands through the real engine and exits 1 on any consistency message or chip
// change. With --flights every card move flies through the table's move queue, at 60
// frames per second of simulated time, and the 52 cards are checked whenever none moves.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/selfplay_table.h"
#include "players/poker_counter.h"
#include "table/card_flight.h"
#include "table/table_service.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: selfplay [--hands N] [--seats 2..8] [--limit split|pot|no] [--seed K] [--flights]\n");
    return 2;
}

bool number(const char* text, long long lo, long long hi, long long& out) {
    char* end = nullptr;
    const long long v = std::strtoll(text, &end, 10);
    if (end == text || *end != '\0' || v < lo || v > hi) return false;
    out = v;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    long long hands = 1000, seats = 8, seed = 1;
    hlc::TLimitKind limit = hlc::TLimitKind::No;
    bool flights = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--flights") {
            flights = true;
            continue;
        }
        if (i + 1 >= argc) return usage();
        const char* value = argv[++i];
        if (arg == "--hands") {
            if (!number(value, 0, 100000000, hands)) return usage();
        } else if (arg == "--seats") {
            if (!number(value, 2, 8, seats)) return usage();
        } else if (arg == "--seed") {
            if (!number(value, 0, (1LL << 62), seed)) return usage();
        } else if (arg == "--limit") {
            const std::string_view v = value;
            if (v == "split")
                limit = hlc::TLimitKind::Split;
            else if (v == "pot")
                limit = hlc::TLimitKind::Pot;
            else if (v == "no")
                limit = hlc::TLimitKind::No;
            else
                return usage();
        } else {
            return usage();
        }
    }
    hlc::TSelfPlayConfig config;
    config.seats = int(seats);
    config.limit = limit;
    config.seed = static_cast<std::uint64_t>(seed);
    hlc::TTableService cardTable;
    if (flights) {
        constexpr int kFps = 60;
        config.table = &cardTable;
        config.frameMs = 1000 / kFps;
        config.moveSpeed = 22;
        hlc::setheadlessfps(kFps);
    }
    hlc::TSelfPlayTable table(config);
    // the self-play counter chains the games of a series, as in the program
    hlc::CreatePokerCounter();
    for (long long h = 0; h < hands; ++h)
        if (!table.playHand()) break;
    const hlc::TSelfPlayStats& st = table.stats();
    std::printf("%s\n", hlc::SelfPlaySummary(st).c_str());
    if (flights) std::printf("flights: card checks=%ld\n", st.cardChecks);
    const bool ok = st.messages == 0 && st.totalConstant && st.hands == hands;
    if (!ok && !st.firstProblem.empty()) std::fprintf(stderr, "first problem: %s\n", st.firstProblem.c_str());
    hlc::FreePokerCounter();
    return ok ? 0 : 1;
}
