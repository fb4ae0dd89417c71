#!/usr/bin/env python3
"""Draws the chart-kind menu's icons of the statistics screen into
resources/: "bingzhuang" (a pie with one slice pulled out) and "zhexian"
(a line chart), 24 x 24 points at 1x and @2x, in the colours of the
application's other icons. Run from the repository root; deterministic."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw_app_icons import LIGHT, ORANGE, write_icons  # noqa: E402


def pie(c):
    s = c.s
    for y in range(c.h):
        for x in range(c.w):
            px, py = (x + 0.5) / s, (y + 0.5) / s
            angle = math.degrees(math.atan2(py - 12.5, px - 11.5)) % 360
            if angle >= 300 or angle < 10:
                continue  # the pulled-out slice is drawn below
            if math.hypot(px - 11.5, py - 12.5) <= 9:
                c._set(x, y, LIGHT)
    for y in range(c.h):
        for x in range(c.w):
            px, py = (x + 0.5) / s, (y + 0.5) / s
            angle = math.degrees(math.atan2(py - 11, px - 13.5)) % 360
            if (angle >= 300 or angle < 10) and math.hypot(px - 13.5, py - 11) <= 9:
                c._set(x, y, ORANGE)


def lines(c):
    c.rect(3, 3, 4.5, 21, LIGHT)
    c.rect(3, 19.5, 22, 21, LIGHT)
    points = [(6, 16), (10, 10), (14, 13), (20, 5)]
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        c.line(x0, y0, x1, y1, 1.6, ORANGE)
    for x, y in points:
        c.disc(x, y, 1.6, ORANGE)


ICONS = [("bingzhuang", 24, 24, pie), ("zhexian", 24, 24, lines)]

if __name__ == "__main__":
    write_icons(ICONS)
