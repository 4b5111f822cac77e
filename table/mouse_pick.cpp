// Mouse picking: the selection render of the cards' pick pass, the nearest hit and its
// name decoded into the picks.
#include "table/mouse_pick.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/card_stacks.h"
#include "engine/chip_animation.h"
#include "engine/game_state.h"
#include "engine/services_shell.h"
#include "framework/hlc_application.h"
#include "platform/gl.h"
#include "table/card_draw.h"
#include "table/scene_frame.h"

namespace hlc {

// Finds what lies under a window point by rendering the scene in OpenGL selection mode. pickobject
// drives it: if pickallowed agrees, selectionrender fills selectbuffer with hit records,
// NearestPickName chooses one name and DecodePickName splits it into a card or a stack and index.
// The results stay in the globals, so a call made while picking is not allowed returns the earlier
// pickedcard unchanged.
std::int32_t pickedcard = 0;
std::int32_t drawpickStack = 0;
std::int32_t drawpickIndex = 0;
std::int32_t lastpick = 0;
std::int32_t drawpickStackBefore = 0;
std::int32_t drawpickIndexBefore = 0;
TArray<std::uint32_t, 0, kSelectEntries - 1> selectbuffer{};

namespace {

TArray<GLint, 0, 3> viewportrec{};

void sceneprojection() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const double aspect = glapp->aspect > 0 ? glapp->aspect : 4.0 / 3.0;
    // fovx is scaled by 3/4 for the vertical angle, so 60 gives 45; selectionrender must use the
    // same numbers or hits would not match the picture.
    gluPerspective(glapp->fovx / 4.0 * 3.0, aspect, 1, 50);
    glMatrixMode(GL_MODELVIEW);
}

// The selection render at the window point; the hit count.
int selectionrender(int x, int y) {
    glGetIntegerv(GL_VIEWPORT, &viewportrec[0]);
    for (int i = 0; i < kSelectEntries; ++i) selectbuffer[i] = 0;
    // OpenGL wants the buffer set before selection mode is entered.
    glSelectBuffer(kSelectEntries, &selectbuffer[0]);
    glRenderMode(GL_SELECT);

    // the pick render clears to black; the scene's grey comes back afterwards
    std::array<GLfloat, 4> clear{};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear.data());
    setgray(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Window y runs downwards and OpenGL's upwards: with a height of 600, y 100 becomes 500.
    const int yUp = glapp->fheight - y;
    viewportrec[1] = 0;
    // The pick matrix has to be multiplied in before the perspective, so that it narrows the
    // finished projection to one pixel.
    gluPickMatrix(x, yUp, 1, 1, &viewportrec[0]);
    const double aspect = glapp->aspect > 0 ? glapp->aspect : 4.0 / 3.0;
    gluPerspective(glapp->fovx / 4.0 * 3.0, aspect, 1, 50);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    glInitNames();
    // glLoadName is an error on an empty name stack, so one entry is pushed first.
    glPushName(0);
    paintframe(kEffectsPick, false);
    glLoadName(0);
    // Leaving selection mode returns the number of hit records, or -1 when the buffer overflowed.
    const int hits = glRenderMode(GL_RENDER);
    glClearColor(clear[0], clear[1], clear[2], clear[3]);
    return hits;
}

}  // namespace

// Names below 100 pick nothing. 150 gives card 50, while 100 and 2000 to 2200 stay as they are;
// 2205 gives deck index 5 and 2405 board index 5.
TPickDecode DecodePickName(std::uint32_t name) {
    TPickDecode d;
    const std::int64_t n = name;
    if (n < 100) return d;
    if (n == 100 || (n >= 2000 && n <= 2200)) {
        d.card = static_cast<std::int32_t>(n);
    } else if (n < 2000) {
        d.card = static_cast<std::int32_t>(n - 100);
    } else if (n < 2400) {
        d.drawStack = kDeckStack, d.drawIndex = static_cast<std::int32_t>(n - 2200);
    } else if (n < 2600) {
        d.drawStack = kBoardStack, d.drawIndex = static_cast<std::int32_t>(n - 2400);
    } else {
        d.drawStack = 13, d.drawIndex = static_cast<std::int32_t>(std::min<std::int64_t>(n - 2600, INT32_MAX));
    }
    return d;
}

std::uint32_t NearestPickName(int hits) {
    if (hits < 0) hits = 1;
    std::uint32_t best = 0, name = 0;
    bool found = false;
    int at = 0;
    for (int h = 0; h < hits; ++h) {
        // a record: name count, minimum depth, maximum depth, the names
        if (at + 3 > kSelectEntries) break;
        const std::uint32_t count = selectbuffer[at];
        const std::uint32_t zmin = selectbuffer[at + 1];
        // Tested before the conversion to int, so a huge count can neither overflow the sum nor
        // lead past the buffer.
        if (count > kSelectEntries - 3 || at + 3 + int(count) > kSelectEntries) break;
        if (count > 0 && (!found || zmin < best)) {
            best = zmin;
            name = selectbuffer[at + 2 + int(count)];  // the top of the name stack
            found = true;
        }
        at += 3 + int(count);
    }
    return name;
}

bool pickallowed() {
    const int s = cg->gs.akspi;
    const bool human = s >= 1 && s <= 8 && cg->StackCards[s].PlayerKind == 0;
    return human && aStatus == asEingabe && (cg->gs.bl.AllowPick != 0 || cardselallowed());
}

int pickobject(int x, int y) {
    pickmode = 1;
    const bool gl = glapp && glapp->window().hasGL();
    if (pickallowed()) {
        const int hits = gl ? selectionrender(x, y) : 0;
        drawpickStackBefore = drawpickStack;
        drawpickIndexBefore = drawpickIndex;
        drawpickStack = drawpickIndex = 0;
        if (hits == 0) {
            animhandler.HoverStack(0, false);
            lastpick = 0;
            // While the keyboard cursor is on the current input panel, a mouse over nothing must
            // not clear its card.
            const bool keyboard = glapp && glapp->kcon && diIPanel != 0 && glapp->kcDIndex == diIPanel;
            if (!keyboard) pickedcard = 0;
        } else {
            const std::uint32_t n = NearestPickName(hits);
            animhandler.HoverStack(static_cast<int>(std::min<std::uint32_t>(n, INT32_MAX)), false);
            const TPickDecode d = DecodePickName(n);
            drawpickStack = d.drawStack;
            drawpickIndex = d.drawIndex;
            if (glapp) {
                glapp->kcon = false;
                glapp->kcEIndex = 0;
            }
            pickedcard = d.card;
            lastpick = d.card;
        }
    }
    // Also undoes the pick matrix that selectionrender left in the projection.
    if (gl) sceneprojection();
    pickmode = 0;
    return pickedcard;
}

}  // namespace hlc
