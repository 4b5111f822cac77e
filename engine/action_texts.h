// The words of the poker table: action captions and texts, the announced and spoken
// action of a seat, money texts in the table's currency, the raise-amount buttons.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace hlc {

// Elements of the in-game dialog: the raise-amount buttons, in the order created
// (30 and 32 raise the amount, 31 and 33 lower it).
constexpr int kElBetUpSmall = 30;
constexpr int kElBetDownSmall = 31;
constexpr int kElBetUpBig = 32;
constexpr int kElBetDownBig = 33;

// Codes 0..4 the button captions, 5..10 the past-tense texts under a seat; others "".
std::string ActionText(int code);

// Stores the key as the seat's action word and, at the highest speech option, speaks it
// for the seat whose turn it is.
void SayAction(int seat, std::string_view key);

// One chip unit is 10 dollars, 10 euros or 2 euro cents.
std::string MoneyText(std::int64_t amount, bool plus);

// The table's currency is euro cents (coins).
bool IsCentMode();

// Shows, hides, enables and disables the raise-amount buttons for seat akspi.
void UpdateBetButtons();

}  // namespace hlc
