// The card pass over all stacks (the table's cards are not drawn yet).
#include "table/card_pass.h"

namespace hlc {

void paintcards() {}

}  // namespace hlc
