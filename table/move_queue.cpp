// The card move queue: starting a move, its style, ending it, dealing and playing cards.
#include "table/move_queue.h"

#include <cstring>
#include <memory>
#include <string>

#include "engine/engine_host.h"
#include "engine/game_state.h"
#include "engine/seat_queries.h"
#include "engine/services_shell.h"
#include "platform/random.h"
#include "table/table_layout.h"
#include "table/table_service.h"

namespace hlc {

// Queues card moves, ends them and builds deals and plays out of them. movecard fills the flight
// data of the source card and adds a record to movequeue; the record finds the card by stack and
// index, the card finds the record by queueSlot, and finishmove must keep both in step. dealsorted
// and playcard work out the future hand in the target layout, the stack's negative number, and
// then queue a move for each card concerned. takeFinished hands out finished moves only once the
// queue is empty.
TMoveQueue movequeue;
TMovesDone movesdone;
std::uint8_t movestarted = 0;
std::int32_t mousecardindex = 0;
std::int32_t mousecardlast = 0;

namespace {

constexpr int kDrawSound = 12;
constexpr int kLandSound = 10;

// The random parts of a style: 128 for a first draw below 0.5, then 1 for a second.
std::int32_t randomParts() {
    // The sum is 0, 1, 128 or 129, added to a base code that leaves room for it.
    std::int32_t parts = Random() < 0.5 ? 128 : 0;
    if (Random() < 0.5) parts += 1;
    return parts;
}

// Style code and style parameter of a move by its kind.
void chooseStyle(TCardFlight& f, int fromStack, int toStack, std::uint8_t styled, std::uint8_t kind,
                 std::int32_t countParam) {
    // Kinds with a case of their own ignore styled; the rest are decided by styled and the two
    // stacks. For deals, board moves and refills a countParam of 0 asks for random parts, any
    // other value for a fixed code.
    switch (kind) {
        case kMoveReplace:
            f.style = 8224;
            // Replaces the speed movecard has just worked out, so this function must run after
            // that.
            f.speed = 1;
            return;
        case kMoveBoard:
            if (countParam == 0) {
                f.style = 8225 + randomParts();
                f.styleParam = float(Random());
            } else {
                f.style = 74017;
                f.styleParam = 0.5f;
            }
            return;
        case kMovePile16: f.style = 74305; return;
        case kMovePile14:
        case kMovePileRefill2: f.style = 8224; return;
        case kMovePile15: f.style = 0; return;
        case kMovePileRefill:
            f.style = 12849;
            if (countParam == 0) {
                f.style += randomParts();
                f.styleParam = float(Random());
            } else {
                f.styleParam = 0.5f;
            }
            return;
        case kMoveDeal:
            if (countParam == 0) {
                f.style = (toStack == -1 ? 3337 : 4625) + randomParts();
                f.styleParam = 1.0f;
            } else {
                f.style = toStack == -1 ? 3338 : 4626;
                // Overwrites the countPolicy movecard set before; a deal from dealsorted without
                // skip passes n down to 1 here.
                f.countPolicy = countParam;
                f.styleParam = 0.8f;
            }
            return;
        default: break;
    }
    if (styled == 0) {
        f.style = 0;
    } else if (toStack == kDeckStack) {
        f.style = fromStack == 1 ? 353 : 35977;
    } else if (fromStack == 1) {
        f.style = 4209;
        // Dropping these would shift the random sequence for whatever draws next.
        Random();  // two draws that the style does not use
        Random();
        f.styleParam = float(Random());
    } else {
        f.style = 5233 + randomParts();
        f.fromHand = 1;
        f.styleParam = float(Random());
    }
}

void setLastArrived(const TKarte& card, int toStack, int toIndex, int fromStack, int fromIndex) {
    TGameStateData& g = gs();
    std::int32_t code = 0;
    // The card is stored as its raw bytes, not as a calculated number; lastarrived copies them
    // back the same way, so both must keep the same field order.
    std::memcpy(&code, &card, sizeof code);
    g.TableValue0 = code;
    g.TableValue1 = toStack;
    g.TableValue2 = toIndex;
    g.TableValue3 = fromStack;
    g.TableValue4 = fromIndex;
}

}  // namespace

TLastArrived lastarrived() {
    const TGameStateData& g = gs();
    TLastArrived a{};
    std::memcpy(&a.card, &g.TableValue0, sizeof a.card);
    a.toStack = g.TableValue1;
    a.toIndex = g.TableValue2;
    a.fromStack = g.TableValue3;
    a.fromIndex = g.TableValue4;
    return a;
}

void clearmoves() {
    // Only the counts are reset; the flight data inside the cards stays as it is.
    movequeue.count = 0;
    movesdone.count = 0;
}

void movecard(int fromStack, int fromIndex, int toStack, int toIndex, std::uint8_t styled, std::uint8_t mode,
              std::uint8_t kind, float delay, std::int32_t countParam, float hold) {
    // A card bound for the deck gets its resting pose here, at the target place. Each place adds 2
    // to z, so place 10 lies at 20. Rearranging within the deck is left out and keeps the poses
    // already there.
    if (toStack == kDeckStack && !(kind == kMoveRearrange && fromStack == kDeckStack)) {
        TKartenObjekt& t = spieler[kDeckStack].cards[toIndex];
        t.pose.ax = 180;
        t.pose.az = 20;
        t.pose.z = float(2 * toIndex);
        t.pose.bendAxis = 0;
        t.pose.bendSqueeze = t.pose.bendAmount = t.pose.spare = 0;
        t.flight.phase = 3;
        t.flight.z = 0;
    }
    if (fromIndex < 1) {
        // reported, and nothing is queued for a card that is not there
        ShowMessage("Fehler 0: movecard from zero index at spi" + std::to_string(fromStack) + "." +
                    std::to_string(fromIndex) + ":spi" + std::to_string(toStack) + "." + std::to_string(toIndex));
        return;
    }
    movestarted = 2;
    TKartenObjekt& src = stackref(fromStack).cards[fromIndex];
    (void)stackref(toStack).cards[toIndex];  // a bad target is a range error before anything is queued
    // The flight is filled in on a copy, which replaces the source record in the last line.
    auto work = std::make_unique<TKartenObjekt>(src);
    if (toStack == kBoardStack) {
        TSpieler& last = spieler[kLastCardStack];
        last.count = 1;
        last.cards[1].card.value = work->card.value;
        last.cards[1].card.suit = work->card.suit;
    }
    TMoveRec& m = movequeue.moves[movequeue.count + 1];  // a range error past 166 pending moves
    // Counted only after the slot was reached, so a range error leaves the count as it was.
    ++movequeue.count;
    m = TMoveRec{kind, fromStack, fromIndex, toStack, toIndex};
    TCardFlight& f = work->flight;
    f.queueSlot = movequeue.count;

    if ((fromStack >= kDeckStack && fromStack <= 13) && fromStack != toStack && toStack != -fromStack) {
        // The count does not fall while moves are queued, so from a stack of 20 only cards 20 and
        // 19 make the sound, however many are dealt.
        const int top = stackref(fromStack).count;
        if (fromIndex == top || fromIndex == top - 1) snd().PlayEffect(kDrawSound, fromStack, fromIndex);
    }

    f.phase = 3;
    f.mode = mode;
    f.toStack = toStack;
    f.toIndex = toIndex;
    float speed = float(envparam.moveSpeed);
    if (FastForwardActive()) speed *= FastForwardFactor();
    // Moves to stacks 7 to 10 run at four fifths of the speed.
    if (toStack >= 7 && toStack <= 10) speed *= 0.8f;
    f.speed = speed;
    f.progress = 0;
    f.reported = f.started = 0;
    f.countPolicy = countParam == -1 ? -1 : 0;
    f.fromHand = 0;
    f.delay = delay;
    f.hold = hold;
    chooseStyle(f, fromStack, toStack, styled, kind, countParam);

    if (f.flying) {
        // a card still in flight starts from where it is
        work->pose.x += f.x;
        work->pose.y += f.y;
        work->pose.z += f.z;
    }
    // Set only after the test above, which needs the state of the earlier flight.
    f.flying = 1;
    f.fromStack = fromStack;
    f.fromIndex = fromIndex;
    src = *work;
}

void movecardmark(int fromStack, int fromIndex, int toStack, int toIndex, std::uint8_t styled,
                  std::uint8_t mode, std::uint8_t kind, float delay, std::int32_t countParam) {
    movecard(fromStack, fromIndex, toStack, toIndex, styled, mode, kind, delay, countParam, 0);
    // Each call overwrites the marker, so after a group it names the last card queued.
    gs().RemovalStack = std::int16_t(fromStack);
    gs().RemovalIndex = std::int16_t(fromIndex);
}

void finishmove(int slot) {
    // Copied, not referenced, because the loop below overwrites this slot.
    const TMoveRec m = movequeue.moves[slot];
    // Target layouts have negative numbers, so a card that only shifts within its hand lands
    // silently.
    bool sound = m.toStack >= 7 && m.toStack != m.fromStack;
    if (cg->GameKind == kGameSchwimmen && (m.fromStack == 15 || m.toStack == 15))
        sound = sound && (m.toIndex == 1 || m.toIndex == 4 || m.toIndex == 5);
    if (sound) snd().PlayEffect(kLandSound, m.toStack, m.toIndex);
    TKartenObjekt& src = stackref(m.fromStack).cards[m.fromIndex];
    setLastArrived(src.card, m.toStack, m.toIndex, m.fromStack, m.fromIndex);
    src.flight.flying = 0;
    src.flight.style = 0;
    src.flight.fromHand = 0;
    // Closes the gap: when slot 2 of four ends, 3 becomes 2 and 4 becomes 3. Each card's queueSlot
    // has to follow, or it would point at another card's record.
    for (int k = slot; k < movequeue.count; ++k) {
        movequeue.moves[k] = movequeue.moves[k + 1];
        const TMoveRec& later = movequeue.moves[k];
        stackref(later.fromStack).cards[later.fromIndex].flight.queueSlot = k;
    }
    --movequeue.count;
}

void TTableService::dealsorted(int stack, int n, int skip, float delay, int fromStack, int top) {
    mousecardindex = mousecardlast = 0;
    TSpieler& from = stackref(fromStack);
    TSpieler& hand = stackref(stack);
    if (top == 0) top = from.count;
    // Sorts just the cards about to be dealt: with top 32, no skip and five cards that is 28 to
    // 32.
    if (fromStack == kDeckStack) spielersort(from, top - skip - n + 1, n, true);

    // the hand as it will be: the cards it holds, then each dealt card put in front
    auto work = std::make_unique<TSpieler>();
    for (int k = 1; k <= hand.count; ++k) {
        // The tag is set before the card is copied into work, so cards with equal faces still
        // differ there. Place 3 of stack 1 gives 53; a place above 50 would run into the next
        // stack's numbers.
        hand.cards[k].pose.identityTag = 50 * stack + k;
        spielerinsk(*work, hand.cards[k], false);
    }
    for (int j = skip + 1; j <= skip + n; ++j) {
        TKartenObjekt& card = from.cards[top + 1 - j];
        card.pose.identityTag = 50 * fromStack + (from.count + 1 - j);
        spielerinsk(*work, card, true);
    }
    if (stack == 1) spielersort(*work, 1, 0, false);  // the human's strongest card first

    for (int j = skip + 1; j <= skip + n; ++j) {
        const TKartenObjekt& card = from.cards[top + 1 - j];
        // Stack 1 takes its places from the sorted hand. Elsewhere the dealt cards get 1 to n and
        // the held ones come after them: three dealt to a hand of two fill 1 to 3, the old cards 4
        // and 5.
        const int position = stack == 1 ? spielerfindk(card, *work) : j - skip;
        if (card.card.value > 8 && cg->GameKind < kGameRomme) ShowMessage("getcardtyp fehler");
        movecard(fromStack, top + 1 - j, -stack, position, 1, 2, kMoveDeal, delay, n - j + 1, 0);
    }
    TSpieler& target = stackref(-stack);
    target.count = hand.count + n;
    // Stack 15 gets no layout, and the cards it already holds are not moved.
    if (stack == 15) return;
    // Spreads the layout for the full new count before the held cards start towards it.
    setplayerpos(target, 0, float(target.count));
    for (int k = 1; k <= hand.count; ++k) {
        const int place = spielerfindk(hand.cards[k], *work);
        target.cards[place].card = hand.cards[k].card;
        movecard(stack, k, -stack, place, 0, 2, kMoveRearrange, delay, 0, 0);
    }
}

// Returns the place the card really left from, which differs from fromIndex when a hidden hand
// plays from a random place.
int playcard(int fromStack, int fromIndex, int toStack, int toIndex) {
    const std::uint8_t gk = cg->GameKind;
    const bool trick = gk == kGameSkat || gk == kGameDoppelkopf || gk == kGameSchafkopf;
    const int target = toStack == -1 ? kBoardStack : toStack;
    if (fromStack < 1) fromStack = 1;
    TSpieler& from = spieler[fromStack];
    if (toIndex == 0 && trick && target == kBoardStack && fromStack != 1 && !cardsfaceup(fromStack) &&
        cg->StackCards[gs().akspi].PlayerKind > 2 && from.count > 0) {
        // a hidden hand plays from a random place
        spielerpack(from);
        const int other = RandomInt(from.count) + 1;
        // The chosen card trades places with the one at the random place, so the same card is
        // played and only its starting point changes.
        swapcard(from.packed.cards[fromIndex], from.packed.cards[other]);
        spielerunpack(from);
        fromIndex = other;
    }
    // Has to come after the test above, which relies on 0 still meaning that no place was given.
    if (toIndex == 0) toIndex = stackref(target).count + 1;
    const bool rest = (gk == kGameSchwimmen && (target == kBoardStack || target == 16) && toStack != -1) ||
                      (trick && target == kBoardStack);
    if (rest) randomrest(fromStack, fromStack, stackref(target).cards[toIndex].pose);
    // Written after randomrest, which is handed the same pose.
    if (gk == kGameSchwimmen && (target == kBoardStack || target == 16)) stackref(target).cards[toIndex].pose.z = -97;
    movecard(fromStack, fromIndex, target, toIndex, 1, fromStack == kDeckStack ? 3 : 2, kMovePlay, 0, 0, 0);

    TSpieler& layout = stackref(-fromStack);
    // The hand still counts the card being played, hence the minus 1.
    layout.count = from.count - 1;
    setplayerpos(layout, 0, float(layout.count));
    if (fromStack >= 1 && fromStack <= 10) {
        // the other cards close the gap
        for (int i = 1; i <= from.count; ++i) {
            if (i == fromIndex) continue;
            // With card 3 of five played, 4 goes to 3 and 5 to 4, while 1 and 2 keep their places.
            const int place = i < fromIndex ? i : i - 1;
            layout.cards[place].card = from.cards[i].card;
            movecard(fromStack, i, -fromStack, place, 0, 2, kMoveRearrange, 0, 0, 0);
        }
    }
    return fromIndex;
}

void TTableService::clearMoveQueue() { clearmoves(); }

bool TTableService::takeFinished(TMoveRec& out) {
    // Nothing is handed out while a move is still pending, and out is left untouched then.
    if (movequeue.count > 0 || movesdone.count == 0) return false;
    // Entries are taken from the end, so the one added last comes out first.
    const TMoveDone& e = movesdone.entries[movesdone.count];
    out = TMoveRec{e.kind, e.fromStack, e.fromIndex, e.toStack, e.toIndex};
    --movesdone.count;
    return true;
}

bool TTableService::movesPending() const { return movequeue.count > 0; }

}  // namespace hlc
