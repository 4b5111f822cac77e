// The self-play counter and its rank weights.
#include "players/poker_counter.h"

#include <algorithm>
#include <memory>

#include "engine/engine_host.h"
#include "engine/seat_queries.h"
#include "engine/services_shell.h"
#include "framework/hlc_application.h"

namespace hlc {

// Keeps the score of a self-play series and the card weights by street and value code. The counts
// and weights are set by Reset, so CreatePokerCounter calls it before installing the object as the
// engine's service. A function-local unique_ptr owns the object; pokc only borrows it.
TPokerCounter* pokc = nullptr;

namespace {

constexpr int kProfilingSlots = 10;

// By rank 2, 3, .. king, ace and street: how much an opponent's card of that rank is
// assumed to be held.
constexpr float kRankWeights[3][13] = {
    {0.62f, 0.72f, 0.77f, 0.82f, 0.87f, 0.92f, 1.03f, 1.08f, 1.13f, 1.18f, 1.23f, 1.28f, 1.38f},
    {0.58f, 0.66f, 0.73f, 0.76f, 0.89f, 0.93f, 0.99f, 1.08f, 1.16f, 1.23f, 1.26f, 1.32f, 1.41f},
    {0.50f, 0.61f, 0.72f, 0.77f, 0.85f, 0.89f, 0.99f, 1.11f, 1.21f, 1.25f, 1.29f, 1.36f, 1.49f},
};
// The rank (0 = two .. 12 = ace) of each value code 1..13.
constexpr int kRankOfValue[14] = {0, 5, 6, 7, 9, 10, 11, 8, 12, 0, 1, 2, 3, 4};

int playerCount() { return std::clamp(anzspieler, 0, 8); }

std::unique_ptr<TPokerCounter>& counterObject() {
    static std::unique_ptr<TPokerCounter> p;
    return p;
}

}  // namespace

void TPokerCounter::Reset() {
    target = kSeriesTarget;
    rounds = 0;
    matches = 0;
    for (int s = 1; s <= playerCount(); ++s) points[s] = 0;
    // Both calls count up from the zeros set above, so a new series starts at match 1 and round 1,
    // not 0.
    NextMatch();
    NextRound();
    if (glapp) glapp->timeini(kProfilingSlots);
    // The table is sorted by rank but read by value code. Code 8 has rank 12, the ace, so
    // weights[2][8] becomes 1.38; code 9 has rank 0, the two, so weights[4][9] becomes 0.50.
    for (int street = 2; street <= 4; ++street)
        for (int v = 1; v <= 13; ++v) weights[street][v] = kRankWeights[street - 2][kRankOfValue[v]];
}

void TPokerCounter::NextMatch() {
    seatCount = anzspieler;
    ++matches;
}

std::string TPokerCounter::MatchResultText() const {
    std::string text = std::to_string(matches) + " Matches, " + std::to_string(rounds) + " Runden";
    for (int s = 1; s <= playerCount(); ++s)
        text += "\n\rSpieler " + std::to_string(s) + ": " + std::to_string(points[s]) + " Punkte";
    return text;
}

void TPokerCounter::ShowMatchResult() { engineHost().msgboxAt(MatchResultText(), "Spielergebnis", 0, "!Weiter", 0, false); }

void TPokerCounter::CountRound(int round) {
    if (round > 1 && IsTournament()) pokersimulator().SimulateTables(false);
}

void CreatePokerCounter() {
    auto& p = counterObject();
    if (p) return;
    p = std::make_unique<TPokerCounter>();
    pokc = p.get();
    pokc->Reset();
    Service<PokerCounterService>::install(pokc);
}

void FreePokerCounter() {
    auto& p = counterObject();
    if (!p) return;
    // Withdraw the service only if it is still this object, and before the object is destroyed.
    if (&pokercounter() == p.get()) Service<PokerCounterService>::install(nullptr);
    pokc = nullptr;
    p.reset();
}

}  // namespace hlc
