#!/usr/bin/env python3
"""Writes seat_poses_golden.txt: the poker seat poses and hand fans of the table layout,
worked out here a second time from the layout's formulas (not from the C++ code).

Lines:
  seat <family> <class> <n> <seat> <base|hand> x y z ax ay az
  fan <family> <seat> <card> <count> <open> x y z ax ay az
family: poker (a poker table model) or other; class: 4:3, 16:9, 16:10, 1024x600.
"hand" is the face-up hand pose (gethandpos); "open" the tutorial's open-table flag.
"""
import math
import os

CLASSES = ["4:3", "16:9", "16:10", "1024x600"]


def seat_pose(family, cls, n, seat, hand):
    if seat == 1:
        return [530.0, 130.0, 60.0, -20.0, 3.0, 3.0]
    wide = cls != "4:3"
    poker_table = family == "poker"
    v = 0.0 if n == 2 else ((seat - 2) / (n - 2) - 0.5) * 2
    v *= {"16:9": 1.15, "16:10": 1.1, "1024x600": 1.1}.get(cls, 1.0)
    if wide and poker_table:
        v *= 1.05
    s = {"1024x600": 0.875, "16:9": 0.85, "16:10": 0.9}.get(cls, 1.0)
    v = v * 1.04 - 0.08 if poker_table else v * 0.88 - 0.08
    if n == 2:
        v = 0.0
    elif n == 3:
        v *= 0.8
    elif n == 4:
        v *= 0.9
    ax = 12.0
    if hand:
        v -= 0.13
    ay = 180 - 70 * v * s
    y = 155.0
    if poker_table:
        k = 0.6432 * {"1024x600": 1.05, "16:9": 1.06, "16:10": 1.04}.get(cls, 1.0)
        r = 1.9 * v * 0.62
        az = 0.0
        ay = 185.0
        if r > 0.3:
            x = 1180 * k * math.sin(r) + 680
            z = -1010 * k * math.cos(r) - 740
            ay += -65 * r * s
        elif r >= -0.58:
            x = 1180 * k * math.sin(0.3) + 680 + 660 * (r - 0.3)
            z = -1010 * k * math.cos(0.3) - 740 + 230 * (r - 0.3)
            ay += -65 * 0.3 * s
        else:
            u = r + 0.88
            x = 1180 * k * math.sin(u) + 680 - 0.88 * 660
            z = -1010 * k * math.cos(u) - 740 - 0.88 * 230
            ay += -65 * u
    else:
        k = 1.3
        if wide:
            c = {"1024x600": 0.12, "16:9": 0.16, "16:10": 0.08}[cls]
            k *= 1 + abs(v) * c
        az = 0.0
        x = (1050 * math.sin(v) - 90 * v * v - 300 * v) * k + 770
        z = (-1100 * math.cos(v) + 120 * v) * k - 160
    return [x, y, z, ax, ay, az]


def hand_pose(family, cls, n, seat):
    p = seat_pose(family, cls, n, seat, True)
    p[0] += 65
    p[1] -= 15
    p[4] = (p[4] - 180) / 2
    if family != "poker" and p[0] < 800:
        p[2] -= (800 - p[0]) * 160 / 800
    return p


def fan(family, seat, card, count, open_table):
    # count is both the layout count and the stack's own count here
    f = -0.2 if card == 1 else 0.2 if card == 2 else 0.0
    if open_table:
        f = (card - 1) / (count - 1) * 1.1 - 0.55 if count > 1 else 0.0
    ay = -29 * 0.6 * f + (8 if family == "poker" else -8)
    az = -25 * 0.8 * f
    x = 40 * f - 60
    ax = 9 * f
    if seat == 1:
        f += 0.08
        ay = -29 * 0.6 * f * 2
        az = -25 * 0.8 * f * 2
        x = 120 * f - 60
    y = -5 * math.cos(0.8 * math.pi * f)
    z = (count / 5 + 0.2) * 25 * f - math.cos(0.8 * math.pi * f)
    z += 60 * f * f if f > 0 else 16 * f * f if f < 0 else 0
    return [x, y, z, ax, ay, az]


def main():
    lines = []
    fmt = lambda vals: " ".join("%.5f" % v for v in vals)
    for family in ["poker", "other"]:
        for cls in CLASSES:
            for n in range(2, 9):
                for seat in range(1, n + 1):
                    lines.append("seat %s %s %d %d base %s" % (family, cls, n, seat,
                                                             fmt(seat_pose(family, cls, n, seat, False))))
                    lines.append("seat %s %s %d %d hand %s" % (family, cls, n, seat,
                                                             fmt(hand_pose(family, cls, n, seat))))
    for family in ["poker", "other"]:
        for seat in [1, 3]:
            for card in [1, 2]:
                lines.append("fan %s %d %d 2 0 %s" % (family, seat, card, fmt(fan(family, seat, card, 2, False))))
    for seat in [1, 3]:
        for count in [1, 3]:
            for card in range(1, count + 1):
                lines.append("fan poker %d %d %d 1 %s" % (seat, card, count, fmt(fan("poker", seat, card, count, True))))
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "seat_poses_golden.txt")
    with open(out, "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
