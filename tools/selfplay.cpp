// Headless self-play: selfplay --hands N --seats S --limit split|pot|no --seed K [--flights]
// plays N hands through the real engine and exits 1 on any consistency message or chip
// change. With --flights every card move flies through the table's move queue, at 60
// frames per second of simulated time, and the 52 cards are checked whenever none moves.
// With --ai the computer players play every seat (--level 1..3 for seats 2..8, seat 1
// always 3), on data/pfp.txt and data/brain.txt of --folder (default the build's program
// folder), which they only read.
// With --sim FILE the hands are a fast self-play series whose outcome histogram is stored
// into FILE as the row of the limit when it ends (the file taken up as it is).
// With --tournament 1..4 they play a tournament of 30, 48, 80 or 160 players on the
// simulator's other tables (data/sim.txt of the folder, read only) until the real table's
// game is over, at most N hands; it exits 1 when the number of players left rises or a
// seat's rank lies outside 1..that number.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/selfplay_table.h"
#include "platform/files.h"
#include "platform/process.h"
#include "players/case_base.h"
#include "engine/game_state.h"
#include "engine/seat_queries.h"
#include "engine/services_shell.h"
#include "players/computer_player.h"
#include "players/poker_counter.h"
#include "players/poker_simulator.h"
#include "players/preflop_table.h"
#include "table/card_flight.h"
#include "table/table_service.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: selfplay [--hands N] [--seats 2..8] [--limit split|pot|no] [--seed K] [--flights]\n"
                 "                [--ai [--level 1..3] [--folder PROGRAM_FOLDER] [--sim FILE | --tournament 1..4]]\n");
    return 2;
}

bool number(const char* text, long long lo, long long hi, long long& out) {
    char* end = nullptr;
    const long long v = std::strtoll(text, &end, 10);
    if (end == text || *end != '\0' || v < lo || v > hi) return false;
    out = v;
    return true;
}

// The build's program folder: build/game beside build/tools.
std::string buildProgramFolder() {
    std::string exe = hlc::ExecutablePath();
    for (int up = 0; up < 2; ++up) {
        const std::size_t slash = exe.find_last_of('/');
        exe = slash == std::string::npos ? std::string(".") : exe.substr(0, slash);
    }
    return exe + "/game";
}

// The players left, as the standings caption says: "<n> von <field> im Turnier".
int playersLeft() { return std::atoi(hlc::poksim->StandingsText().c_str()); }

// Plays until the tournament's real game is over; false at the first broken standing.
bool playTournament(hlc::TSelfPlayTable& table, long long hands, std::string& problem) {
    int left = 0;
    for (long long h = 1; h <= hands; ++h) {
        if (!table.playHand()) return false;
        if (table.nextGameStarted()) {
            std::printf("tournament: over after %lld hands, %d players left\n", h, left);
            return true;
        }
        const int n = playersLeft();
        if (h > 1 && n > left) {
            problem = "players left rose from " + std::to_string(left) + " to " + std::to_string(n) + " in hand " +
                      std::to_string(h);
            return false;
        }
        left = n;
        for (int s = 1; s <= hlc::anzspieler; ++s) {
            if (!hlc::SeatOccupied(s)) continue;
            const int rank = hlc::poksim->PlayerRank(s);
            if (rank < 1 || rank > n) {
                problem = "seat " + std::to_string(s) + " ranks " + std::to_string(rank) + " of " + std::to_string(n) +
                          " in hand " + std::to_string(h);
                return false;
            }
        }
    }
    problem = "the tournament is not over after " + std::to_string(hands) + " hands";
    return false;
}

