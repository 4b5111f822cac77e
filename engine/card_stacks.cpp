// The two arrays of table stacks and the accessors every card routine shares.
#include "engine/card_stacks.h"

#include <cstring>

#include "engine/engine_host.h"
#include "engine/game_state.h"
#include "engine/services_shell.h"

namespace hlc {

// Holds the table's card stacks twice, as they are and as target layouts, and lets other routines
// reach both through one signed stack number. Pose and record lookups start from the stored stack,
// then let the meld layout hooks replace the result for the board. Whether cards lie open is
// decided by the drawing pass first and the game's hook second.
TArray1<TSpieler, kStackCount> spieler;
TArray1<TSpieler, kStackCount> spieler2;
int drawpass = 0;
TCardStackHooks cardStackHooks;

void clearCardStacks() {
    std::memset(static_cast<void*>(&spieler), 0, sizeof spieler);
    std::memset(static_cast<void*>(&spieler2), 0, sizeof spieler2);
}

TSpieler& stackref(int n) { return n < 0 ? spieler2[-n] : spieler[n]; }

void hlc_getplayerpos(int stack, int index, TPose& pose) {
    if (stack < -kStackCount || stack > kStackCount) {
        engineHost().exceptme("hlc_getplayerpos:illegal playerid");
        pose = TPose{};
        return;
    }
    const TSpieler& sp = stackref(stack);  // 0 fails the range check here
    pose = sp.slide.active ? sp.currentPose : sp.basePose;
    if ((stack == kBoardStack || stack == -kBoardStack) && cardStackHooks.meldLayoutOn &&
        cardStackHooks.meldLayoutOn() && cardStackHooks.meldPose)
        cardStackHooks.meldPose(index, pose);
}

void getcardrec(int stack, int index, int which, TKartenObjekt& rec) {
    // The card and pose in rec keep their old contents here; only these flight fields are reset.
    if (index <= 0) {
        rec.flight.flying = 0;
        rec.flight.style = 0;
        rec.flight.styleParam = 0;
        rec.flight.fromHand = 0;
        rec.flight.countPolicy = 0;
        return;
    }
    rec = stackref(stack).cards[index];
    if ((stack == kBoardStack || stack == -kBoardStack) && cardStackHooks.meldLayoutOn &&
        cardStackHooks.meldLayoutOn() && cardStackHooks.meldCard)
        cardStackHooks.meldCard(index, which, rec);
}

// The identity tag is left alone, since spielerfindk needs it to recognise the card after its pose
// has been cleared.
void clearcardpose(TCardPose& pose) {
    pose.x = pose.y = pose.z = 0;
    pose.ax = pose.ay = pose.az = 0;
    pose.bendAxis = 0;
    pose.bendSqueeze = 0;
    pose.bendAmount = 0;
    pose.spare = 0;
    for (int i = 0; i < 6; ++i) pose.reserved[i] = 0;
}

bool cardsfaceup(int stack) {
    // The shadow pass answers before any hook is asked, so every stack counts as face down there.
    if (drawpass == 2) return false;
    if (cg->GameKind == kGamePoker)
        return cardStackHooks.showHoleCards && cardStackHooks.showHoleCards(stack);
    if (cg->GameKind == kGameSkat) return cardStackHooks.skatShowHand && cardStackHooks.skatShowHand(stack);
    return false;
}

bool cardselallowed() { return cg->gs.bl.AllowCardInput != 0; }

bool IsPokerTableModel() { return envparam.tableModel >= 3 && envparam.tableModel <= 6; }

}  // namespace hlc
