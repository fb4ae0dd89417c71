#!/usr/bin/env python3
"""Draws the card editor's pictures into resources/resource.bundle/, at
double density for a 320-point screen: backgrounds, the row column, the
head, the field-image strip, the bottom bar and its icons, the row buttons.
Run from the repository root; the output is deterministic."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw_help_images import Canvas, write_png  # noqa: E402

OUT = "resources/resource.bundle/"
CLEAR = (0, 0, 0, 0)
WHITE = (255, 255, 255, 255)
INK = (70, 78, 90, 255)
BLUE = (34, 120, 200, 255)


class Pic(Canvas):
    def blend(self, x, y, colour, cover=1.0):
        if not (0 <= x < self.w and 0 <= y < self.h) or cover <= 0:
            return
        i = 4 * (y * self.w + x)
        a = colour[3] / 255.0 * min(cover, 1.0)
        da = self.px[i + 3] / 255.0
        oa = a + da * (1 - a)
        for k in range(3):
            src, dst = colour[k], self.px[i + k]
            self.px[i + k] = int(round((src * a + dst * da * (1 - a)) / oa)) if oa > 0 else 0
        self.px[i + 3] = int(round(oa * 255))

    def round_rect(self, x0, y0, x1, y1, r, colour):
        for y in range(y0, y1):
            for x in range(x0, x1):
                cx = min(max(x + 0.5, x0 + r), x1 - r)
                cy = min(max(y + 0.5, y0 + r), y1 - r)
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                self.blend(x, y, colour, r + 0.5 - d)

    def disc(self, cx, cy, r, colour):
        for y in range(int(cy - r - 1), int(cy + r + 2)):
            for x in range(int(cx - r - 1), int(cx + r + 2)):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                self.blend(x, y, colour, r + 0.5 - d)

    def ring(self, cx, cy, r, t, colour):
        for y in range(int(cy - r - 1), int(cy + r + 2)):
            for x in range(int(cx - r - 1), int(cx + r + 2)):
                d = abs(math.hypot(x + 0.5 - cx, y + 0.5 - cy) - r)
                self.blend(x, y, colour, t / 2 + 0.5 - d)

    def line(self, x0, y0, x1, y1, t, colour):
        n = int(max(abs(x1 - x0), abs(y1 - y0)) * 2) + 1
        for k in range(n + 1):
            f = k / n
            self.disc(x0 + (x1 - x0) * f, y0 + (y1 - y0) * f, t / 2, colour)

    def gradient(self, top, bottom):
        for y in range(self.h):
            f = y / max(1, self.h - 1)
            c = tuple(int(top[k] + (bottom[k] - top[k]) * f) for k in range(4))
            self.rect(0, y, self.w, y + 1, c)

    def save(self, name):
        write_png(OUT + name + ".png", self.w, self.h, self.px)


def background():
    p = Pic(32, 32, (236, 239, 243, 255))
    for y in range(0, 32, 4):
        p.rect(0, y, 32, y + 1, (230, 233, 238, 255))
    p.save("cardeditbk")
    s = Pic(640, 4, (200, 205, 212, 255))
    s.rect(0, 2, 640, 4, (250, 250, 252, 255))
    s.save("editcardheadseperator")


def column():
    top = Pic(600, 20, CLEAR)
    top.round_rect(0, 0, 600, 40, 14, (210, 214, 220, 255))
    top.round_rect(2, 2, 598, 40, 12, WHITE)
    top.save("card_detail_back_top")
    bottom = Pic(600, 8, CLEAR)
    bottom.rect(0, 0, 600, 8, (210, 214, 220, 255))
    bottom.rect(2, 0, 598, 8, WHITE)
    bottom.save("card_detail_back_bottom")


def bar_buttons():
    for name, colour in (("back_normal", INK), ("back_highlight", (40, 44, 52, 255)),
                         ("ok_normal", BLUE), ("ok_pressed", (20, 80, 150, 255))):
        p = Pic(100, 60, CLEAR)
        p.round_rect(0, 6, 100, 54, 10, colour)
        if name.startswith("back"):
            p.line(40, 30, 56, 18, 5, WHITE)
            p.line(40, 30, 56, 42, 5, WHITE)
        else:
            p.line(34, 31, 46, 42, 5, WHITE)
            p.line(46, 42, 68, 19, 5, WHITE)
        p.save(name)


def row_buttons():
    cat = Pic(94, 60, CLEAR)
    cat.round_rect(0, 0, 94, 60, 12, (0, 0, 0, 40))
    cat.save("category_button_pressed")
    edit_bk = Pic(94, 60, CLEAR)
    edit_bk.round_rect(0, 0, 94, 60, 12, (0, 0, 0, 40))
    edit_bk.save("card_detail_edit_bk")
    pen = Pic(36, 36, CLEAR)
    grey = (140, 146, 158, 255)
    pen.line(10, 26, 24, 12, 7, grey)  # the pencil's body
    pen.line(25, 11, 28, 8, 7, (200, 110, 100, 255))  # its eraser
    pen.line(6, 30, 9, 27, 3, grey)  # its tip
    pen.rect(5, 32, 31, 34, grey)  # the line it draws
    pen.save("edititem")


def head():
    title = Pic(40, 60, CLEAR)
    title.round_rect(0, 0, 40, 60, 6, (205, 210, 218, 255))
    title.round_rect(2, 2, 38, 58, 5, (250, 251, 252, 255))
    title.save("cardedittitlebk")
    frame = Pic(128, 128, CLEAR)
    frame.round_rect(0, 0, 128, 128, 18, (196, 202, 210, 255))
    frame.round_rect(3, 3, 125, 125, 16, WHITE)
    frame.save("avatar_background")
    for name, tone in (("default_avatar", (170, 178, 190, 255)), ("socialavatar", (120, 160, 200, 255))):
        a = Pic(112, 112, CLEAR)
        a.round_rect(0, 0, 112, 112, 14, (228, 232, 238, 255))
        a.disc(56, 42, 22, tone)
        a.round_rect(18, 72, 94, 112, 30, tone)
        a.rect(18, 100, 94, 112, (228, 232, 238, 255))
        a.save(name)
    cam = Pic(44, 44, CLEAR)
    cam.disc(22, 22, 21, (60, 66, 76, 255))
    cam.round_rect(10, 15, 34, 32, 3, WHITE)
    cam.rect(17, 12, 27, 16, WHITE)
    cam.disc(22, 23.5, 5, (60, 66, 76, 255))
    cam.save("card_edit_avatra_camera")
    for name, fill in (("cardimagedisplay_normal", (90, 98, 110, 255)),
                       ("cardimagedisplay_highlight", BLUE)):
        t = Pic(60, 120, CLEAR)
        t.round_rect(0, 0, 80, 120, 16, fill)
        t.round_rect(14, 44, 50, 76, 4, WHITE)
        t.rect(19, 52, 35, 55, fill)
        t.rect(19, 60, 45, 62, fill)
        t.rect(19, 66, 41, 68, fill)
        t.save(name)
    zoom = Pic(640, 384, (52, 56, 64, 255))
    for y in range(0, 384, 16):
        zoom.rect(0, y, 640, y + 1, (58, 62, 70, 255))
    zoom.save("editcardimagebk")
    line = Pic(640, 4, (30, 32, 36, 255))
    line.save("cardimagedisplayseperatorline")


def bottom_bar():
    bk = Pic(640, 88, CLEAR)
    bk.gradient((72, 78, 90, 255), (44, 48, 56, 255))
    bk.rect(0, 0, 640, 2, (110, 116, 128, 255))
    bk.save("card_edit_bottom_buttons_bk")
    sep = Pic(2, 60, (28, 30, 36, 255))
    sep.rect(1, 0, 2, 60, (96, 102, 114, 255))
    sep.save("card_edit_vertical_seperator_line")
    hi = Pic(150, 84, CLEAR)
    hi.round_rect(0, 0, 150, 84, 14, (255, 255, 255, 60))
    hi.save("card_edit_highlight")

    def icon(name, draw):
        p = Pic(56, 56, CLEAR)
        draw(p)
        p.save(name)

    def add(p):
        p.ring(28, 28, 24, 4, WHITE)
        p.line(28, 16, 28, 40, 5, WHITE)
        p.line(16, 28, 40, 28, 5, WHITE)

    def delete(p):
        p.rect(14, 12, 42, 16, WHITE)
        p.rect(23, 7, 33, 12, WHITE)
        p.round_rect(16, 18, 40, 50, 3, WHITE)
        for x in (22, 27, 32):
            p.rect(x, 23, x + 2, 45, (60, 66, 76, 255))

    def template(p):
        for (x, y) in ((8, 8), (30, 8), (8, 30), (30, 30)):
            p.round_rect(x, y, x + 18, y + 18, 3, WHITE)

    def export(p):
        p.round_rect(10, 22, 46, 50, 4, WHITE)
        p.round_rect(14, 26, 42, 46, 2, (60, 66, 76, 255))
        p.line(28, 38, 28, 8, 5, WHITE)
        p.line(28, 8, 19, 17, 5, WHITE)
        p.line(28, 8, 37, 17, 5, WHITE)

    icon("card_edit_add", add)
    icon("card_edit_delete", delete)
    icon("card_edit_select_template", template)
    icon("card_edit_export", export)


def item_edit():
    for name, fill in (("card_item_edit_sub_category_normal", (96, 110, 130, 255)),
                       ("card_item_edit_sub_category_highlight", (60, 72, 90, 255))):
        p = Pic(120, 60, CLEAR)
        p.round_rect(0, 0, 120, 60, 10, fill)
        p.save(name)
    bk = Pic(40, 60, CLEAR)
    bk.round_rect(0, 0, 40, 60, 6, (196, 202, 210, 255))
    bk.round_rect(2, 2, 38, 58, 5, WHITE)
    bk.save("card_editItem_bk")
    d = Pic(52, 52, CLEAR)
    d.disc(26, 26, 24, (210, 70, 60, 255))
    d.rect(14, 23, 38, 29, WHITE)
    d.save("card_item_edit_delete")


def display_cell():
    for name, fill in (("sms", (60, 160, 90, 255)), ("sms_pressed", (40, 120, 70, 255))):
        p = Pic(60, 60, CLEAR)
        p.round_rect(4, 10, 56, 46, 8, fill)
        p.line(20, 46, 14, 54, 5, fill)
        for x in (18, 30, 42):
            p.disc(x, 28, 3, WHITE)
        p.save(name)
    line = Pic(16, 2, (210, 214, 220, 255))
    line.save("card_detail_line")


def strip():
    # Behind the field images of the item edit screen and its bottom line.
    bk = Pic(16, 16, (246, 247, 249, 255))
    bk.save("card_binary_image_bk")
    line = Pic(16, 4, (200, 205, 212, 255))
    line.save("loop_bit_view_line")


if __name__ == "__main__":
    background()
    column()
    bar_buttons()
    row_buttons()
    head()
    bottom_bar()
    strip()
    item_edit()
    display_cell()
