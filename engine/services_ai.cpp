// Globals of the computer-player module that the game state writes.
#include "engine/services_ai.h"

namespace hlc {

TSituationCase CurrentCase{};
TSituationCase PendingCaseCopy{};
std::string kilog;

void FillPokerDeck(THand& hand) {
    // per suit the ranks 2 .. ace, the order the win-probability count takes its cards in
    static constexpr std::int8_t kRanksUp[13] = {kTwo,  kThree, kFour, kFive, kSix,  kSeven, kEight,
                                                 kNine, kTen,   kJack, kQueen, kKing, kAce};
    handclear(hand);
    for (int suit = 1; suit <= 4; ++suit)
        for (std::int8_t value : kRanksUp) handaddk(hand, makecard(value, suit));
}

}  // namespace hlc
