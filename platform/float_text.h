// Numbers as the program writes them for the user.
#pragma once

#include <string>

namespace hlc {

// The general float format: up to 15 significant digits, no trailing zeros, with the
// system's decimal separator (the user's LC_NUMERIC; "." when it cannot be read).
std::string FloatToStr(double v);
// The separator FloatToStr uses.
char DecimalSeparator();

}  // namespace hlc
