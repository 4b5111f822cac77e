// Globals of the computer-player module that the game state writes.
#include "engine/services_ai.h"

namespace hlc {

TSituationCase CurrentCase{};
TSituationCase PendingCaseCopy{};
std::string kilog;

void FillPokerDeck(THand& hand) {
    handclear(hand);
    for (int suit = 1; suit <= 4; ++suit)
        for (int value = kSeven; value <= kSix; ++value) handaddk(hand, makecard(value, suit));
}

}  // namespace hlc
