#!/usr/bin/env python3
"""Draws the skin shop's pictures into content/sprites/pipe/: one 128x128 icon per skin showing
its prop's shape and colour on a soft round backdrop (the random skin shows a ring of every
colour), and the white frame that marks the selected entry (tinted in the scene). Shapes are
signed distances, so edges are smooth. Plain Python (the shared PNG writer of tools/asset_gen); the same files on every
run."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools", "asset_gen"))
import picture_file  # noqa: E402  (the shared PNG writer)

SIZE = 128
BACKDROP = (0.90, 0.93, 0.98)


def png(path, pixels):
    height, width = len(pixels), len(pixels[0]) // 4
    picture_file.write_png(path, width, height, b"".join(b"\x00" + bytes(row) for row in pixels))


def coverage(distance):
    """How much of a pixel a shape covers, from its signed distance (negative inside)."""
    return min(1.0, max(0.0, 0.5 - distance))


def circle(x, y, cx, cy, r):
    return math.hypot(x - cx, y - cy) - r


def box(x, y, cx, cy, hw, hh, radius=0.0):
    dx, dy = abs(x - cx) - hw + radius, abs(y - cy) - hh + radius
    return math.hypot(max(dx, 0), max(dy, 0)) + min(max(dx, dy), 0) - radius


def triangle(x, y, cx, cy, half, height):
    """Apex up, base `2 * half` wide: the largest of the three edge distances (exact enough
    near the edges, which is all the coverage needs)."""
    top, bottom = cy - height / 2, cy + height / 2
    norm = math.hypot(height, half)
    left = (-(x - cx) * height - (y - top) * half) / norm
    right = ((x - cx) * height - (y - top) * half) / norm
    return max(left, right, y - bottom)


def shade(color, x, y):
    """Lighter towards the upper left, as if lit from there."""
    k = 1.15 - 0.35 * ((x + y) / (2 * SIZE))
    return tuple(min(1.0, c * k) for c in color)


def draw(shapes):
    pixels = []
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            x, y = px + 0.5, py + 0.5
            color = [0.0, 0.0, 0.0]
            alpha = coverage(circle(x, y, 64, 64, 60))
            base = BACKDROP
            for distance, fill in shapes:
                a = coverage(distance(x, y))
                if a > 0:
                    c = shade(fill, x, y)
                    base = tuple(b * (1 - a) + ci * a for b, ci in zip(base, c))
            color = base
            row += [int(255 * c + 0.5) for c in color] + [int(255 * alpha + 0.5)]
        pixels.append(row)
    return pixels


RED, GREEN, PURPLE = (0.93, 0.27, 0.30), (0.35, 0.80, 0.40), (0.62, 0.42, 0.90)
ORANGE, TEAL, GOLD = (1.0, 0.60, 0.20), (0.20, 0.78, 0.78), (1.0, 0.82, 0.25)

ICONS = {
    "skin_cube": [(lambda x, y: box(x, y, 64, 64, 30, 30, 4), RED)],
    "skin_ball": [(lambda x, y: circle(x, y, 64, 64, 32), GREEN)],
    "skin_capsule": [(lambda x, y: box(x, y, 64, 64, 20, 38, 20), PURPLE)],
    "skin_cone": [(lambda x, y: triangle(x, y, 64, 66, 32, 62), ORANGE)],
    "skin_ring": [(lambda x, y: abs(circle(x, y, 64, 64, 26)) - 9, TEAL)],
    "skin_gold": [(lambda x, y: box(x, y, 64, 64, 30, 30, 4), GOLD),
                  (lambda x, y: box(x, y, 52, 52, 10, 4, 3), (1.0, 0.97, 0.8))],
    "skin_random": [(lambda x, y, a=a: circle(x, y, 64 + 30 * math.cos(a), 64 + 30 * math.sin(a), 12), c)
                    for a, c in zip([i * math.pi / 3 for i in range(6)], [RED, GREEN, PURPLE, ORANGE, TEAL, GOLD])],
}


def selector_frame(width=180, height=200, thickness=8, radius=22):
    """A rounded white outline, clear inside."""
    pixels = []
    for py in range(height):
        row = []
        for px in range(width):
            x, y = px + 0.5, py + 0.5
            outer = box(x, y, width / 2, height / 2, width / 2 - 1, height / 2 - 1, radius)
            a = coverage(abs(outer + thickness / 2) - thickness / 2)
            row += [255, 255, 255, int(255 * a + 0.5)]
        pixels.append(row)
    return pixels


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../../content")
    out = os.path.join(root, "sprites", "pipe")
    os.makedirs(out, exist_ok=True)
    for name, shapes in ICONS.items():
        png(os.path.join(out, name + ".png"), draw(shapes))
        print("wrote", os.path.join(out, name + ".png"))
    png(os.path.join(out, "shop_selector.png"), selector_frame())
    print("wrote", os.path.join(out, "shop_selector.png"))


if __name__ == "__main__":
    main()
