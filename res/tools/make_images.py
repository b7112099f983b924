#!/usr/bin/env python3
"""Draws the program's built-in pictures and writes them into res/.

Run once by hand after changing a picture:  python3 res/tools/make_images.py res
The .bmp files are 24-bit strips with magenta (0xFF00FF) where the picture
is transparent; the .ico files hold 32-bit images with an AND mask.
Pictures are described on a unit square, so each draws at any size."""
import math
import os
import struct
import sys

MAGENTA = (255, 0, 255)


class Canvas:
    def __init__(self, w, h, fill=MAGENTA):
        self.w, self.h = w, h
        self.px = [[fill] * w for _ in range(h)]

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def blit(self, other, ox, oy):
        for y in range(other.h):
            for x in range(other.w):
                self.put(ox + x, oy + y, other.px[y][x])


class Pen:
    """Draws on a size x size cell with coordinates in 0..1."""

    def __init__(self, canvas, size, tone):
        self.c, self.s, self.tone = canvas, size, tone

    def col(self, c):
        return self.tone(c)

    def poly(self, pts, c):
        pts = [(x * self.s, y * self.s) for x, y in pts]
        for py in range(self.s):
            yc = py + 0.5
            xs = []
            for i in range(len(pts)):
                (x1, y1), (x2, y2) = pts[i], pts[(i + 1) % len(pts)]
                if (y1 <= yc < y2) or (y2 <= yc < y1):
                    xs.append(x1 + (yc - y1) * (x2 - x1) / (y2 - y1))
            xs.sort()
            for a, b in zip(xs[::2], xs[1::2]):
                for px in range(int(math.floor(a + 0.5)), int(math.floor(b + 0.5))):
                    self.c.put(px, py, self.col(c))

    def rect(self, x0, y0, x1, y1, c):
        self.poly([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], c)

    def frame(self, x0, y0, x1, y1, c):
        t = 1.0 / self.s
        self.rect(x0, y0, x1, y0 + t, c)
        self.rect(x0, y1 - t, x1, y1, c)
        self.rect(x0, y0, x0 + t, y1, c)
        self.rect(x1 - t, y0, x1, y1, c)

    def disc(self, cx, cy, r, c, ring=None):
        for py in range(self.s):
            for px in range(self.s):
                d = math.hypot((px + 0.5) / self.s - cx, (py + 0.5) / self.s - cy)
                if d <= r:
                    self.c.put(px, py, self.col(ring if ring and d > r - 1.2 / self.s else c))

    def line(self, x0, y0, x1, y1, c, width=1.5):
        n = int(self.s * 2 * max(abs(x1 - x0), abs(y1 - y0))) + 1
        w = width / self.s / 2
        for i in range(n + 1):
            t = i / n
            x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            self.rect(x - w, y - w, x + w, y + w, c)


BLUE, DKBLUE, GREEN, DKGREEN = (40, 100, 210), (20, 50, 130), (40, 160, 60), (20, 90, 30)
RED, DKRED, YELLOW, ORANGE = (210, 40, 40), (120, 20, 20), (250, 210, 50), (230, 140, 30)
WHITE, BLACK, GREY, DKGREY, BROWN = (255, 255, 255), (0, 0, 0), (170, 170, 170), (90, 90, 90), (150, 100, 50)


def arrow_left(p):
    p.poly([(0.1, 0.5), (0.5, 0.12), (0.5, 0.34), (0.9, 0.34), (0.9, 0.66), (0.5, 0.66), (0.5, 0.88)], GREEN)


def arrow_right(p):
    p.poly([(0.9, 0.5), (0.5, 0.12), (0.5, 0.34), (0.1, 0.34), (0.1, 0.66), (0.5, 0.66), (0.5, 0.88)], GREEN)


def stop(p):
    p.poly([(0.3, 0.08), (0.7, 0.08), (0.92, 0.3), (0.92, 0.7), (0.7, 0.92), (0.3, 0.92), (0.08, 0.7), (0.08, 0.3)], RED)
    p.line(0.32, 0.32, 0.68, 0.68, WHITE, 2)
    p.line(0.68, 0.32, 0.32, 0.68, WHITE, 2)


