#!/usr/bin/env python3
"""Draws the press board's lamp glow into content/sprites/squeeze/lamp_glow.png: a white halo,
opaque-ish in the middle and fading out smoothly to the edge, tinted by the sprite's colour and
laid over a lit lamp so that it reads as giving off light. Plain Python (the shared PNG writer of
tools/asset_gen); the same file on every run.

Usage: make_lamp_glow.py [CONTENT_DIR]   (default: the repository's content/)"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools", "asset_gen"))
import picture_file  # noqa: E402  (the shared PNG writer)

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "..", "content"))
SIZE = 128


def alpha_at(r):
    """Opacity at r (0 at the middle, 1 at the edge): a bright core and a long soft falloff."""
    if r >= 1:
        return 0.0
    core = math.exp(-(r / 0.28) ** 2)
    halo = (1 - r) ** 2.2
    return min(1.0, 0.55 * core + 0.5 * halo)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else ROOT
    rows = bytearray()
    half = SIZE / 2
    for y in range(SIZE):
        rows.append(0)
        for x in range(SIZE):
            r = math.hypot(x + 0.5 - half, y + 0.5 - half) / half
            rows += bytes((255, 255, 255, int(round(255 * alpha_at(r)))))
    path = os.path.join(root, "sprites", "squeeze", "lamp_glow.png")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    picture_file.write_png(path, SIZE, SIZE, bytes(rows))
    print(path)


if __name__ == "__main__":
    main()
