// The rule string that carries the set-up dialog's choices and the slot table from the
// host to everybody, its decoded form, and the network table's set-up at the game start.
//
// Rule string: 31 digits, then the session title (up to 32 characters).
//   1..7              the lines of the choosers: time limit, start chips, blinds, blind
//                     raise, limit, player count (1 = 2 players), currency
//   8 + 3(s - 1)      slot s (1..8): 1 computer, 2 client, 3 host, 4 free, 5 closed, 6 lost
//   9 + 3(s - 1)      slot s: the line of its strength chooser (1..3)
//   10 + 3(s - 1)     slot s: 1 when it is the designated next host, else 0
#pragma once

#include <cstdint>
#include <string>

namespace hlc {

class TNetz;

inline constexpr int kRuleDigits = 31;

// The rule string decoded, as the game lists show it.
struct tPokerRegelStruktur {
    std::int32_t timeLimit = 0;
    std::int32_t startChips = 0;
    std::int32_t blinds = 0;
    std::int32_t blindRaise = 0;
    std::int32_t limit = 0;       // 1 Split Limit, 2 Pot Limit, else No Limit
    std::int32_t maxPlayers = 0;  // the table holds maxPlayers + 1 players
    std::int32_t currency = 0;
    std::int32_t computers = 0;
    std::int32_t humans = 0;      // clients and the host
    std::int32_t free = 0;
    std::string host;             // filled by whoever knows the host's name
    std::string title;
};

// Empty for a well-formed rule string, else what is wrong with it.
std::string RuleStringFault(const std::string& text);

// From the set-up dialog's choosers and the transport's slot table.
std::string MakeRuleString(const TNetz& n);

// False (rules unchanged) for a malformed string.
bool ParseRuleString(const std::string& text, tPokerRegelStruktur& rules);

// A received rule string into the set-up dialog and the slot table; a malformed one, or one
// that closes the receiver's own slot, is logged and changes nothing (false).
bool ApplyRuleString(TNetz& n, const std::string& text, int senderSlot);

// The game state of a network game at its start, from the set-up dialog and the slots.
void SetupNetTable(TNetz& n);

}  // namespace hlc
