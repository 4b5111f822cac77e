// The table layout: every stack's pose and the resting pose of every card slot.
#include "table/table_layout.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/game_state.h"
#include "engine/seat_queries.h"
#include "engine/services_shell.h"
#include "framework/aspect_classes.h"
#include "framework/hlc_application.h"
#include "platform/random.h"
#include "platform/rounding.h"

namespace hlc {

bool highgeometry = false;
TArray1<std::int16_t, 8> seatorder{{1, 2, 3, 4, 5, 6, 7, 8}};

namespace {

constexpr double kPi = 3.14159265358979;
// The tuning sliders of the hidden panel never move from the middle.
constexpr double kVarX = 50, kVarY = 50, kVarZ = 50;
constexpr double kPileY = 2 * kVarZ + 174;
constexpr int kPlaceholderSuit = 2;
// The table plays poker: no trick of the trick-taking kinds is ever on the table.
constexpr int kTrickCards = 0;

AspectClass screenClass() { return glapp ? aspectClassOf(glapp->appoptions) : AspectClass::k4x3; }

std::uint8_t kind() { return cg->GameKind; }

bool openTable() { return gs().ModeFlags[10] != 0 && gs().tut.ShowAllCards != 0; }

void setPosition(TPose& p, double x, double y, double z) {
    p.v[0] = float(x);
    p.v[1] = float(y);
    p.v[2] = float(z);
}

void setPose(TPose& p, double x, double y, double z, double ax, double ay, double az) {
    setPosition(p, x, y, z);
    p.v[3] = float(ax);
    p.v[4] = float(ay);
    p.v[5] = float(az);
}

// Bend axis 1 with probability 0.5, then the amount, squeeze and spare uniform.
void randomBend(TCardPose& c) {
    c.bendAxis = Random() < 0.5 ? 1 : 0;
    c.bendAmount = float(Random());
    c.bendSqueeze = float(Random());
    c.spare = float(Random());
}

// A random integer from lo to hi.
int randomBetween(int lo, int hi) { return lo + RandomInt(hi - lo + 1); }

// The base pose of a seat stack in poker and the game kinds 3 and 4.
void pokerSeatPose(int n, bool hand, TPose& p) {
    const bool poker = kind() == kGamePoker;
    if (n == 1) {
        setPose(p, 630, 30, 80, -20, 3, 3);
        if (kind() == kGameCanasta) p.v[0] = 670, p.v[1] = 60;
        if (poker) p.v[0] -= 100, p.v[1] += 100, p.v[2] -= 20;
        return;
    }
    const AspectClass c = screenClass();
    const bool wide = isWideClass(c);
    const bool pokerTable = IsPokerTableModel();
    // with two seats the second sits straight across; the division is not made
    double v = anzspieler > 2 ? (double(n - 2) / double(anzspieler - 2) - 0.5) * 2 : 0;
    // At this point v runs from -1 at seat 2 to 1 at the last seat; five seats give -1, -1/3, 1/3
    // and 1. It becomes the angle along the seating curve, so the factors for wider screens spread
    // the seats further apart.
    if (c == AspectClass::k16x9) v *= 1.15;
    if (c == AspectClass::k16x10 || c == AspectClass::k1024x600) v *= 1.1;
    if (wide && pokerTable) v *= 1.05;
    const double s = c == AspectClass::k1024x600 ? 0.875
                     : c == AspectClass::k16x9   ? 0.85
                     : c == AspectClass::k16x10  ? 0.9
                                                 : 1.0;
    if (poker)
        v = pokerTable ? v * 1.04 - 0.08 : v * 0.88 - 0.08;
    else if (kind() == kGameCanasta)
        v = v * 0.9 - 0.08 + (hand ? 0.06 : 0);
    else
        v = v * 0.85 - 0.06 + (hand ? 0.1 : 0);
    // Zeroed again because the shift by game kind above has moved the lone opponent off the
    // middle. The hand offset comes after this and so still applies with two seats.
    if (anzspieler == 2) v = 0;
    if (anzspieler == 3) v *= 0.8;
    if (anzspieler == 4) v *= 0.9;
    if (hand) v -= 0.13;
    double ay = 180 - 70 * v * s;
    double x, z;
    if (poker && pokerTable) {
        // the seats follow the outline of the poker table
        double k = 0.6432;
        if (c == AspectClass::k1024x600) k *= 1.05;
        if (c == AspectClass::k16x9) k *= 1.06;
        if (c == AspectClass::k16x10) k *= 1.04;
        // The outline is an arc, a straight run and another arc. Above 0.3 the seat lies on the
        // right arc, from -0.58 to 0.3 on the straight run, and below that on the left arc, where
        // u continues down from 0.3. Both x and z agree at the joins: at r = -0.58 the run has
        // moved by 0.88 * 660 in x, the very offset the left arc subtracts. Changing one of these
        // constants needs the matching ones changed too.
        const double r = 1.9 * v * 0.62;
        ay = 185;
        if (r > 0.3) {
            x = 1180 * k * std::sin(r) + 680;
            z = -1010 * k * std::cos(r) - 740;
            ay += -65 * r * s;
        } else if (r >= -0.58) {
            x = 1180 * k * std::sin(0.3) + 680 + 660 * (r - 0.3);
            z = -1010 * k * std::cos(0.3) - 740 + 230 * (r - 0.3);
            ay += -65 * 0.3 * s;
        } else {
            const double u = r + 0.88;
            x = 1180 * k * std::sin(u) + 680 - 0.88 * 660;
            z = -1010 * k * std::cos(u) - 740 - 0.88 * 230;
            ay += -65 * u;
        }
    } else {
        double k = 1.3;
        if (wide) {
            const double cw = c == AspectClass::k1024x600 ? 0.12 : c == AspectClass::k16x9 ? 0.16 : 0.08;
            k *= 1 + std::fabs(v) * cw;
        }
        x = (1050 * std::sin(v) - 90 * v * v - 300 * v) * k + 770;
        z = (-1100 * std::cos(v) + 120 * v) * k - 160;
    }
    setPose(p, x, 155, z, 12, ay, 0);
}

// The base pose of a seat stack in the other game kinds.
void otherSeatPose(int n, bool hand, TPose& p) {
    const int gk = kind();
    const bool trick = gk == kGameDoppelkopf || gk == kGameSchafkopf;
    if (n == 1) {
        setPose(p, trick ? 590 : 550, 0, 80, -20, 3, 3);
        return;
    }
    double v = anzspieler > 2 ? (double(n - 2) / double(anzspieler - 2) - 0.5) * 2 : 0;
    if (anzspieler == 2) v = 0;
    if (anzspieler == 3) v *= 0.8;
    if (anzspieler == 4) v *= 0.9;
    // Comes on top of the 0.8 for three seats, so seats 2 and 3 of Skat stand at -0.64 and 0.64
    // before the hand shift.
    if (gk == kGameSkat && anzspieler == 3) v *= 0.8;
    if (gk == kGameDoppelkopf) v *= 0.9;
    const double ax = gk == kGameSkat && (n == 2 || n == 3) ? 7 : 12;
    if (hand) v -= 0.13;
    double ay = 180 - 70 * v;
    if (gk == kGameSkat && n == 3) ay += 20;
    if (gk == kGameSkat && n == 2) ay -= 6;
    // Applied after ay is computed, so it moves the seat along the curve without turning it, while
    // the hand shift above changes both.
    if (trick) v -= 0.06;
    const double f = trick ? 1.1 : 1.0;
    const double x = 1050 * f * std::sin(v) + 720 - 90 * v * v - 300 * v + 50;
    const double z = -1100 * f * std::cos(v) - 160 + 120 * v;
    setPose(p, x, 125, z, ax, ay, 0);
}

// The fan of card i of a hand laid out for c cards (n the stack's own count).
void fanCard(TCardPose& k, int i, double c, int n, int stack) {
    const bool poker = kind() == kGamePoker;
    // The divisor is c, not c - 1, so f starts at -1 and ends short of 1: with five cards it runs
    // -1, -0.6, -0.2, 0.2, 0.6. A count of 0 gives f = 0 instead of a division by zero.
    double f = c > 0 ? ((i - 1) / c - 0.5) * 2 : 0;
    k.x = k.ax = k.ay = k.az = 0;
    if (poker) {
        f = i == 1 ? -0.2 : i == 2 ? 0.2 : 0;
        // a single card of the open table sits at the centre of the fan
        if (openTable()) f = n > 1 ? double(i - 1) / double(n - 1) * 1.1 - 0.55 : 0;
        k.ay = float(-29 * 0.6 * f + (IsPokerTableModel() ? 8 : -8));
        k.az = float(-25 * 0.8 * f);
        k.x = float(40 * f - 60);
        k.ax = float(9 * f);
        // Stack 1 gets a wider fan: f moves by 0.08 and the turns are doubled. The shifted f also
        // feeds the bow and depth below, whereas ax keeps the value from before.
        if (stack == 1) {
            f += 0.08;
            k.ay = float(-29 * 0.6 * f * 2);
            k.az = float(-25 * 0.8 * f * 2);
            k.x = float(120 * f - 60);
        }
    }
    const double bow = std::cos(0.8 * kPi * f);
    k.y = float(-5 * bow);
    k.z = float((c / 5 + 0.2) * 25 * f - bow + (f > 0 ? 60 * f * f : f < 0 ? 16 * f * f : 0));
    k.bendAxis = 1;
    k.bendSqueeze = 0.4f;
    k.bendAmount = 6;
    k.spare = 0.5f;
    if (kind() == kGameCanasta) {
        double g = 1.15 * f;
        // The Canasta fan closes up for small hands. The factor is 1 at ten cards and 0.7 at four,
        // so it joins the full spread without a jump; the depth factor does the same at twenty
        // cards.
        if (c <= 10) g *= c / 20 + 0.5;
        double z = 80 * g;
        if (c <= 20) z *= c / 40 + 0.5;
        if (g > 0) z += 30 * g * g;
        k.x = float(200 * g);
        k.y = float(-20 * std::cos(0.5 * kPi * g));
        k.z = float(z);
        k.ax = float(3 * g);
        k.ay = k.az = float(-12 * g);
        k.bendAmount = 3;
    }
}

// The piles 11 to 16: own number, a common pose and random disorder in every slot.
void layoutPiles(bool newDeck) {
    // Gives all these stacks a common starting pose, which the layout steps that follow replace in
    // part or adjust relative to it. It must therefore run before them, on every layout.
    for (int st = kDeckStack; st <= 16; ++st) {
        TSpieler& sp = spieler[st];
        sp.number = st;
        setPose(sp.basePose, 520, 50, -600, -80, -6, 0);
        const bool fill = newDeck && !(st == kDeckStack && IsNetworkGame());
        for (TKartenObjekt& k : sp.cards) {
            TCardPose& c = k.pose;
            c.bendAxis = Random() < 0.5 ? 1 : 0;
            c.bendSqueeze = float(Random());
            c.spare = float(Random());
            c.bendAmount = float((Random() - 0.5) * 3);
            c.x = c.y = c.z = 0;
            c.az = float(Random() - 20.5);
            // 7 * Random() + 0.6 rounds to 1 at the low end and 8 at the high end. On a new deck
            // the later steps set the count back to 0 for the stacks they handle.
            if (fill) k.card = TKarte{std::int8_t(RoundInt(7 * Random() + 0.6)), kPlaceholderSuit, 0};
        }
        if (fill) sp.count = kStackCap;
    }
}

void layoutDeck(bool newDeck) {
    TSpieler& deck = spieler[kDeckStack];
    if (newDeck && !IsNetworkGame()) deck.count = 0;
    setPosition(deck.basePose, 40, kPileY, kind() == kGameSchwimmen ? -230 : -310);
    for (int i = 1; i <= kStackCap; ++i) {
        TCardPose& c = deck.cards[i].pose;
        c.ax = 180;
        c.az = 20;
        c.z = float(2 * i);
        c.bendAxis = 0;
        c.bendSqueeze = c.bendAmount = c.spare = 0;
    }
}

void layoutPile15(bool newDeck) {
    TSpieler& sp = spieler[15];
    if (newDeck) sp.count = 0;
    TPose& p = sp.basePose;
    setPosition(p, -160, kPileY, -470);
    p.v[4] = float(kVarX - 55);
    // Relative to the -80 set by layoutPiles, giving -89; running this twice without that reset
    // would tilt the pile further each time.
    p.v[3] = float(p.v[3] - 9 + (kVarY - 50));
    if (kind() == kGameSkat || kind() == kGameSchwimmen) {
        setPose(p, 80, p.v[1], -640, -80, -6, 0);
        if (kind() == kGameSchwimmen) p.v[0] -= 240, p.v[2] += 90;
    }
    for (int i = 1; i <= kStackCap; ++i) {
        TCardPose& c = sp.cards[i].pose;
        c.ax = 180;
        c.az = float(2 * i - 60);
        c.z = float(2 * i);
        c.bendAxis = 0;
        c.bendSqueeze = c.bendAmount = c.spare = 0;
    }
}

void layoutLastCard(bool newDeck) {
    TSpieler& sp = spieler[kLastCardStack];
    if (newDeck) sp.count = 0;
    TPose& p = sp.basePose;
    setPosition(p, 264, -125, 140);
    p.v[4] = -5;
    p.v[3] += 43;
    // Prepares 20 slots beyond the present count, so cards added before the next layout already
    // have a pose; the cap keeps the index inside the stack.
    for (int i = 1; i <= std::min(sp.count + 20, kStackCap); ++i) {
        TCardPose& c = sp.cards[i].pose;
        c.ax = c.az = 0;
        c.z = 300;
        c.y = -50;
    }
}

void layoutBoard(bool newDeck) {
    TSpieler& board = spieler[kBoardStack];
    const AspectClass cls = screenClass();
    const double x = cls == AspectClass::k1024x600 ? 490
                     : cls == AspectClass::k16x9   ? 470
                     : cls == AspectClass::k16x10  ? 510
                                                   : 550;
    setPosition(board.basePose, x, 177, -780);
    constexpr int kSlots = 60;
    if (newDeck) board.count = kSlots;
    for (int i = 1; i <= kSlots; ++i) {
        TCardPose& c = board.cards[i].pose;
        // randomrest starts by copying the whole pose of the board's first card, which would
        // overwrite these two reserved values, so they are saved and put back.
        const std::int32_t keep0 = c.reserved2[0], keep1 = c.reserved2[1];
        randomrest(1, 1, c);
        c.reserved2[0] = keep0;
        c.reserved2[1] = keep1;
        c.z = float(i - 98);
        if (highgeometry) {
            c.bendAxis = Random() < 0.5 ? 1 : 0;
            c.bendSqueeze = float(Random());
            c.spare = float(Random());
            c.bendAmount = float((2 * Random() - 0.7) * (c.bendAxis == 1 ? 2.1 : 1.5));
        } else {
            c.bendAmount = 0;
        }
    }
    if (kind() == kGamePoker) {
        board.basePose.v[0] += 90;
        board.basePose.v[2] += IsPokerTableModel() ? 80 : 100;
        static constexpr float kSlotX[5] = {-350, -170, 10, 190, 370};
        for (int i = 1; i <= kSlots; ++i) {
            TCardPose& c = board.cards[i].pose;
            const float a = c.bendAmount;
            c.z = -97;
            // A negative bend raises the card a little, by an amount that depends on the axis: a
            // bend of -1 gives z = -93.8 for axis 1 and -91.8 for axis 0.
            if (highgeometry && a < 0) c.z = -97 - (c.bendAxis == 1 ? 3.2f : 5.2f) * a;
            c.ax = c.ay = 0;
            c.az = float(randomBetween(-2, 1));
            if (i <= 5) {
                c.x = kSlotX[i - 1];
                c.y = float(140 + (i == 1 || i == 3 ? randomBetween(-5, 0)
                                   : i == 2        ? randomBetween(-10, -5)
                                                   : randomBetween(-16, -5)));
            } else {
                c.x += 20;
                c.y += 140;
            }
        }
    } else if (kind() == kGameSchwimmen) {
        static constexpr float kSlotX[4] = {-310, -80, 150, 370};
        for (int i = 1; i <= 4; ++i) {
            TCardPose& c = board.cards[i].pose;
            c.x = kSlotX[i - 1];
            c.y = float(i % 2 == 1 ? randomBetween(-10, 9) : randomBetween(-29, -10));
            c.az = float(randomBetween(-10, 9));
            c.z = -97;
        }
    }
    if (newDeck) board.count = 0;
}

void layoutPile16(bool newDeck) {
    const TSpieler& board = spieler[kBoardStack];
    TSpieler& sp = spieler[16];
    // Copies the finished board poses, so it has to follow layoutBoard. Only the first ten card
    // slots are taken over.
    sp.basePose = board.basePose;
    sp.currentPose = board.currentPose;
    for (int i = 1; i <= 10; ++i) sp.cards[i].pose = board.cards[i].pose;
    if (newDeck) sp.count = 0;
}

void layoutPile13(bool newDeck) {
    TSpieler& sp = spieler[13];
    setPose(sp.basePose, 550, 174, -380, sp.basePose.v[3], sp.basePose.v[4], sp.basePose.v[5]);
    if (newDeck) sp.count = 0;
    for (int i = 1; i <= 10; ++i) {
        TCardPose& c = sp.cards[i].pose;
        // one card lies at the centre of the fan
        const double at = sp.count != 1 ? double(i - 1) / double(sp.count - 1) - 0.5 : 0;
        const double w = at * kPi / 2 - (i == 1 ? 1.02 : 0.18);
        c.x = float(Random() * 20 - 10);
        c.y = float(Random() * 20 - 10);
        c.z = float(i - 100);
        c.az = float(40 * Random() + 180 - 180 * w - 20);
        randomBend(c);
    }
}

void layoutPokerDeck(bool newDeck) {
    TSpieler& deck = spieler[kDeckStack];
    if (newDeck && !IsNetworkGame()) deck.count = 0;
    TPose& p = deck.basePose;
    setPosition(p, 85, kPileY, -330);
    switch (screenClass()) {
        case AspectClass::k1024x600: p.v[0] = 40, p.v[2] = -230; break;
        case AspectClass::k16x9: p.v[0] = 25, p.v[2] = -215; break;
        case AspectClass::k16x10: p.v[0] = 55, p.v[2] = -245; break;
        case AspectClass::k4x3:
        case AspectClass::k5x4: break;
    }
    // Added to the position picked by screen class, so x goes from 85 to 115 in the 4:3 class. The
    // cards keep the stacking that layoutDeck gave them; below, only their az changes.
    if (IsPokerTableModel()) {
        p.v[5] = -10;
        p.v[2] += 10;
        p.v[0] += 30;
    }
    for (TKartenObjekt& k : deck.cards) k.pose.az = 12;
}

void layoutRummyPiles() {
    TSpieler& deck = spieler[kDeckStack];
    setPosition(deck.basePose, -18, kPileY, -210);
    for (TKartenObjekt& k : deck.cards) k.pose.az = 38;
    TSpieler& sp = spieler[13];
    // Replaces the fan that layoutPile13 made with a heap, each card 2 units above the one before
    // and turned by 5 to 24 degrees.
    setPose(sp.basePose, 212, 274, -240, -80, -6, 0);
    for (int i = 1; i <= kStackCap; ++i) {
        TCardPose& c = sp.cards[i].pose;
        clearcardpose(c);
        c.x = float(randomBetween(-10, 9));
        c.y = float(randomBetween(-10, 9));
        c.z = float(2 * i - 1);
        c.az = float(randomBetween(5, 24));
    }
}

void layoutTrickPiles() {
    static constexpr double kAt[4][3] = {{-20, 274, -380}, {180, 274, -1200}, {780, 274, -1240}, {1100, 274, -820}};
    for (int st = 7; st <= 10; ++st) {
        TSpieler& sp = spieler[st];
        const double* at = kAt[st - 7];
        setPose(sp.basePose, at[0], at[1], at[2], -80, -6, 0);
        if (st == 7) sp.basePose.v[5] += 55;
        // The pile's cards are turned by the yaw of seat st - 6, so the seats must be placed
        // first. A seat yaw of 180 degrees gives 1.08 * 180 - 30 = 164.4.
        const double az = 1.08 * spieler[st - 6].basePose.v[4] - 30;
        for (int i = 1; i <= kStackCap; ++i) {
            TCardPose& c = sp.cards[i].pose;
            c.z = float(2 * i);
            c.ax = 180;
            c.az = float(az);
        }
    }
}

}  // namespace

// The count argument sets the spacing of the fan and rec.count how many cards are posed. Outside
// poker, a count of 5 with two cards held lays those two where the first two of five would lie.
// Stacks above 10 keep their base pose and only get the fan.
void setplayerpos(TSpieler& rec, std::uint8_t handmode, float count) {
    const int n = rec.number;
    if (n >= 1 && n <= 10) {
        const std::uint8_t gk = kind();
        if (gk == kGamePoker || gk == kGameRomme || gk == kGameCanasta)
            pokerSeatPose(n, handmode != 0, rec.basePose);
        else
            otherSeatPose(n, handmode != 0, rec.basePose);
    }
    const int cards = std::clamp(rec.count, 0, kStackCap);
    for (int i = 1; i <= cards; ++i) fanCard(rec.cards[i].pose, i, count, cards, n);
}

void gethandpos(int stack, TPose& pose) {
    // Works on a copy so that the live stack keeps its pose and fan. A negative stack number is
    // passed to stackref as given, but the seat formulas need the positive number.
    auto work = std::make_unique<TSpieler>(stackref(stack));
    work->number = stack < 0 ? -stack : stack;
    setplayerpos(*work, 1, float(work->count));
    pose = work->basePose;
    pose.v[0] += 65;
    pose.v[1] -= 15;
    // Halves the turn away from 180 degrees: a yaw of 200 becomes 10.
    pose.v[4] = (pose.v[4] - 180) / 2;
    // Off the poker table, hands left of x = 800 are moved back in proportion to their distance
    // from it: at x = 400, z drops by 80.
    if (!IsPokerTableModel() && pose.v[0] < 800) pose.v[2] -= (800 - pose.v[0]) * 160 / 800;
    if (openTable()) {
        pose.v[2] += 120;
        pose.v[0] -= 60;
    }
}

void randomrest(int p, int b, TCardPose& pose) {
    // Fields not set below keep the values of the board's first card. In the first round of
    // layoutBoard's loop pose is that very card, so the assignment copies it onto itself.
    pose = spieler[kBoardStack].cards[1].pose;
    const double w = (0.5 - p) * kPi / 2 - (p == 1 ? 1.02 : 0.18);
    pose.x = float(12 * std::sin(kPi * w) + 40 * Random() - 20);
    pose.y = float(-12 * std::cos(kPi * w) + 40 * Random() + 20);
    const std::uint8_t gk = kind();
    const bool trick = gk == kGameSkat || gk == kGameDoppelkopf || gk == kGameSchafkopf;
    if (!trick) pose.z = float(-10 * p - 120);
    pose.ax = pose.ay = 0;
    double az = 100 * Random() + 180 - 180 * w + 110;
    // Takes off whole turns, so the resting angle looks the same; a b of 2 subtracts 720.
    if (b > 1) az -= 360 * b;
    pose.az = float(az);
    randomBend(pose);
    if (!trick) return;
    // the trick of the other card games lies in front of its player
    pose.z = float(0.5 * kTrickCards - 97);
    if (p == 1) pose.y -= 10;
    if (gk == kGameSkat) {
        if (p == 2) pose.y -= 100, pose.x -= 120;
        if (p == 3) pose.y -= 100, pose.x += 120;
    } else {
        if (p == 2) pose.y -= 90, pose.x -= 140;
        if (p == 4) pose.y -= 90, pose.x += 140;
        if (p == 3) pose.y -= 160;
    }
    az = 90 * Random() + 180 - 180 * w - 45 + 110;
    if (b > 1) az -= 360 * b;
    pose.az = float(az);
    pose.bendAmount = 0;
}

// A bubble sort of the first n entries by rising z, each pass settling the largest at the end. The
// strict comparison leaves seats of equal depth in number order. With no seat or one, no pass
// runs.
void sortseatsbydepth() {
    const int n = std::clamp(int(anzspieler), 0, 8);
    for (int i = 1; i <= n; ++i) seatorder[i] = std::int16_t(i);
    for (int pass = 1; pass < n; ++pass)
        for (int i = 1; i <= n - pass; ++i)
            if (spieler[seatorder[i]].basePose.v[2] > spieler[seatorder[i + 1]].basePose.v[2])
                std::swap(seatorder[i], seatorder[i + 1]);
}

// The general steps run for each game kind and the kind's own steps then override parts of them,
// so the order matters: piles first, seats before the trick piles, board before pile 16, and the
// depth sort last, when the seat poses are final. With newDeck false the card counts are kept.
void layouttable(bool newDeck) {
    highgeometry = glapp && glapp->appoptions.gdetail == 5;
    static constexpr double kFar[3][3] = {{-300, 2 * kVarZ + 774, 690}, {-2200, 2 * kVarZ + 474, -1310},
                                          {2800, 2 * kVarZ + 474, -1310}};
    // Seats 7 and 8, when in play, get their own pose in the seat loop below, which overwrites
    // these far positions.
    for (int st = 7; st <= 9; ++st) {
        spieler[st].number = st;
        setPosition(spieler[st].basePose, kFar[st - 7][0], kFar[st - 7][1], kFar[st - 7][2]);
    }
    layoutPiles(newDeck);
    for (int s = 1; s <= std::clamp(int(anzspieler), 0, 8); ++s) {
        spieler[s].number = s;
        setplayerpos(spieler[s], 0, float(spieler[s].count));
        spieler2[s] = spieler[s];
    }
    layoutDeck(newDeck);
    layoutPile15(newDeck);
    layoutLastCard(newDeck);
    layoutBoard(newDeck);
    layoutPile16(newDeck);
    layoutPile13(newDeck);
    if (kind() == kGamePoker) layoutPokerDeck(newDeck);
    if (kind() == kGameRomme || kind() == kGameCanasta) layoutRummyPiles();
    if (kind() == kGameDoppelkopf || kind() == kGameSchafkopf) layoutTrickPiles();
    sortseatsbydepth();
}

}  // namespace hlc
