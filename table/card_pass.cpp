// The card pass over all stacks: the piles, then the seats, each card with the sides this
// pass shows of it.
#include "table/card_pass.h"

#include <cmath>

#include "engine/card_stacks.h"
#include "engine/game_state.h"
#include "engine/seat_queries.h"
#include "engine/services_shell.h"
#include "framework/hlc_options.h"
#include "table/card_draw.h"
#include "table/card_mesh.h"
#include "table/scene_frame.h"
#include "table/scene_textures.h"
#include "table/seat_hover.h"

namespace hlc {

namespace {

// Walks the piles and then the seats in the current drawpass, decides for each card whether it
// appears and with which sides, and hands each side to paintcard through drawside. paintcards sets
// finegeometry first, because both the walks and the mesh depend on it. Each stack clears deckpts
// before its cards, so deck shadow points never carry over from another stack. In the mirror pass
// a stack is walked twice in opposite directions, first for the backs and then for the faces. Some
// branches write to the stored pose, so drawing also changes the card records.
constexpr int kPileOrder[5] = {16, 15, 13, 12, 11};

// The other card games' draw pick; poker never sets it.
constexpr bool kDrawPick = false;

// Keeps empty records out and the indices into cardFaceTex within range.
bool drawable(const TKartenObjekt& c) { return c.card.value >= 1 && c.card.value <= 14 && c.card.suit >= 1 && c.card.suit <= 4; }

// The index is 1 or the highest card of the stack that is not flying.
bool topresting(const TSpieler& st, int index) {
    if (index > st.count) return false;
    if (index == 1) return true;
    for (int i = st.count; i >= 1; --i)
        if (!st.cards[i].flight.flying) return i == index;
    return false;
}

void drawside(const TKartenObjekt& c, std::int32_t tex, int side, int stack, int index, bool translucent) {
    const TCardPose& p = c.pose;
    const float x = side == 1 ? std::round(p.x) : p.x;
    paintcard(tex, p.bendAxis, static_cast<std::uint8_t>(side), x, p.y, p.z, cardRefWidth, cardRefHeight, 6,
              p.bendAmount, p.bendSqueeze, p.ax, p.ay, p.az, 0, stack, index, translucent ? 1 : 0);
}

// The detail reduction below the high effects detail: true when the card is left out.
bool thinnedout(const TSpieler& st, int m, int v) {
    if (!sceneoptions().effectsnothigh) return false;
    if (st.cards[v].flight.flying) return false;
    if (v < st.count && st.cards[v + 1].flight.flying) return false;
    if (isPoker() && CardHighlightOpacity(m, v) != 0) return false;
    // Shadows need just the bottom and the highest resting card; board cards lie side by side and
    // keep their own.
    if (drawpass == 2) return !topresting(st, v) && m != kBoardStack;
    if (m != kDeckStack) return false;
    // A resting deck of 52 keeps 1, 52 and the multiples of 4, which makes 14 cards.
    if (drawpass == 1 || drawpass == 3) return v > 1 && v < st.count && v % 4 != 0;
    // Here 52 cards shrink to 28: the even ones, card 1 and the top two.
    if (drawpass == 0) return v > 1 && v < st.count - 1 && v % 2 != 0;
    return false;
}

void pilewalk(bool showAll, bool hideAll, bool netWait) {
    const bool mirror = drawpass == 3;
    for (int m : kPileOrder) {
        deckpts.clear();
        TSpieler& st = spieler[m];
        for (int r = mirror ? 0 : 1; r <= 1; ++r) {
            for (int i = 1; i <= st.count; ++i) {
                const int v = r == 0 ? st.count + 1 - i : i;
                TKartenObjekt& c = st.cards[v];
                if (!drawable(c)) continue;
                if (!(drawpass != 1 || v == st.count || v == 1 || kDrawPick)) continue;
                if (pickmode) continue;  // no draw stack is pickable in poker
                // Seats use 100 * m + u with m up to 10, and the piles start at 2201, so the two
                // ranges stay apart.
                pickname = 200 * m + v;
                std::int32_t faceTex = cardFaceTex[c.card.suit][c.card.value];
                const TCardFlight& f = c.flight;
                const bool flying = f.flying != 0;
                if (!showAll) {
                    // These flights do not reveal the card, so texS0 replaces its own face.
                    if (flying && (m == kDeckStack || m == 15) && f.toStack >= -10 && f.toStack <= -2) faceTex = texS0;
                    if (flying && f.toStack == f.fromStack && m != 12 && m != 13) faceTex = texS0;
                } else if (m == kDeckStack || m == 15) {
                    // Fans the deck out and wraps the angle to at most 180: card 19 gets 380 - 180
                    // = 200, which becomes -160. The pose is changed in the record itself.
                    float az = 20.0f * v - 180;
                    while (az > 180) az -= 360;
                    c.pose.az = az;
                    c.pose.ax = 5.0f * v;
                }
                bool face = true, back = true;
                if (!flying) {
                    // A resting card in the deck or stack 15 lies face down and the other piles
                    // face up; a flying card may turn, so both its sides are drawn.
                    if (m == kDeckStack || m == 15)
                        face = false;
                    else
                        back = false;
                }
                // One side is enough to record the outline, and a second would repeat the shadow.
                if (drawpass == 2) face = true, back = false;
                if (mirror) {
                    // The mirror sees the underside of a pile. A resting card's hidden face must
                    // not be readable there, hence texS0.
                    std::swap(face, back);
                    if (!flying) faceTex = texS0;
                    if (!kDrawPick && aStatus == asEingabe && m == kDeckStack) faceTex = v == 1 ? 0 : texS0;
                }
                if (thinnedout(st, m, v)) continue;
                if (mirror) {
                    if (r == 0) face = false;
                    else back = false;
                    // With fine geometry three piles have no mirror image; otherwise just the deck
                    // and flying cards have one.
                    if (finegeometry ? (m == 13 || m == 15 || m == 16) : (m != kDeckStack && !flying)) continue;
                }
                if (drawpass == 0 && m == kBoardStack && !finegeometry) {
                    // Overwrites the stored pose, so the flat position also holds for whatever
                    // reads it afterwards.
                    c.pose.z = -97;
                    c.pose.bendAmount = 0;
                }
                if (netWait && m != kDeckStack) continue;
                if (hideAll) continue;
                if (showAll && m == kDeckStack && flying) {
                    drawside(c, faceTex, 0, m, v, false);
                    drawside(c, faceTex, 1, m, v, false);
                    continue;
                }
                if (face) drawside(c, faceTex, 0, m, v, false);
                if (back) drawside(c, cardBackCur, 1, m, v, false);
            }
        }
    }
}

void seatwalk(bool showAll, bool hideAll, bool netWait) {
    const bool mirror = drawpass == 3;
    // Picking is limited to the cards of seat 1.
    const int seats = pickmode || drawpass == 1 ? std::min(1, cg->SeatCount) : cg->SeatCount;
    for (int m = 1; m <= seats && m <= 10; ++m) {
        deckpts.clear();
        TSpieler& st = spieler[m];
        const bool translucent = isPoker() && m <= 8 && seat(m).Status == 3;
        for (int r = mirror ? 0 : 1; r <= 1; ++r) {
            for (int i = 1; i <= st.count; ++i) {
                const int u = mirror && r == 1 ? st.count + 1 - i : i;
                TKartenObjekt& c = st.cards[u];
                if (!drawable(c)) continue;
                pickname = 100 * m + u;
                const std::int32_t faceTex = cardFaceTex[c.card.suit][c.card.value];
                // A flight of mode 1 counts as resting here, so the card keeps showing a single
                // side.
                const bool moving = c.flight.flying != 0 && c.flight.mode != 1;
                bool face = true, back = true;
                if (!moving) {
                    // While the stack slides, both sides stay enabled.
                    if (st.slide.active) {
                    } else if (m == 1 || cardsfaceup(m)) {
                        back = false;
                    } else {
                        face = false;
                    }
                }
                if (drawpass == 2) face = true, back = false;
                if (mirror) {
                    // The hand of seat 1 is mirrored just while its card moves, and not at low
                    // effects.
                    if (m == 1 && (!moving || sceneoptions().effectslow)) continue;
                    if (r == 0) face = false;
                    else back = false;
                }
                if (netWait) continue;
                if (drawpass == 1 && !cardselallowed()) continue;
                if (hideAll) continue;
                // Puts the face texture on the back side too, so that cards lying face down can be
                // read.
                if (showAll && m >= 2) {
                    if (moving) drawside(c, faceTex, 0, m, u, translucent);
                    drawside(c, faceTex, 1, m, u, translucent);
                    continue;
                }
                if (face) drawside(c, faceTex, 0, m, u, translucent);
                if (back) drawside(c, cardBackCur, 1, m, u, translucent);
            }
        }
    }
}

}  // namespace

void paintcards() {
    finegeometry = scenegeometrydetail() == 5 ? 1 : 0;
    // The pick pass does nothing unless akspi is 1.
    if (drawpass == 1 && cg->gs.akspi != 1) return;
    const THLCOptions& o = sceneoptions();
    const bool showAll = o.sw(kDbgShowCards), hideAll = o.sw(kDbgHideCards);
    const bool netWait = IsNetworkGame() && nexthandwait;
    pilewalk(showAll, hideAll, netWait);
    seatwalk(showAll, hideAll, netWait);
}

}  // namespace hlc
