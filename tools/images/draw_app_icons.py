#!/usr/bin/env python3
"""Draws the application's own icons into resources/: the side menu's row
icons, the bar buttons (menu, sort, back), the card package's camera and
group buttons and the sort menu's icons. Each icon is written at 1x and
@2x. Run from the repository root; the output is deterministic."""
import math
import struct
import zlib

WHITE = (235, 235, 235, 255)
LIGHT = (225, 228, 227, 255)
ORANGE = (245, 150, 40, 255)
CLEAR = (0, 0, 0, 0)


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
    """Shapes in points of a w x h icon, drawn at `scale` pixels a point."""

    def __init__(self, w, h, scale):
        self.s = scale
        self.w, self.h = w * scale, h * scale
        self.px = bytearray(bytes(CLEAR) * (self.w * self.h))

    def _set(self, x, y, colour):
        if 0 <= x < self.w and 0 <= y < self.h:
            i = 4 * (y * self.w + x)
            self.px[i:i + 4] = bytes(colour)

    def rect(self, x0, y0, x1, y1, colour):
        s = self.s
        for y in range(round(y0 * s), round(y1 * s)):
            for x in range(round(x0 * s), round(x1 * s)):
                self._set(x, y, colour)

    def frame(self, x0, y0, x1, y1, t, colour):
        self.rect(x0, y0, x1, y0 + t, colour)
        self.rect(x0, y1 - t, x1, y1, colour)
        self.rect(x0, y0, x0 + t, y1, colour)
        self.rect(x1 - t, y0, x1, y1, colour)

    def disc(self, cx, cy, r, colour, inner=0.0):
        s = self.s
        for y in range(self.h):
            for x in range(self.w):
                d = math.hypot((x + 0.5) / s - cx, (y + 0.5) / s - cy)
                if inner <= d <= r:
                    self._set(x, y, colour)

    def line(self, x0, y0, x1, y1, t, colour):
        s = self.s
        steps = int(max(abs(x1 - x0), abs(y1 - y0)) * s * 2) + 1
        for k in range(steps + 1):
            f = k / steps
            x, y = x0 + (x1 - x0) * f, y0 + (y1 - y0) * f
            self.rect(x - t / 2, y - t / 2, x + t / 2, y + t / 2, colour)


def menu_rows(c):  # three bars
    for y in (7, 13.5, 20):
        c.rect(6, y, 24, y + 3, WHITE)


def sort_arrows(c):  # an up and a down arrow
    c.rect(9, 7, 12, 24, WHITE)
    c.line(10.5, 6, 5.5, 12, 2.5, WHITE)
    c.line(10.5, 6, 15.5, 12, 2.5, WHITE)
    c.rect(18, 6, 21, 23, WHITE)
    c.line(19.5, 24, 14.5, 18, 2.5, WHITE)
    c.line(19.5, 24, 24.5, 18, 2.5, WHITE)


def back_arrow(c, colour=WHITE):
    c.line(19, 6, 10, 15, 3, colour)
    c.line(10, 15, 19, 24, 3, colour)


def back_arrow_pressed(c):
    back_arrow(c, ORANGE)


def card(c, x0, y0, x1, y1):
    c.frame(x0, y0, x1, y1, 2, LIGHT)
    c.rect(x0 + 4, y0 + 4, x0 + 10, y0 + 10, ORANGE)
    c.rect(x0 + 12, y0 + 5, x1 - 4, y0 + 7, LIGHT)
    c.rect(x0 + 12, y0 + 9, x1 - 8, y0 + 11, LIGHT)


def package(c):
    card(c, 2, 3, 26, 19)
    c.rect(5, 21, 23, 23, LIGHT)


def add(c):
    card(c, 2, 3, 22, 18)
    c.rect(21, 14, 24, 25, ORANGE)
    c.rect(17, 18, 28, 21, ORANGE)


def sync(c):
    c.disc(15, 12.5, 10, LIGHT, inner=7.5)
    c.rect(13, 0, 27, 8, CLEAR)
    c.line(22, 2, 25, 8, 2.5, ORANGE)
    c.line(25, 8, 19, 9, 2.5, ORANGE)


def manage(c):
    for k, y in enumerate((4, 11, 18)):
        c.rect(4, y, 8, y + 4, ORANGE if k == 1 else LIGHT)
        c.rect(10, y + 1, 26, y + 3, LIGHT)


def mine(c):
    c.disc(15, 8, 5, LIGHT)
    c.disc(15, 24, 10, LIGHT)
    c.rect(0, 24, 30, 25, CLEAR)


def search(c):
    c.disc(12, 11, 8, LIGHT, inner=5.5)
    c.line(17.5, 16.5, 25, 23, 3, ORANGE)


def statistics(c):
    c.rect(3, 22, 27, 24, LIGHT)
    for x, h in ((5, 8), (11, 14), (17, 11), (23, 18)):
        c.rect(x, 22 - h, x + 4, 22, ORANGE if x == 17 else LIGHT)


def setting(c):
    c.disc(15, 12.5, 9, LIGHT, inner=3.5)
    for a in range(8):
        r = a * math.pi / 4
        c.line(15 + 9 * math.cos(r), 12.5 + 9 * math.sin(r), 15 + 11.5 * math.cos(r), 12.5 + 11.5 * math.sin(r), 3, LIGHT)


