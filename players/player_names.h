// The name tables of the simulated players: first names (1..30 female, 31..56 male)
// and surnames, filled once at start-up.
#pragma once

#include <cstdint>

#include "platform/checked_array.h"
#include "platform/fixed_string.h"

namespace hlc {

extern std::int32_t vornamenCount;
extern std::int32_t nachnamenCount;
extern TArray1<TShortString<10>, 56> vornamen;
extern TArray1<TShortString<10>, 21> nachnamen;
void FillNameTables();

}  // namespace hlc