def refresh(p):
    for i in range(40):
        a = math.radians(40 + i * 7)
        p.rect(0.5 + 0.34 * math.cos(a) - 0.06, 0.5 + 0.34 * math.sin(a) - 0.06,
               0.5 + 0.34 * math.cos(a) + 0.06, 0.5 + 0.34 * math.sin(a) + 0.06, GREEN)
    p.poly([(0.62, 0.06), (0.92, 0.22), (0.62, 0.4)], DKGREEN)


def home(p):
    p.poly([(0.5, 0.08), (0.92, 0.48), (0.08, 0.48)], RED)
    p.rect(0.2, 0.48, 0.8, 0.92, YELLOW)
    p.rect(0.42, 0.62, 0.58, 0.92, BROWN)


def window(p, accent):
    p.rect(0.08, 0.14, 0.92, 0.86, WHITE)
    p.rect(0.08, 0.14, 0.92, 0.3, accent)
    p.frame(0.08, 0.14, 0.92, 0.86, DKGREY)


def new_window(p):
    window(p, BLUE)
    p.disc(0.74, 0.7, 0.2, YELLOW, ORANGE)


def closed_url(p):
    window(p, GREY)
    p.line(0.3, 0.45, 0.7, 0.8, RED, 2)
    p.line(0.7, 0.45, 0.3, 0.8, RED, 2)


def star(p, c=YELLOW, ring=ORANGE):
    pts = []
    for i in range(10):
        r = 0.44 if i % 2 == 0 else 0.18
        a = math.radians(-90 + i * 36)
        pts.append((0.5 + r * math.cos(a), 0.53 + r * math.sin(a)))
    p.poly(pts, ring)
    p.poly([(0.5 + (x - 0.5) * 0.7, 0.53 + (y - 0.53) * 0.7) for x, y in pts], c)


def history(p):
    p.disc(0.5, 0.5, 0.42, WHITE, DKBLUE)
    p.line(0.5, 0.5, 0.5, 0.2, BLACK)
    p.line(0.5, 0.5, 0.72, 0.6, BLACK)


def text_size(p):
    p.poly([(0.05, 0.9), (0.28, 0.2), (0.38, 0.2), (0.6, 0.9), (0.48, 0.9), (0.33, 0.38), (0.17, 0.9)], BLACK)
    p.poly([(0.55, 0.9), (0.72, 0.45), (0.8, 0.45), (0.97, 0.9), (0.88, 0.9), (0.76, 0.6), (0.64, 0.9)], DKBLUE)


def encode(p):
    p.disc(0.5, 0.5, 0.42, BLUE, DKBLUE)
    p.rect(0.1, 0.46, 0.9, 0.54, GREEN)
    p.rect(0.46, 0.1, 0.54, 0.9, GREEN)


def auto_refresh(p):
    history(p)
    p.poly([(0.62, 0.62), (0.98, 0.62), (0.8, 0.98)], GREEN)


def snapshot(p):
    p.rect(0.08, 0.3, 0.92, 0.85, DKGREY)
    p.rect(0.3, 0.18, 0.6, 0.3, DKGREY)
    p.disc(0.5, 0.58, 0.2, BLUE, WHITE)


def full_screen(p):
    p.rect(0.1, 0.1, 0.9, 0.9, WHITE)
    p.frame(0.1, 0.1, 0.9, 0.9, DKBLUE)
    for (x0, y0, x1, y1) in [(0.2, 0.2, 0.42, 0.42), (0.8, 0.2, 0.58, 0.42), (0.2, 0.8, 0.42, 0.58),
                             (0.8, 0.8, 0.58, 0.58)]:
        p.line(x0, y0, x1, y1, BLUE)


def options(p):
    for i in range(8):
        a = math.radians(i * 45)
        cx, cy = 0.5 + 0.36 * math.cos(a), 0.5 + 0.36 * math.sin(a)
        p.rect(cx - 0.09, cy - 0.09, cx + 0.09, cy + 0.09, DKGREY)
    p.disc(0.5, 0.5, 0.32, GREY, DKGREY)
    p.disc(0.5, 0.5, 0.12, MAGENTA)


