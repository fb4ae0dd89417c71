#!/usr/bin/env python3
"""Draws the recognition run screen's images into resources/resource.bundle/:
progress-bg.png (the bar's track) and progress-fg.png (the part done), both
stretched between 10-point caps, and left_view_bk.png (the tile of the
screen's patterned background). Run from the repository root; the output is
deterministic."""
from draw_help_images import Canvas, write_png

BUNDLE = "resources/resource.bundle/"


def rounded_bar(path, width, height, radius, top, bottom, edge):
    """A bar with rounded ends, shaded from `top` to `bottom`, a 2-pixel edge."""
    c = Canvas(width, height, (0, 0, 0, 0))
    for y in range(height):
        t = y / (height - 1)
        fill = tuple(round(a + (b - a) * t) for a, b in zip(top, bottom)) + (255,)
        for x in range(width):
            # Distance outside the rounded rectangle's inner box.
            dx = max(radius - x - 0.5, x + 0.5 - (width - radius), 0)
            dy = max(radius - y - 0.5, y + 0.5 - (height - radius), 0)
            d = (dx * dx + dy * dy) ** 0.5
            if d > radius:
                continue
            colour = edge + (255,) if d > radius - 2 else fill
            c.rect(x, y, x + 1, y + 1, colour)
    write_png(BUNDLE + path, c.w, c.h, c.px)


def background():
    """A dark slate tile with a faint diagonal weave."""
    size = 24
    c = Canvas(size, size, (46, 52, 60, 255))
    for y in range(size):
        for x in range(size):
            if (x + y) % 12 == 0:
                c.rect(x, y, x + 1, y + 1, (58, 65, 75, 255))
            elif (x - y) % 12 == 0:
                c.rect(x, y, x + 1, y + 1, (40, 45, 52, 255))
    write_png(BUNDLE + "left_view_bk.png", c.w, c.h, c.px)


if __name__ == "__main__":
    # 60 x 90 pixels: 30 x 45 points at scale 2, the bar's height; the ends
    # round inside the 20-pixel caps.
    rounded_bar("progress-bg.png", 60, 90, 18, (70, 76, 86), (44, 48, 56), (24, 26, 30))
    rounded_bar("progress-fg.png", 60, 90, 18, (96, 196, 120), (38, 140, 72), (24, 96, 48))
    background()
