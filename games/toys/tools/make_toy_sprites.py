#!/usr/bin/env python3
"""Draws the balloon toy's pictures into content/sprites/toys/: a balloon in six colours,
balloon_0.png to balloon_5.png in the order of BALLOONS (the restore picks one of the first four), the burst picture a popped balloon leaves (which the
butterflies take on too) and a butterfly. Shapes are signed distances with one pixel of
smoothing at the edges. Plain Python (the shared PNG writer of tools/asset_gen); the same files on every run.

Usage: make_toy_sprites.py [CONTENT_DIR]   (default: the repository's content/)"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools", "asset_gen"))
import picture_file  # noqa: E402  (the shared PNG writer)

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "..", "content"))

BALLOONS = (
    ("red", (0.93, 0.24, 0.3)),
    ("blue", (0.2, 0.52, 0.95)),
    ("green", (0.25, 0.78, 0.4)),
    ("yellow", (1.0, 0.82, 0.2)),
    ("purple", (0.62, 0.38, 0.9)),
    ("orange", (1.0, 0.55, 0.2)),
)


class Picture:
    """RGBA floats, y up from the lower edge; `paint` blends a colour where a shape covers."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.rgba = [[0.0, 0.0, 0.0, 0.0] for _ in range(width * height)]

    def paint(self, distance, colour, alpha=1.0):
        for y in range(self.height):
            for x in range(self.width):
                cover = min(1.0, max(0.0, 0.5 - distance(x + 0.5, y + 0.5))) * alpha
                if cover <= 0:
                    continue
                px = self.rgba[y * self.width + x]
                out_a = cover + px[3] * (1 - cover)
                for k in range(3):
                    px[k] = (colour[k] * cover + px[k] * px[3] * (1 - cover)) / out_a
                px[3] = out_a

    def save(self, path):
        rows = b""
        for y in range(self.height - 1, -1, -1):  # PNG rows run from the top
            line = bytearray([0])
            for x in range(self.width):
                line += bytes(int(round(max(0.0, min(1.0, c)) * 255)) for c in self.rgba[y * self.width + x])
            rows += bytes(line)

        os.makedirs(os.path.dirname(path), exist_ok=True)
        picture_file.write_png(path, self.width, self.height, rows)


def ellipse(cx, cy, rx, ry):
    # Distance in pixels, close enough near the edge for smoothing.
    def d(x, y):
        k = math.hypot((x - cx) / rx, (y - cy) / ry)
        return (k - 1) * min(rx, ry)
    return d


def segment(ax, ay, bx, by, width):
    def d(x, y):
        vx, vy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy)))
        return math.hypot(x - ax - vx * t, y - ay - vy * t) - width / 2
    return d


def triangle(points):
    def d(x, y):
        inside = True
        dist = 1e9
        for i in range(3):
            ax, ay = points[i]
            bx, by = points[(i + 1) % 3]
            cross = (bx - ax) * (y - ay) - (by - ay) * (x - ax)
            inside = inside and cross >= 0
            dist = min(dist, segment(ax, ay, bx, by, 0)(x, y))
        return -dist if inside else dist
    return d


def shade(colour, k):
    return tuple(min(1.0, c * k) for c in colour)


def balloon(colour):
    p = Picture(128, 160)
    p.paint(segment(64, 44, 60, 4, 2.5), (0.35, 0.35, 0.4))                      # string
    p.paint(ellipse(64, 100, 50, 58), shade(colour, 0.85))                          # rim
    p.paint(ellipse(62, 103, 46, 54), colour)
    p.paint(triangle([(56, 36), (72, 36), (64, 46)]), shade(colour, 0.8))           # knot
    p.paint(ellipse(44, 124, 10, 17), (1, 1, 1), 0.55)                              # shine
    return p


def burst():
    p = Picture(128, 128)
    points = 10

    def star(x, y):
        a = math.atan2(y - 64, x - 64)
        r = math.hypot(x - 64, y - 64)
        k = (a / (2 * math.pi) * points) % 1.0
        edge = 28 + 30 * abs(2 * k - 1) ** 2.2
        return r - edge

    p.paint(star, (1.0, 0.85, 0.3))
    p.paint(ellipse(64, 64, 22, 22), (1.0, 0.97, 0.8))
    return p


def butterfly():
    p = Picture(128, 128)
    wing, dark = (0.98, 0.5, 0.75), (0.55, 0.2, 0.45)
    for side in (-1, 1):
        p.paint(ellipse(64 + side * 30, 80, 30, 26), dark)
        p.paint(ellipse(64 + side * 30, 80, 26, 22), wing)
        p.paint(ellipse(64 + side * 24, 42, 20, 18), dark)
        p.paint(ellipse(64 + side * 24, 42, 16, 14), shade(wing, 1.1))
        p.paint(ellipse(64 + side * 32, 84, 8, 8), (1, 1, 1), 0.8)
        p.paint(segment(64, 96, 64 + side * 14, 118, 2.5), dark)                    # feelers
    p.paint(ellipse(64, 62, 7, 34), (0.3, 0.18, 0.25))                              # body
    return p


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else ROOT
    out = os.path.join(root, "sprites", "toys")
    for index, (_name, colour) in enumerate(BALLOONS):
        balloon(colour).save(os.path.join(out, "balloon_%d.png" % index))
    burst().save(os.path.join(out, "pop.png"))
    butterfly().save(os.path.join(out, "butterfly.png"))


if __name__ == "__main__":
    main()