def camera(c):  # 40 x 35
    c.rect(4, 9, 36, 31, LIGHT)
    c.rect(13, 5, 27, 10, LIGHT)
    c.disc(20, 20, 7.5, (64, 63, 63, 255))
    c.disc(20, 20, 5, ORANGE)


def group_button(c):  # 40 x 40: a light rounded tile the group's name sits on
    c.disc(20, 20, 19, (200, 200, 196, 255))
    c.disc(20, 20, 17.5, (246, 246, 242, 255))


def name_order(c):  # 20 x 20: "A" over "Z"
    c.line(4, 16, 8, 3, 2, ORANGE)
    c.line(8, 3, 12, 16, 2, ORANGE)
    c.rect(5.5, 10, 10.5, 12, ORANGE)
    c.rect(14, 4, 17, 17, ORANGE)


def time_order(c):  # 20 x 20: a clock
    c.disc(10, 10, 8.5, ORANGE, inner=6.5)
    c.rect(9, 4.5, 11, 11, ORANGE)
    c.rect(9, 9, 14, 11, ORANGE)


def close_order(c):  # 20 x 20: a heart
    c.disc(6.5, 7.5, 4, ORANGE)
    c.disc(13.5, 7.5, 4, ORANGE)
    for i in range(7):
        c.line(3 + i, 9 + i * 0.9, 17 - i, 9 + i * 0.9, 1.5, ORANGE)
    c.line(4, 10, 10, 17, 2, ORANGE)
    c.line(16, 10, 10, 17, 2, ORANGE)


def edit_pen(c):  # 20 x 20: a pencil
    c.line(4, 16, 14, 6, 3, ORANGE)
    c.line(14, 6, 16, 4, 3, LIGHT)
    c.rect(3, 15, 6, 18, LIGHT)


def delete_bin(c):  # 20 x 20: a bin
    c.rect(4, 4, 16, 6, ORANGE)
    c.rect(8, 2, 12, 4, ORANGE)
    c.frame(5, 7, 15, 18, 1.5, ORANGE)
    c.rect(9.25, 9, 10.75, 16, ORANGE)


def save_disk(c):  # 35 x 30: a floppy disk
    c.frame(8, 4, 28, 26, 2.5, WHITE)
    c.rect(12, 4, 24, 11, WHITE)
    c.rect(12, 17, 24, 26, WHITE)


def field_delete(c):  # 30 x 30: a grey circle with a cross
    c.disc(15, 15, 11, (190, 190, 190, 255))
    c.line(10.5, 10.5, 19.5, 19.5, 2.5, (255, 255, 255, 255))
    c.line(19.5, 10.5, 10.5, 19.5, 2.5, (255, 255, 255, 255))


def call_phone(c):  # 30 x 30: a green handset
    green = (60, 180, 90, 255)
    c.disc(15, 15, 14, green)
    c.line(10, 9, 12, 13, 3.5, WHITE)
    c.line(12, 13, 17, 18, 2.5, WHITE)
    c.line(17, 18, 21, 20, 3.5, WHITE)


def person_thumb(c):  # 80 x 65: a head and shoulders on a card
    c.rect(0, 0, 80, 65, (225, 225, 225, 255))
    c.disc(40, 24, 12, (150, 150, 150, 255))
    c.disc(40, 66, 26, (150, 150, 150, 255))
    c.rect(0, 63, 80, 65, (225, 225, 225, 255))


ICONS = [
    ("package_menu", 30, 25, package),
    ("add_menu", 30, 25, add),
    ("sync_menu", 30, 25, sync),
    ("manage_menu", 30, 25, manage),
    ("my_menu", 30, 25, mine),
    ("search_menu", 30, 25, search),
    ("statistics_menu", 30, 25, statistics),
    ("setting_menu", 30, 25, setting),
    ("icon_menu", 30, 30, menu_rows),
    ("icon_sort", 30, 30, sort_arrows),
    ("return_back_normal", 30, 30, back_arrow),
    ("return_back_pressed", 30, 30, back_arrow_pressed),
    ("photo", 40, 35, camera),
    ("group_normal", 40, 40, group_button),
    ("name_order", 20, 20, name_order),
    ("time_order", 20, 20, time_order),
    ("close_order", 20, 20, close_order),
    ("edit", 20, 20, edit_pen),
    ("card_info_delete", 20, 20, delete_bin),
    ("save", 35, 30, save_disk),
    ("card_field_delete", 30, 30, field_delete),
    ("call_phone_pressed", 30, 30, call_phone),
    ("person_thumb", 80, 65, person_thumb),
]

def write_icons(icons):
    """Writes each (name, width, height, draw) icon as resources/NAME.png and NAME@2x.png."""
    for name, w, h, draw in icons:
        for scale, suffix in ((1, ""), (2, "@2x")):
            c = Canvas(w, h, scale)
            draw(c)
            write_png("resources/%s%s.png" % (name, suffix), c.w, c.h, c.px)


if __name__ == "__main__":
    write_icons(ICONS)
