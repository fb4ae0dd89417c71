#!/usr/bin/env python3
"""Draws the capture tips' pictures into resources/resource.bundle/:
help_head.png (the header bar, stretched between 40-point caps) and
help_show.png (a card held in the viewfinder, its corners on the four
markers). Run from the repository root; the output is deterministic."""
import struct
import zlib


def write_png(path, width, height, pixels):
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        raw.extend(pixels[y * width * 4:(y + 1) * width * 4])

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


class Canvas:
    def __init__(self, width, height, colour):
        self.w, self.h = width, height
        self.px = bytearray(bytes(colour) * (width * height))

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                i = 4 * (y * self.w + x)
                self.px[i:i + 4] = bytes(colour)

    def frame(self, x0, y0, x1, y1, t, colour):
        self.rect(x0, y0, x1, y0 + t, colour)
        self.rect(x0, y1 - t, x1, y1, colour)
        self.rect(x0, y0, x0 + t, y1, colour)
        self.rect(x1 - t, y0, x1, y1, colour)


def head():
    c = Canvas(168, 88, (0, 0, 0, 255))  # a middle of 4 points between the 40-point caps
    for y in range(88):
        v = 58 - y * 30 // 88
        c.rect(0, y, 168, y + 1, (v, v + 4, v + 12, 255))
    c.rect(0, 84, 168, 88, (255, 140, 0, 255))  # the accent line under the header
    write_png("resources/resource.bundle/help_head.png", c.w, c.h, c.px)


def show():
    c = Canvas(480, 640, (0, 0, 0, 0))
    # The phone, its screen and the card in the viewfinder.
    c.rect(40, 0, 440, 640, (70, 70, 76, 255))
    c.rect(60, 60, 420, 580, (28, 32, 40, 255))
    card = (90, 212, 390, 392)  # 5:3
    c.rect(card[0], card[1], card[2], card[3], (250, 250, 246, 255))
    c.rect(card[0] + 20, card[1] + 24, card[0] + 120, card[1] + 40, (40, 40, 40, 255))  # name
    c.rect(card[0] + 20, card[1] + 50, card[0] + 90, card[1] + 58, (120, 120, 120, 255))  # title
    for k in range(4):
        y = card[1] + 96 + k * 18
        c.rect(card[0] + 20, y, card[0] + 200 - 25 * (k % 2), y + 7, (90, 90, 90, 255))
    c.rect(card[2] - 70, card[1] + 20, card[2] - 20, card[1] + 70, (30, 110, 200, 255))  # logo
    # The four markers, each an L around a card corner.
    green = (60, 200, 90, 255)
    arm, t, off = 36, 6, 8
    for (x, y, dx, dy) in ((card[0], card[1], 1, 1), (card[2], card[1], -1, 1),
                           (card[0], card[3], 1, -1), (card[2], card[3], -1, -1)):
        cx, cy = x - dx * off, y - dy * off
        xa, xb = sorted((cx, cx + dx * arm))
        ya, yb = sorted((cy, cy + dy * t))
        c.rect(xa, ya, xb, yb, green)
        xa, xb = sorted((cx, cx + dx * t))
        ya, yb = sorted((cy, cy + dy * arm))
        c.rect(xa, ya, xb, yb, green)
    # The shutter button below the screen.
    c.frame(210, 592, 270, 636, 4, (200, 200, 200, 255))
    write_png("resources/resource.bundle/help_show.png", c.w, c.h, c.px)


if __name__ == "__main__":
    head()
    show()
