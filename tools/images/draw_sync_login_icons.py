#!/usr/bin/env python3
"""Draws the upload screen's own menu icon into resources/: select_all (the
"全选" entry: a box with a tick, 30 x 25 like the other menu icons) at 1x and
@2x, in the style of draw_app_icons.py. Run from the repository root; the
output is deterministic."""
from draw_app_icons import Canvas, WHITE, write_png


def select_all(c):
    c.frame(8, 5, 23, 20, 1.5, WHITE)
    c.line(11, 12.5, 14.5, 16, 1.6, WHITE)
    c.line(14.5, 16, 20.5, 8.5, 1.6, WHITE)


if __name__ == "__main__":
    for scale, suffix in ((1, ""), (2, "@2x")):
        c = Canvas(30, 25, scale)
        select_all(c)
        write_png("resources/select_all%s.png" % suffix, c.w, c.h, c.px)