// A fast self-play series: the counter's target is reached with the last hand, whose end
// stores the outcome histogram.
bool playSeries(hlc::TSelfPlayTable& table, long long hands, const std::string& file, std::string& problem) {
    for (long long h = 1; h <= hands; ++h) {
        if (h == hands) hlc::pokc->target = hlc::pokc->matches;
        if (!table.playHand()) return false;
    }
    const auto bytes = hlc::ReadWholeFile(file);
    if (!bytes || bytes->size() != hlc::kHistogramFileBytes) {
        problem = file + " was not written";
        return false;
    }
    const int row = hlc::TPokerSimulator::HistogramVariant();
    std::printf("sim: row %d of %s from %d results\n", row, file.c_str(), int(hlc::poksim->state.rows[row].total));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    long long hands = 1000, seats = 8, seed = 1;
    hlc::TLimitKind limit = hlc::TLimitKind::No;
    long long level = 0, tournament = 0;
    bool flights = false, ai = false;
    std::string folder, simFile;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--flights") {
            flights = true;
            continue;
        }
        if (arg == "--ai") {
            ai = true;
            continue;
        }
        if (i + 1 >= argc) return usage();
        const char* value = argv[++i];
        if (arg == "--hands") {
            if (!number(value, 0, 100000000, hands)) return usage();
        } else if (arg == "--seats") {
            if (!number(value, 2, 8, seats)) return usage();
        } else if (arg == "--level") {
            if (!number(value, 1, 3, level)) return usage();
        } else if (arg == "--folder") {
            folder = value;
        } else if (arg == "--sim") {
            simFile = value;
        } else if (arg == "--tournament") {
            if (!number(value, 1, 4, tournament)) return usage();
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
    if ((level != 0 || !folder.empty() || !simFile.empty() || tournament != 0) && !ai) return usage();
    if (!simFile.empty() && tournament != 0) return usage();
    config.tournament = int(tournament);
    config.fastSimulation = !simFile.empty();
    hlc::TComputerPlayer players;
    if (ai) {
        if (folder.empty()) folder = buildProgramFolder();
        const std::string pfp = hlc::ProgramPath(folder, "data/pfp.txt");
        const std::string brain = hlc::ProgramPath(folder, "data/brain.txt");
        for (const std::string& f : {pfp, brain})
            if (!hlc::FileExists(f)) {
                std::fprintf(stderr, "selfplay: %s is missing\n", f.c_str());
                return 2;
            }
        if (!hlc::LoadPreflopTable(folder)) {
            std::fprintf(stderr, "selfplay: %s cannot be read\n", pfp.c_str());
            return 2;
        }
        hlc::CreateClusterer(brain, true);
        // the players only read the case base: learning stays off and the file as it is
        hlc::clustererObject()->KeepFile();
        config.players = &players;
        config.level = int(level);
    }
    hlc::TSelfPlayTable table(config);
    // the self-play counter chains the games of a series, as in the program
    hlc::CreatePokerCounter();
    if (ai) hlc::CreatePokerSimulator(simFile.empty() ? hlc::ProgramPath(folder, "data/sim.txt") : simFile);
    const auto start = std::chrono::steady_clock::now();
    std::string problem;
    bool played = true;
    if (tournament != 0) {
        played = playTournament(table, hands, problem);
    } else if (!simFile.empty()) {
        played = playSeries(table, hands, simFile, problem);
    } else {
        for (long long h = 0; h < hands; ++h)
            if (!table.playHand()) break;
        played = table.stats().hands == hands;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const hlc::TSelfPlayStats& st = table.stats();
    std::printf("%s", hlc::SelfPlaySummary(st).c_str());
    if (ai) {
        std::printf(" hands/s=%.1f points=", seconds > 0 ? double(st.hands) / seconds : 0.0);
        for (int s = 1; s <= hlc::anzspieler; ++s) std::printf("%s%d", s > 1 ? "," : "", int(hlc::pokc->points[s]));
    }
    std::printf("\n");
    if (flights) std::printf("flights: card checks=%ld\n", st.cardChecks);
    const bool ok = st.messages == 0 && st.totalConstant && played;
    if (!ok && !st.firstProblem.empty()) std::fprintf(stderr, "first problem: %s\n", st.firstProblem.c_str());
    if (!problem.empty()) std::fprintf(stderr, "selfplay: %s\n", problem.c_str());
    hlc::FreePokerSimulator();
    hlc::FreePokerCounter();
    hlc::FreeClusterer();
    return ok ? 0 : 1;
}
