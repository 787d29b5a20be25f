#!/usr/bin/env python3
"""Builds the soap knife's meshes into content/meshes/soap/ as Wavefront .obj files, in the
knife's own frame (the blade along x, its sharp edge at z = 0, the spine towards -z):

  knife_blade.obj   a blade that reads as one: thin at the edge, bevelled, a rounded spine, the
                    edge curving up into the spine at the tip (x = -1.2); 2.4 long, 0.55 deep.
  knife_handle.obj  a rounded handle with a bolster, centred on its own origin.

The colliders of the knife stay the boxes in templates/soap/knife.tpl; these are only what is
drawn. Normals are written, so the edge and the bevel keep their creases. Plain Python; the
same files on every run.

Usage: make_knife_meshes.py [CONTENT_DIR]   (default: the repository's content/)"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools", "asset_gen"))
import mesh_file  # noqa: E402  (the shared mesh writer)

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "..", "content"))

LENGTH, DEPTH, THICK, BEVEL = 2.4, 0.55, 0.016, 0.09


class Obj:
    """Vertices with their own normals, and faces over their 1-based numbers."""

    def __init__(self):
        self.v, self.vn, self.f = [], [], []

    def vertex(self, p, n):
        self.v.append(p)
        self.vn.append(mesh_file.normalized(n))
        return len(self.v)

    def grid(self, rows):
        self.f += mesh_file.quads_between(rows)

    def write(self, path, comment):
        obj = mesh_file.ObjText(comment, digits=5)
        obj.vertices_and_normals(self.v, self.vn)
        for face in self.f:
            obj.face(face)
        obj.write(path)


def edge_z(x):
    """Where the edge is along the blade: straight from the heel, curving up to the spine at
    the tip over the last 0.45."""
    tip = -LENGTH / 2
    curve = 0.45
    if x > tip + curve:
        return 0.0
    t = (tip + curve - x) / curve  # 0 where the curve starts, 1 at the tip
    return -DEPTH * (1 - math.sqrt(max(0.0, 1 - t * t)))


def blade():
    obj = Obj()
    stations = [(-LENGTH / 2) + LENGTH * i / 48 for i in range(49)]
    for side in (1, -1):
        rows = []
        for x in stations:
            e = edge_z(x)
            depth = -DEPTH - e  # negative: from the edge back to the spine
            row = []
            # The bevel: from the edge (no thickness) to its full thickness.
            bevel = min(BEVEL, -depth * 0.4)
            slope = THICK / max(bevel, 1e-4)
            row.append(obj.vertex((x, 0.0, e), (0, side, slope)))
            row.append(obj.vertex((x, side * THICK, e - bevel), (0, side, slope)))
            row.append(obj.vertex((x, side * THICK, e - bevel), (0, side, 0)))
            # The flat of the blade, then round over the spine to the middle.
            row.append(obj.vertex((x, side * THICK, -DEPTH + THICK), (0, side, 0)))
            for k in range(1, 5):
                a = k / 4 * math.pi / 2
                row.append(obj.vertex((x, side * THICK * math.cos(a), -DEPTH + THICK - THICK * math.sin(a)),
                                      (0, side * math.cos(a), -math.sin(a))))
            rows.append(row if side > 0 else row)
        if side < 0:
            rows.reverse()  # keep the faces turned outwards on both sides
        obj.grid(rows)
    # The heel's end face, a flat cap at x = +1.2 facing +x.
    x = LENGTH / 2
    ring = [(0.0, 0.0), (THICK, -BEVEL), (THICK, -DEPTH + THICK), (0.0, -DEPTH), (-THICK, -DEPTH + THICK), (-THICK, -BEVEL)]
    cap = [obj.vertex((x, y, z), (1, 0, 0)) for y, z in ring]
    for i in range(1, len(cap) - 1):
        obj.f.append((cap[0], cap[i + 1], cap[i]))
    return obj


def handle():
    """A rounded bar 0.7 long, 0.09 thick, 0.2 deep, with a bolster ring at the blade end."""
    obj = Obj()
    half_len, half_y, half_z = 0.35, 0.045, 0.1
    around = 24
    rows = []
    stations = 28
    for i in range(stations + 1):
        t = i / stations
        x = -half_len + 2 * half_len * t
        # Rounded ends: the section shrinks on a quarter circle over the last 12 %.
        end = min(t, 1 - t)
        shrink = 1.0 if end > 0.12 else math.sqrt(max(0.0, 1 - ((0.12 - end) / 0.12) ** 2))
        # The bolster: a slightly thicker band next to the blade (the -x end).
        bolster = 1.12 if 0.03 < t < 0.12 else 1.0
        row = []
        for k in range(around + 1):
            a = 2 * math.pi * k / around
            c, s = math.cos(a), math.sin(a)
            # A superellipse: a rounded box section.
            p = 2.0 / 3.5
            y = half_y * bolster * shrink * math.copysign(abs(c) ** p, c)
            z = half_z * bolster * shrink * math.copysign(abs(s) ** p, s)
            # Its normal, from the gradient of |y/a|^n + |z/b|^n.
            ny = math.copysign(abs(c) ** (2 - p), c) / half_y
            nz = math.copysign(abs(s) ** (2 - p), s) / half_z
            nx = 0.0
            if shrink < 1.0:
                nx = (-1 if t < 0.5 else 1) * (1 - shrink) * 4
            row.append(obj.vertex((x, y, z), (nx, ny, nz)))
        rows.append(row)
    obj.grid(rows)
    return obj


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else ROOT
    folder = os.path.join(root, "meshes", "soap")
    os.makedirs(folder, exist_ok=True)
    blade().write(os.path.join(folder, "knife_blade.obj"), "The soap knife's blade (games/soap/tools/make_knife_meshes.py).")
    handle().write(os.path.join(folder, "knife_handle.obj"), "The soap knife's handle (games/soap/tools/make_knife_meshes.py).")
    print(folder)


if __name__ == "__main__":
    main()
