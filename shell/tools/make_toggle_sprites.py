#!/usr/bin/env python3
"""Draws the main menu's on/off switch pictures (content/sprites/shell/toggle_on.png and
toggle_off.png): a rounded track with a round knob, green with the knob right when on, grey with
the knob left when off. Plain Python (zlib only), so anyone can redraw them."""
import os
import struct
import sys
import zlib

W, H = 128, 64


def inside_track(x, y):
    r = H / 2 - 2
    cy = H / 2
    if r + 2 <= x <= W - r - 2:
        return abs(y - cy) <= r
    cx = r + 2 if x < W / 2 else W - r - 2
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def draw(on):
    track = (76, 190, 110, 255) if on else (150, 155, 165, 255)
    knob = (255, 255, 255, 255)
    r = H / 2 - 8
    kx = W - H / 2 if on else H / 2
    rows = []
    for y in range(H):
        row = bytearray([0])  # filter: none
        for x in range(W):
            px, py = x + 0.5, y + 0.5
            if (px - kx) ** 2 + (py - H / 2) ** 2 <= r * r:
                c = knob
            elif inside_track(px, py):
                c = track
            else:
                c = (0, 0, 0, 0)
            row += bytes(c)
        rows.append(bytes(row))
    return b"".join(rows)


def png(pixels):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", W, H, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b"")


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "sprites", "shell")
    out = sys.argv[1] if len(sys.argv) > 1 else root
    os.makedirs(out, exist_ok=True)
    for name, on in (("toggle_on.png", True), ("toggle_off.png", False)):
        with open(os.path.join(out, name), "wb") as f:
            f.write(png(draw(on)))


if __name__ == "__main__":
    main()