# The standard toolbar's buttons, in the order of its toolbar resources.
# The explorer bar's panels in their order: favorites, window snapshots, the
# window list, closed pages and the history.
EXPLORER = [star, snapshot, new_window, closed_url, history]

TOOLBAR = [arrow_left, arrow_right, stop, refresh, home, new_window, closed_url, star, history, text_size, encode,
           auto_refresh, snapshot, full_screen, options]


def plain(c):
    return c


def hot(c):
    if c == MAGENTA:
        return c
    return tuple(min(255, v + (255 - v) // 3) for v in c)


def grey(c):
    if c == MAGENTA:
        return c
    v = (c[0] * 30 + c[1] * 59 + c[2] * 11) // 100
    return (128 + v // 2,) * 3


def strip(pictures, w, h, tone=plain, size=None):
    canvas = Canvas(w * len(pictures), h)
    for i, draw in enumerate(pictures):
        cell = Canvas(w, h)
        draw(Pen(cell, size or min(w, h), tone))
        canvas.blit(cell, i * w, 0)
    return canvas


# --- status pane pictures (14 x 14) -------------------------------------------

def online(p):
    p.disc(0.5, 0.5, 0.45, BLUE, DKBLUE)
    p.rect(0.1, 0.46, 0.9, 0.54, GREEN)


def letters_js(p):
    p.rect(0.05, 0.05, 0.95, 0.95, YELLOW)
    p.rect(0.3, 0.2, 0.45, 0.75, BLACK)
    p.rect(0.1, 0.6, 0.45, 0.75, BLACK)
    p.rect(0.55, 0.2, 0.9, 0.32, BLACK)
    p.rect(0.55, 0.2, 0.67, 0.52, BLACK)
    p.rect(0.55, 0.45, 0.9, 0.57, BLACK)
    p.rect(0.78, 0.45, 0.9, 0.8, BLACK)
    p.rect(0.55, 0.7, 0.9, 0.82, BLACK)


def cup(p):
    p.rect(0.15, 0.4, 0.7, 0.9, BROWN)
    p.frame(0.7, 0.5, 0.92, 0.75, BROWN)
    p.line(0.35, 0.1, 0.35, 0.3, GREY)
    p.line(0.5, 0.05, 0.5, 0.3, GREY)


def gear(p):
    options(p)


def download(p):
    p.poly([(0.5, 0.95), (0.1, 0.5), (0.35, 0.5), (0.35, 0.05), (0.65, 0.05), (0.65, 0.5), (0.9, 0.5)], BLUE)


def picture(p):
    p.rect(0.05, 0.15, 0.95, 0.85, (150, 200, 250))
    p.poly([(0.05, 0.85), (0.4, 0.4), (0.7, 0.85)], GREEN)
    p.disc(0.72, 0.35, 0.12, YELLOW)


def note(p):
    p.disc(0.32, 0.75, 0.18, BLACK)
    p.rect(0.42, 0.1, 0.52, 0.75, BLACK)
    p.poly([(0.52, 0.1), (0.9, 0.3), (0.52, 0.4)], BLACK)


def film(p):
    p.rect(0.1, 0.05, 0.9, 0.95, DKGREY)
    for i in range(4):
        p.rect(0.14, 0.1 + i * 0.22, 0.24, 0.2 + i * 0.22, WHITE)
        p.rect(0.76, 0.1 + i * 0.22, 0.86, 0.2 + i * 0.22, WHITE)
    p.rect(0.3, 0.15, 0.7, 0.85, (150, 200, 250))


def message(p):
    p.rect(0.05, 0.1, 0.95, 0.7, WHITE)
    p.frame(0.05, 0.1, 0.95, 0.7, DKGREY)
    p.poly([(0.2, 0.7), (0.45, 0.7), (0.2, 0.95)], DKGREY)


def spare(p):
    star(p)


STATUS = [online, letters_js, cup, gear, download, picture, note, film, message, spare]


def offline_tone(c):
    return grey(c)


def crossed(draw):
    def f(p):
        draw(p)
        p.line(0.1, 0.9, 0.9, 0.1, RED, 2)
    return f


def pane_bitmap(p):
    p.rect(0.15, 0.05, 0.85, 0.95, GREY)
    p.frame(0.15, 0.05, 0.85, 0.95, DKGREY)
    p.rect(0.35, 0.4, 0.65, 0.6, DKGREY)


def lock(open_, colour):
    def f(p):
        p.rect(0.15, 0.45, 0.85, 0.95, colour)
        if open_:
            p.frame(0.55, 0.05, 0.85, 0.5, DKGREY)
        else:
            p.frame(0.3, 0.05, 0.7, 0.5, DKGREY)
    return f


def no_lock(p):
    pass


SECURE = [no_lock, lock(True, GREY), lock(False, RED), lock(False, ORANGE), lock(False, YELLOW), lock(False, GREEN),
          lock(False, BLUE)]


def eye(p, c=BLUE):
    p.poly([(0.05, 0.5), (0.5, 0.2), (0.95, 0.5), (0.5, 0.8)], WHITE)
    p.disc(0.5, 0.5, 0.17, c)


PRIVACY = [no_lock, crossed(lambda p: eye(p, RED))]


# --- tab states (10 x 16: a 10 x 10 picture in the middle) --------------------

def hourglass(p):
    p.poly([(0.15, 0.05), (0.85, 0.05), (0.5, 0.5)], ORANGE)
    p.poly([(0.5, 0.5), (0.85, 0.95), (0.15, 0.95)], ORANGE)
    p.frame(0.1, 0.0, 0.9, 1.0, BROWN)


def dot(colour, ring):
    def f(p):
        p.disc(0.5, 0.5, 0.4, colour, ring)
    return f


TAB_STATES = [lock(False, YELLOW), hourglass, dot(BLUE, DKBLUE), dot(GREY, DKGREY)]


def tab_strip(pictures):
    canvas = Canvas(10 * len(pictures), 16)
    for i, draw in enumerate(pictures):
        cell = Canvas(10, 10)
        draw(Pen(cell, 10, plain))
        canvas.blit(cell, i * 10, 3)
    return canvas


# --- list pictures (16 x 15) ---------------------------------------------------

def folder(open_, badge=None):
    def f(p):
        p.rect(0.05, 0.2, 0.45, 0.32, ORANGE)
        p.rect(0.05, 0.3, 0.95, 0.88, YELLOW)
        p.frame(0.05, 0.3, 0.95, 0.88, BROWN)
        if open_:
            p.poly([(0.15, 0.48), (1.0, 0.48), (0.88, 0.88), (0.05, 0.88)], ORANGE)
        if badge:
            badge(p)
    return f


def page(p, c=WHITE):
    p.poly([(0.18, 0.05), (0.62, 0.05), (0.82, 0.25), (0.82, 0.95), (0.18, 0.95)], c)
    p.frame(0.18, 0.05, 0.82, 0.95, DKGREY)
    for i in range(3):
        p.rect(0.3, 0.4 + i * 0.16, 0.7, 0.46 + i * 0.16, BLUE)


def small_star(p):
    pts = []
    for i in range(10):
        r = 0.3 if i % 2 == 0 else 0.13
        a = math.radians(-90 + i * 36)
        pts.append((0.62 + r * math.cos(a), 0.6 + r * math.sin(a)))
    p.poly(pts, RED)


def chain(p):
    p.frame(0.4, 0.45, 0.75, 0.7, DKBLUE)
    p.frame(0.6, 0.6, 0.95, 0.85, DKBLUE)


FOLDER = [folder(False), folder(True), page, folder(False, small_star), lambda p: page(p, (230, 240, 255)),
          folder(False, chain), snapshot, closed_url]


def script_file(p):
    page(p, (255, 250, 220))
    p.rect(0.3, 0.12, 0.55, 0.26, GREEN)


SCRIPT = [folder(False), folder(True), script_file]


def throbber_background(c):
    for y in range(c.h):
        for x in range(c.w):
            v = 255 - (y * 40) // c.h
            c.put(x, y, (v, v, 255))


# --- icons ---------------------------------------------------------------------

def globe(colour):
    def f(p):
        p.disc(0.5, 0.5, 0.46, colour, DKBLUE)
        p.poly([(0.25, 0.25), (0.5, 0.2), (0.55, 0.45), (0.35, 0.6), (0.2, 0.45)], GREEN)
        p.poly([(0.6, 0.6), (0.8, 0.55), (0.75, 0.8), (0.6, 0.78)], GREEN)
    return f


def welcome_picture():
    """The welcome dialog's left-hand picture: a sky from deep to light blue
    with the program's globe near the top."""
    c = Canvas(123, 208)
    for y in range(c.h):
        t = y / (c.h - 1)
        colour = tuple(int(a + (b - a) * t) for a, b in zip(DKBLUE, (200, 225, 250)))
        for x in range(c.w):
            c.put(x, y, colour)
    globe_cell = Canvas(72, 72)
    globe(BLUE)(Pen(globe_cell, 72, plain))
    for y in range(globe_cell.h):
        for x in range(globe_cell.w):
            if globe_cell.px[y][x] != MAGENTA:
                c.put(25 + x, 24 + y, globe_cell.px[y][x])
    return c


def write_bmp(path, canvas):
    stride = (canvas.w * 3 + 3) & ~3
    rows = b""
    for y in range(canvas.h - 1, -1, -1):
        row = b"".join(struct.pack("BBB", b, g, r) for (r, g, b) in canvas.px[y])
        rows += row + b"\0" * (stride - len(row))
    header = struct.pack("<IiiHHIIiiII", 40, canvas.w, canvas.h, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    data = b"BM" + struct.pack("<IHHI", 14 + len(header) + len(rows), 0, 0, 14 + len(header)) + header + rows
    with open(path, "wb") as f:
        f.write(data)


def icon_image(canvas):
    w, h = canvas.w, canvas.h
    xor = b""
    mask = b""
    mstride = ((w + 31) // 32) * 4
    for y in range(h - 1, -1, -1):
        bits = 0
        mrow = bytearray(mstride)
        for x in range(w):
            c = canvas.px[y][x]
            if c == MAGENTA:
                xor += b"\0\0\0\0"
                mrow[x // 8] |= 0x80 >> (x % 8)
            else:
                xor += struct.pack("BBBB", c[2], c[1], c[0], 255)
        mask += bytes(mrow)
    header = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    return header + xor + mask


def write_ico(path, canvases):
    images = [icon_image(c) for c in canvases]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for c, img in zip(canvases, images):
        out += struct.pack("<BBBBHHII", c.w % 256, c.h % 256, 0, 0, 1, 32, len(img), offset)
        offset += len(img)
    with open(path, "wb") as f:
        f.write(out + b"".join(images))


def write_cur(path, canvas, hot_x, hot_y):
    img = icon_image(canvas)
    out = struct.pack("<HHH", 0, 2, 1)
    out += struct.pack("<BBBBHHII", canvas.w % 256, canvas.h % 256, 0, 0, hot_x, hot_y, len(img), 6 + 16)
    with open(path, "wb") as f:
        f.write(out + img)


ARROW = ["B", "BB", "BWB", "BWWB", "BWWWB", "BWWWWB", "BWWWWWB", "BWWWWWWB", "BWWWWWWWB", "BWWWWWWWWB",
         "BWWWWWWWWWB", "BWWWWWWBBBBB", "BWWWBWWB", "BWWB BWWB", "BWB  BWWB", "BB    BWWB", "B     BWWB",
         "       BWWB", "       BWWB", "        BB"]


def drag_cursor():
    """The pointer of a favorites drag: an arrow (hot spot at its tip) over
    a dotted box standing for the dragged item."""
    c = Canvas(32, 32)
    black, white = (0, 0, 0), (255, 255, 255)
    for y, row in enumerate(ARROW):
        for x, p in enumerate(row):
            if p != " ":
                c.put(x, y, black if p == "B" else white)
    for x in range(12, 26):
        for y in range(20, 29):
            if x in (12, 25) or y in (20, 28):
                c.put(x, y, black if (x + y) % 2 == 0 else white)
    return c


def picture_icon(draw, size):
    c = Canvas(size, size)
    draw(Pen(c, size, plain))
    return c


def magnifier(p):
    p.disc(0.4, 0.4, 0.3, WHITE, DKBLUE)
    p.line(0.6, 0.6, 0.9, 0.9, BROWN, 3)


def find_page(p):
    p.rect(0.12, 0.05, 0.7, 0.95, WHITE)
    p.frame(0.12, 0.05, 0.7, 0.95, DKGREY)
    magnifier(p)


def find_web(p):
    globe(BLUE)(p)
    magnifier(p)


def highlight(p):
    p.rect(0.05, 0.35, 0.95, 0.7, YELLOW)
    p.poly([(0.55, 0.1), (0.8, 0.1), (0.5, 0.8), (0.35, 0.8)], DKGREY)


def engine(colour):
    def f(p):
        p.disc(0.5, 0.5, 0.42, colour, DKGREY)
        magnifier(p)
    return f


def unknown_engine(p):
    p.disc(0.5, 0.5, 0.42, GREY, DKGREY)
    p.line(0.3, 0.3, 0.7, 0.7, RED, 2)
    p.line(0.7, 0.3, 0.3, 0.7, RED, 2)


# The engines' icons: image 1 stands for a shortcut no engine has.
ENGINES = [engine(BLUE), unknown_engine, engine(GREEN), engine(RED), engine(YELLOW), engine(ORANGE),
           engine(BROWN), engine(WHITE)]


def main(folder_out):
    def bmp(name, canvas):
        write_bmp(os.path.join(folder_out, name), canvas)

    for letter, size in (("S", 16), ("L", 20)):
        bmp("TBar%sN.bmp" % letter, strip(TOOLBAR, size, size))
        bmp("TBar%sH.bmp" % letter, strip(TOOLBAR, size, size, hot))
        bmp("TBar%sD.bmp" % letter, strip(TOOLBAR, size, size, grey))
    bmp("StatusE.bmp", strip(STATUS, 14, 14))
    bmp("StatusD.bmp", strip([crossed(d) for d in STATUS[:8]] + STATUS[8:], 14, 14, offline_tone))
    bmp("Secure.bmp", strip(SECURE, 14, 14))
    bmp("Privacy.bmp", strip(PRIVACY, 14, 14))
    bmp("PaneBitmap.bmp", strip([pane_bitmap], 14, 14))
    bmp("TabIcon.bmp", tab_strip(TAB_STATES))
    bmp("Go.bmp", strip([arrow_right], 16, 16))
    bmp("Hilight.bmp", strip([highlight], 16, 16))
    bmp("FindPage.bmp", strip([find_page], 16, 16))
    bmp("FindWeb.bmp", strip([find_web], 16, 16))
    bmp("SEngines.bmp", strip(ENGINES, 16, 16))
    bmp("Explorer.bmp", strip(EXPLORER, 16, 16))
    # The window list: the root, a new tab, then loading, loaded and not yet seen, seen.
    bmp("WndList.bmp", strip([new_window, lambda p: window(p, GREY)] + TAB_STATES[1:], 16, 16))
    bmp("Folder.bmp", strip(FOLDER, 16, 15, size=15))
    bmp("Script.bmp", strip(SCRIPT, 16, 15, size=15))
    band = Canvas(48, 48)
    throbber_background(band)
    bmp("Throbber.bmp", band)
    bmp("Welcome.bmp", welcome_picture())
    write_ico(os.path.join(folder_out, "Tarnwick.ico"), [picture_icon(globe(BLUE), 32), picture_icon(globe(BLUE), 16)])
    write_cur(os.path.join(folder_out, "DragFavorite.cur"), drag_cursor(), 0, 0)
    trays = {"Tray0.ico": BLUE, "Tray0Classic.ico": (60, 120, 200), "Tray1.ico": GREEN, "Tray2.ico": ORANGE,
             "Tray3.ico": RED, "Tray4.ico": GREY}
    for name, colour in trays.items():
        write_ico(os.path.join(folder_out, name), [picture_icon(globe(colour), 16)])


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "res")
