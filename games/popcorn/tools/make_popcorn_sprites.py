#!/usr/bin/env python3
"""Draws the popcorn levels' pictures into content/sprites/popcorn/: the vehicle sign pictures,
the background strips, the mark indicators and the fallen-piece indicators. Plain Python (the
PNG writer of tools/asset_gen/picture_file.py, shapes drawn with coverage sampling); the same files on every run."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools", "asset_gen"))
import picture_file  # noqa: E402  (the shared PNG writer)

# 5 x 7 letters for the signs, rows top to bottom.
GLYPHS = {
    "P": ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "!": ["00100", "00100", "00100", "00100", "00100", "00000", "00100"],
    "Y": ["10001", "10001", "01010", "00100", "00100", "00100", "00100"],
    "U": ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    "C": ["01111", "10000", "10000", "10000", "10000", "10000", "01111"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
}


class Canvas:
    def __init__(self, width, height, fill=(0, 0, 0, 0)):
        self.w, self.h = width, height
        self.px = [list(fill) for _ in range(width * height)]

    def blend(self, x, y, colour, coverage=1.0):
        if not (0 <= x < self.w and 0 <= y < self.h) or coverage <= 0:
            return
        r, g, b, a = colour
        a = a * min(1.0, coverage) / 255.0
        p = self.px[y * self.w + x]
        out_a = a + p[3] / 255.0 * (1 - a)
        if out_a <= 0:
            return
        for i, c in enumerate((r, g, b)):
            p[i] = int((c * a + p[i] * (p[3] / 255.0) * (1 - a)) / out_a + 0.5)
        p[3] = int(out_a * 255 + 0.5)

    def shape(self, inside, box, colour):
        """Fills where inside(x, y) holds, sampled 4 x 4 per pixel for soft edges."""
        x0, y0, x1, y1 = (max(0, int(box[0])), max(0, int(box[1])), min(self.w, int(box[2]) + 1), min(self.h, int(box[3]) + 1))
        for y in range(y0, y1):
            for x in range(x0, x1):
                hits = sum(inside(x + (i + 0.5) / 4, y + (j + 0.5) / 4) for i in range(4) for j in range(4))
                self.blend(x, y, colour, hits / 16.0)

    def circle(self, cx, cy, r, colour):
        self.shape(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, (cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1), colour)

    def rect(self, x0, y0, x1, y1, colour, radius=0):
        def inside(x, y):
            if not (x0 <= x <= x1 and y0 <= y <= y1):
                return False
            dx = max(x0 + radius - x, 0, x - (x1 - radius))
            dy = max(y0 + radius - y, 0, y - (y1 - radius))
            return dx * dx + dy * dy <= radius * radius
        self.shape(inside, (x0, y0, x1, y1), colour)

    def polygon(self, points, colour):
        def inside(x, y):
            c = False
            for i in range(len(points)):
                (ax, ay), (bx, by) = points[i], points[i - 1]
                if (ay > y) != (by > y) and x < (bx - ax) * (y - ay) / (by - ay) + ax:
                    c = not c
            return c
        xs, ys = [p[0] for p in points], [p[1] for p in points]
        self.shape(inside, (min(xs), min(ys), max(xs), max(ys)), colour)

    def line(self, ax, ay, bx, by, width, colour):
        def inside(x, y):
            vx, vy = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy)))
            return (x - ax - t * vx) ** 2 + (y - ay - t * vy) ** 2 <= (width / 2) ** 2
        pad = width
        self.shape(inside, (min(ax, bx) - pad, min(ay, by) - pad, max(ax, bx) + pad, max(ay, by) + pad), colour)

    def text(self, word, cx, cy, cell, colour):
        width = len(word) * 6 * cell - cell
        x = cx - width / 2
        for ch in word:
            for row, bits in enumerate(GLYPHS[ch]):
                for col, bit in enumerate(bits):
                    if bit == "1":
                        px, py = x + col * cell, cy - 3.5 * cell + row * cell
                        self.rect(px, py, px + cell - 0.5, py + cell - 0.5, colour, radius=cell * 0.3)
            x += 6 * cell

    def save(self, path):
        raw = b"".join(b"\x00" + bytes(v for p in self.px[y * self.w:(y + 1) * self.w] for v in p) for y in range(self.h))
        picture_file.write_png(path, self.w, self.h, raw)
        print(os.path.basename(path), f"{self.w}x{self.h}")


WHITE = (255, 255, 255, 255)
CREAM = (255, 243, 200, 255)
RED = (222, 52, 46, 255)
YELLOW = (255, 205, 40, 255)
DARK = (60, 40, 40, 255)


def kernel(c, cx, cy, r, colour=CREAM):
    """A popped kernel: a cluster of puffs."""
    for dx, dy, k in ((0, 0, 0.62), (-0.45, -0.2, 0.5), (0.45, -0.25, 0.5), (-0.2, 0.4, 0.48), (0.3, 0.38, 0.46)):
        c.circle(cx + dx * r, cy + dy * r, k * r, colour)


def sign(word, background, letters):
    c = Canvas(128, 64)
    c.rect(2, 2, 125, 61, background, radius=10)
    c.rect(6, 6, 121, 57, (255, 255, 255, 60), radius=7)
    c.text(word, 64, 32, 4 if len(word) <= 3 else 3.6, letters)
    return c


def sign_bucket():
    c = Canvas(128, 64)
    c.rect(2, 2, 125, 61, (40, 120, 200, 255), radius=10)
    c.polygon([(44, 20), (84, 20), (78, 58), (50, 58)], WHITE)
    for x in (52, 64, 76):  # red stripes of the bucket
        c.polygon([(x - 4, 20), (x + 4, 20), (x + 3, 58), (x - 3, 58)], RED)
    for cx, cy in ((50, 18), (62, 13), (74, 17), (56, 24), (70, 23)):
        kernel(c, cx, cy, 8)
    return c


def background(kind):
    w, h = 270, 120
    c = Canvas(w, h, (0, 0, 0, 255))
    tops = {"clouds": ((120, 190, 250), (200, 230, 255)), "dots": ((255, 200, 120), (255, 235, 190)),
            "stripes": ((170, 130, 230), (220, 200, 250)), "confetti": ((90, 200, 170), (200, 245, 230))}
    top, bottom = tops[kind]
    for y in range(h):
        t = y / (h - 1)
        colour = [int(a + (b - a) * t) for a, b in zip(top, bottom)]
        for x in range(w):
            c.px[y * w + x] = colour + [255]
    if kind == "clouds":
        for cx, cy, r in ((50, 70, 22), (75, 62, 28), (100, 72, 20), (190, 40, 18), (212, 34, 24), (232, 44, 16)):
            c.circle(cx, cy, r, (255, 255, 255, 230))
    elif kind == "dots":
        for j in range(4):
            for i in range(9):
                c.circle(15 + i * 30 + (15 if j % 2 else 0), 15 + j * 30, 6, (255, 255, 255, 150))
    elif kind == "stripes":
        for i in range(-4, 12):
            x = i * 30
            c.polygon([(x, 0), (x + 14, 0), (x + 14 + 60, h), (x + 60, h)], (255, 255, 255, 70))
    else:
        colours = [RED, YELLOW, (60, 120, 230, 255), (250, 120, 200, 255), WHITE]
        state = 7
        for k in range(70):
            state = (state * 1103515245 + 12345) & 0x7FFFFFFF
            x, y = state % w, (state >> 9) % h
            angle = (state >> 3) % 180 * math.pi / 180
            dx, dy = 5 * math.cos(angle), 5 * math.sin(angle)
            c.line(x - dx, y - dy, x + dx, y + dy, 3, colours[k % len(colours)])
    for i in range(5):
        kernel(c, 30 + i * 52, 104, 9)
    return c


def tick(on):
    c = Canvas(64, 64)
    c.circle(32, 32, 28, (255, 255, 255, 235))
    if on:
        c.circle(32, 32, 24, (70, 190, 80, 255))
        c.line(19, 33, 28, 43, 7, WHITE)
        c.line(28, 43, 46, 22, 7, WHITE)
    else:
        c.circle(32, 32, 24, (190, 190, 200, 255))
    return c


def fallen(on):
    c = Canvas(64, 64)
    kernel(c, 32, 34, 24, CREAM if on else (200, 200, 205, 200))
    if on:
        c.line(14, 14, 50, 50, 7, RED)
        c.line(50, 14, 14, 50, 7, RED)
    return c


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default = os.path.join(here, "..", "..", "..", "content", "sprites", "popcorn")
    folder = sys.argv[1] if len(sys.argv) > 1 else default
    os.makedirs(folder, exist_ok=True)
    sign("POP!", YELLOW, RED).save(os.path.join(folder, "sign_pop.png"))
    sign("YUM", RED, WHITE).save(os.path.join(folder, "sign_yum.png"))
    sign("CORN", (70, 170, 90, 255), CREAM).save(os.path.join(folder, "sign_corn.png"))
    sign_bucket().save(os.path.join(folder, "sign_bucket.png"))
    for kind in ("clouds", "dots", "stripes", "confetti"):
        background(kind).save(os.path.join(folder, f"bg_{kind}.png"))
    tick(False).save(os.path.join(folder, "tick_off.png"))
    tick(True).save(os.path.join(folder, "tick_on.png"))
    fallen(False).save(os.path.join(folder, "fallen_off.png"))
    fallen(True).save(os.path.join(folder, "fallen_on.png"))


if __name__ == "__main__":
    main()
