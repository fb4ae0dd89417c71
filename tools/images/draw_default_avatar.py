#!/usr/bin/env python3
"""Draws resources/resource.bundle/defaultavatar.png, the picture a contact
saved from the card editor gets: a light silhouette of head and shoulders on
a grey-blue square. Run from the repository root; the output is
deterministic."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw_help_images import write_png  # noqa: E402

SIZE = 160


def avatar():
    px = bytearray()
    head = (SIZE / 2, SIZE * 0.38, SIZE * 0.19)  # centre x, centre y, radius
    body = (SIZE / 2, SIZE * 1.02, SIZE * 0.40)
    for y in range(SIZE):
        for x in range(SIZE):
            cx, cy = x + 0.5, y + 0.5
            inside = any((cx - ox) ** 2 + (cy - oy) ** 2 <= r * r for ox, oy, r in (head, body))
            px.extend((236, 240, 244, 255) if inside else (150, 164, 182, 255))
    write_png("resources/resource.bundle/defaultavatar.png", SIZE, SIZE, px)


if __name__ == "__main__":
    avatar()
