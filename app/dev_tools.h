// The developer tools' texts and checks that need no window: the info text, the case-base
// panel's first line and the card consistency check.
#pragma once

#include <string>

namespace hlc {

// The info panel's "Info: " text: the self-play match count, the hand counter and the
// seated count with fast simulation, the human's aggression measure otherwise.
std::string DeveloperInfoText(bool fastSimulation, int matches, int hands, int seated, int aggression);

// The case-base panel's first line: the learn mode's name while learning, then "playing".
std::string ClusterModeLine(bool learning, int mode, bool playing);

// The card consistency check over the table's stacks: the seats 1..seats and the deck, the
// board, stack 13 and stack 15. Every card of the deck whose count is not 1 is named with
// its count; total is the number of cards found.
struct TCardConsistency {
    std::string report;
    int total = 0;
};
TCardConsistency CheckCardConsistency(int seats);
// The message the "Konsistenz" button shows.
std::string ConsistencyMessage(const TCardConsistency& c);

}  // namespace hlc
