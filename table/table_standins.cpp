// The offline table the per-frame driver calls until the real table routines land.
#include "table/table_standins.h"

#include "engine/chip_animation.h"
#include "engine/game_state.h"
#include "engine/services_shell.h"
#include "engine/services_table.h"
#include "framework/hlc_application.h"
#include "platform/gl.h"

namespace hlc {

std::int32_t pickedcard = 0;
std::int32_t drawpickStack = 0;
std::int32_t drawpickIndex = 0;

namespace {
// The stand-in picture: the whole window in the baize colour.
void clearToBaize() {
    if (!glapp || !glapp->window().hasGL()) return;
    glClearColor(kBaizeRed, kBaizeGreen, kBaizeBlue, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}
}  // namespace

void initflycards() {}

void paintflycards() { clearToBaize(); }

// No pick pass is drawn, so every pick comes back without a hit.
int pickobject(int x, int y) {
    (void)x, (void)y;
    drawpickStack = 0;
    drawpickIndex = 0;
    animhandler.HoverStack(0, false);
    const bool keyboard = glapp && glapp->kcon && diIPanel != 0 && glapp->kcDIndex == diIPanel;
    if (!keyboard) pickedcard = 0;
    return pickedcard;
}

bool cardselallowed(int index) {
    (void)index;
    return false;
}

}  // namespace hlc
