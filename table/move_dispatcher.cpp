// The move dispatcher: one group request of the game state becomes staggered card moves
// and the last-move marker.
#include <algorithm>
#include <string>

#include "engine/engine_host.h"
#include "engine/game_state.h"
#include "engine/services_shell.h"
#include "table/meld_container.h"
#include "table/move_queue.h"
#include "table/table_layout.h"
#include "table/table_service.h"

namespace hlc {

namespace {

// Turns one move request into queued card moves and then notes which card left last. amove chooses
// by type: type 0 looks at the kinds of the source and target stacks, the other handled types have
// fixed paths, and melds go through meldMove. Moves are queued with movecard, directly or by way
// of playcard and dealsorted, and mark records the removal afterwards. A negative stack number
// means the target layout of that stack, where cards that merely shift get their new places.
bool isSeat(int s) { return s >= 1 && s <= 10; }
bool isPile(int s) { return s == kBoardStack || s == 13 || s == 16; }
bool isDeck(int s) { return s == kDeckStack || s == 15; }

void mark(int stack, int index) {
    TGameStateData& g = gs();
    // movecardmark writes the two removal fields as well, but this flag is set only here.
    g.CardMovePending = 3;
    g.RemovalStack = std::int16_t(stack);
    g.RemovalIndex = std::int16_t(index);
}

// Delay between the cards of one request by the animation speed.
float cardDelay() {
    const int speed = envparam.animSpeed;
    // At speed 3 the cards of a board deal start at 0, 0.15, 0.3 and so on.
    return speed <= 2 ? 0.25f : speed == 3 ? 0.15f : 0.1f;
}

// The hand positions of the selected cards, in selection order (0 for a card not found).
int selectedPosition(int stack, int j) {
    const TKarte& want = gs().bl.selhand.cards[j];
    const TSpieler& sp = stackref(stack);
    for (int i = 1; i <= sp.count; ++i)
        if (sp.cards[i].card.sameCard(want)) return i;
    // Hand places start at 1, so 0 is free to mean not found.
    return 0;
}

// The hand closes up after the selected cards left: kind-1 moves into its target layout.
void closeHand(int stack, const bool* leaving) {
    // Works in two passes, because setplayerpos needs the final number of cards before the moves
    // start. With 2 and 4 leaving a hand of five, cards 1, 3 and 5 go to places 1, 2 and 3. Both
    // passes must skip the same cards, or faces and moves would no longer match.
    TSpieler& hand = stackref(stack);
    TSpieler& layout = stackref(-stack);
    int place = 0;
    for (int i = 1; i <= hand.count; ++i)
        if (!leaving[i]) layout.cards[++place].card = hand.cards[i].card;
    layout.count = place;
    setplayerpos(layout, 0, float(place));
    place = 0;
    for (int i = 1; i <= hand.count; ++i)
        if (!leaving[i]) movecard(stack, i, -stack, ++place, 0, 2, kMoveRearrange, 0, 0, 0);
}

// Types 4 and 5: the selected hand cards go onto the board as a new meld or onto meld m.
void meldMove(int fromStack, int toStack, int targetIndex, int meld, bool layOff) {
    TStapel& sel = gs().bl.selhand;
    if (layOff && sel.count == 0) {
        ShowMessage("FEHLER at amtAnlegen(" + std::to_string(fromStack) + "->" + std::to_string(toStack) + "." +
                    std::to_string(toStack) + "): cg.gs.bl.selhand.anz=0");
        return;
    }
    // Without a container nothing is moved and the marker keeps its old value.
    if (!k12) return;
    bool leaving[kStackCap + 1] = {};
    int last = 0;
    TSpieler& board = spieler[kBoardStack];
    // A new meld gets its number from the container; a lay-off keeps the number it was given.
    const int m = layOff ? meld : k12->NewMeld(fromStack, sel.count);
    TStapel added{};
    for (int j = 1; j <= sel.count; ++j) {
        const int pos = selectedPosition(fromStack, j);
        if (pos == 0) continue;
        // board.count does not change while the moves are queued, so j spreads the cards: with 10
        // on the board the second selected card gets slot 12.
        const int slot = board.count + j;
        TCardPose& rec = board.cards[slot].pose;
        rec.reserved2[0] = m;
        rec.reserved2[1] = j;
        // The third field is the board slot, which serves as the card's identity inside a meld.
        // For a lay-off the meld is not written here; StartLayOff receives the added cards
        // instead.
        if (!layOff) k12->melds[m].cards[j] = TKarte{sel.cards[j].value, sel.cards[j].suit, std::uint16_t(slot)};
        stackaddk(added, TKarte{sel.cards[j].value, sel.cards[j].suit, std::uint16_t(slot)});
        // Each card starts 0.15 after the one before, the third at 0.3; the -1 ends up in the
        // flight's countPolicy.
        movecard(fromStack, pos, kBoardStack, slot, 1, 2, kMovePlay, 0.15f * float(j - 1), -1, 0);
        leaving[pos] = true;
        last = pos;
    }
    if (layOff) {
        // last is still 0 only if none of the selected cards was found in the hand, so no move has
        // been queued yet.
        if (last == 0) {
            ShowMessage("ACHTUNG! Speicherfehler at amove.amtAnlegen(" + std::to_string(fromStack) + "." +
                        std::to_string(last) + "->" + std::to_string(toStack) + "." + std::to_string(targetIndex) +
                        "): movei not set!");
            return;
        }
        k12->StartLayOff(m, sel, added, fromStack, last, k12->melds[m].count + 1, 0);
    }
    // Must follow the loop, since leaving has to be complete; otherwise a card on its way to the
    // board would be queued a second time.
    closeHand(fromStack, leaving);
    mark(fromStack, last);
}

}  // namespace

void TTableService::amove(int fromStack, int fromIndex, int toStack, int targetIndex, int n, std::uint8_t type) {
    switch (type) {
        // Goes on to the chain of stack pairs below the switch; the other types return from inside
        // it.
        case 0: break;
        case 1: return;
        case 2:
            // The -1 stands for the board and the 0 for its next free place.
            playcard(fromStack, fromIndex, -1, 0);
            mark(fromStack, fromIndex + n - 1);
            return;
        case 3:
            if (n == 1) {
                TSpieler& target = stackref(toStack);
                const int place = spielerinspos(target, stackref(fromStack).cards[fromIndex].card);
                // Cards from the insert place upwards move up by one: with five cards and place 3,
                // card 5 goes to 6, 4 to 5 and 3 to 4.
                for (int i = target.count; i >= place; --i) {
                    TKartenObjekt& dest = stackref(-toStack).cards[i + 1];
                    dest.card = target.cards[i].card;
                    dest.pose.z = -97;
                    movecard(toStack, i, -toStack, i + 1, 0, 2, kMoveRearrange, 0, 0, 0);
                }
                playcard(fromStack, fromIndex, -1, place);
                mark(fromStack, fromIndex);
            } else {
                // max keeps the start at 1 when the stack holds fewer than three cards.
                spielersort(stackref(fromStack), std::max(1, stackref(fromStack).count - 2), 3, false);
                for (int j = 0; j < n; ++j)
                    movecard(fromStack, fromIndex - j, fromStack, targetIndex - j, 0, 2, kMoveRearrange, 0, 0, 0);
                mark(fromStack, fromIndex + n - 1);
            }
            return;
        // The 0 is not used as a meld number, because meldMove asks the container for a new one;
        // type 5 passes targetIndex as the meld.
        case 4: meldMove(fromStack, toStack, targetIndex, 0, false); return;
        case 5: meldMove(fromStack, toStack, targetIndex, targetIndex, true); return;
        case 6:
            if (fromStack == 13 && toStack >= 1 && toStack <= 9) {
                dealsorted(toStack, n, 0, 0, 13, 0);
                // Cards leave from the top down, so with fromIndex 20 and four cards the last one
                // taken is 17.
                mark(13, fromIndex - n + 1);
            }
            return;
        case 7:
            // The source index falls while the target index rises, which turns the order round:
            // from 10 onto 1, card 10 lands at 1 and card 9 at 2.
            for (int j = 0; j < n; ++j)
                movecard(fromStack, fromIndex - j, toStack, targetIndex + j, 1, 3, kMovePile16, 0.1f * float(j), 0, 0);
            mark(fromStack, 1);
            return;
        case 8:
            dealsorted(toStack, n, 0, 0, 13, 0);
            mark(13, 1);
            return;
        default: return;
    }

    // type 0
    if (isDeck(fromStack) && toStack == kBoardStack) {
        // the board deal; the cards always come from the deck
        const float d = cardDelay();
        // Passing n as the count parameter gives all these cards the fixed board style instead of
        // a random one.
        for (int j = 0; j < n; ++j)
            movecardmark(kDeckStack, fromIndex - j, kBoardStack, targetIndex + j, 0, 3, kMoveBoard, float(j) * d, n);
        mark(kDeckStack, fromIndex - n + 1);
    } else if (fromStack == 13 && isSeat(toStack)) {
        // This pair must be tested before the general pile-to-seat case, which would also accept
        // stack 13.
        for (int j = 0; j < n; ++j)
            movecard(13, fromIndex + j, toStack, targetIndex + j, 1, 2, kMovePile14, 0, 0, 0);
        mark(13, fromIndex + n - 1);
    } else if (isPile(fromStack) && isSeat(toStack)) {
        if (n == 1) {
            dealsorted(toStack, 1, 0, 0, fromStack, fromIndex);
            TSpieler& pile = stackref(fromStack);
            // The pile closes over the gap: with card 4 of six taken, 5 goes to 4 and 6 to 5, each
            // into the pose of the card below it.
            for (int i = fromIndex + 1; i <= pile.count; ++i) {
                TKartenObjekt& dest = stackref(-fromStack).cards[i - 1];
                dest.card = pile.cards[i].card;
                dest.pose = pile.cards[i - 1].pose;
                dest.pose.z = -97;
                movecard(fromStack, i, -fromStack, i - 1, 0, 2, kMoveRearrange, 0, 0, 0);
            }
        } else {
            for (int j = 0; j < n; ++j)
                movecard(fromStack, fromIndex - j, -toStack, targetIndex - j, 1, 2, kMoveDeal, 0, 0, 0);
        }
        mark(fromStack, fromIndex);
    } else if (isDeck(fromStack) && isSeat(toStack)) {
        dealsorted(toStack, n, 0, 0, kDeckStack, 0);
        mark(kDeckStack, fromIndex - n + 1);
    } else if (fromStack == kDeckStack && toStack == 15) {
        for (int j = 0; j < n; ++j)
            movecard(kDeckStack, fromIndex - j, 15, targetIndex - j, 1, 2, kMovePile14, 0, 0, 0);
        mark(kDeckStack, fromIndex - n + 1);
    } else if (isSeat(fromStack) && (isPile(toStack))) {
        if (n == 1) {
            playcard(fromStack, fromIndex, toStack == 13 ? 13 : kBoardStack, 0);
        } else {
            // Queued moves do not raise the count, so it is read once and j + 1 spreads the cards:
            // onto a pile of three they go to 4 and 5.
            const int count = stackref(toStack).count;
            for (int j = 0; j < n; ++j)
                movecard(fromStack, fromIndex + j, toStack, count + j + 1, 1, 2, kMovePlay, 0, 0, 0);
        }
        mark(fromStack, fromIndex + n - 1);
    } else if (isDeck(fromStack) && isDeck(toStack)) {
        for (int j = 0; j < n; ++j)
            movecard(fromStack, fromIndex - j, toStack, targetIndex - j, 1, 2, kMovePile14, 0, 0, 0);
        mark(fromStack, fromIndex - n + 1);
    } else if (isPile(fromStack) && isPile(toStack)) {
        for (int j = 0; j < n; ++j)
            movecard(fromStack, fromIndex - j, toStack, targetIndex - j, 1, 2, kMovePile15, 0, 0, 0);
        mark(fromStack, fromIndex - n + 1);
    } else if (isPile(fromStack) && isDeck(toStack)) {
        for (int j = 0; j < n; ++j)
            movecard(fromStack, fromIndex - j, toStack, targetIndex - j, 1, 3, kMoveBoard, 0, n, 0);
        mark(fromStack, fromIndex - n + 1);
    }
    // any other pair moves nothing and leaves the marker as it was
}

}  // namespace hlc
