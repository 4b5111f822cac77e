// Stand-ins for routines of later engine units (see flow_stubs.h).
#include "engine/flow_stubs.h"
#include "engine/pots.h"

namespace hlc {

void PokerStep() {}

// declared in pots.h
void PotResultText(std::string& text, bool) { text.clear(); }

}  // namespace hlc
