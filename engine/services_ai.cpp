// Globals of the computer-player module that the game state writes.
#include "engine/services_ai.h"

namespace hlc {

TSituationCase CurrentCase{};
TSituationCase PendingCaseCopy{};
std::string kilog;

}  // namespace hlc
