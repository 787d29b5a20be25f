#!/usr/bin/env python3
"""Builds the soap levels' sponge into content/meshes/soap/sponge.obj: a box with rounded edges
the size of the unit cube (the scenes scale it as they scaled the cube before), yellow foam
under a green scouring layer, told apart by vertex colours with a speckle of pores. Normals are
the rounded box's own. Plain Python; the same file on every run.

Usage: make_sponge_mesh.py [CONTENT_DIR]   (default: the repository's content/)"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools", "asset_gen"))
import mesh_file  # noqa: E402  (the shared mesh writer)

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "..", "content"))

HALF, RADIUS, STEPS = 0.5, 0.16, 12
FOAM, PAD = (0.98, 0.84, 0.30), (0.25, 0.62, 0.32)
PAD_FROM = 0.2  # the scouring layer's lower edge, in the unit cube's y


def speckle(p):
    """A fixed pseudo-random darkening for pores, from the position."""
    h = math.sin(p[0] * 127.1 + p[1] * 311.7 + p[2] * 74.7) * 43758.5453
    return 0.9 + 0.1 * (h - math.floor(h))


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else ROOT
    folder = os.path.join(root, "meshes", "soap")
    os.makedirs(folder, exist_ok=True)
    v, vn, faces = [], [], []
    inner = HALF - RADIUS
    # Each face of the cube as a grid, every point pushed onto the rounded box.
    for axis in range(3):
        for sign in (1, -1):
            base = len(v)
            for i in range(STEPS + 1):
                for j in range(STEPS + 1):
                    a = -HALF + 2 * HALF * i / STEPS
                    b = -HALF + 2 * HALF * j / STEPS
                    q = [0.0, 0.0, 0.0]
                    q[axis] = sign * HALF
                    q[(axis + 1) % 3] = a
                    q[(axis + 2) % 3] = b
                    c = [mesh_file.clamp(x, -inner, inner) for x in q]
                    d = [q[k] - c[k] for k in range(3)]
                    length = math.sqrt(sum(x * x for x in d)) or 1.0
                    n = [x / length for x in d]
                    p = tuple(c[k] + n[k] * RADIUS for k in range(3))
                    colour = PAD if p[1] > PAD_FROM else FOAM
                    s = speckle(p)
                    v.append((p, tuple(x * s for x in colour)))
                    vn.append(tuple(n))
            for i in range(STEPS):
                for j in range(STEPS):
                    a = base + i * (STEPS + 1) + j + 1
                    quad = (a, a + STEPS + 1, a + STEPS + 2, a + 1)
                    faces.append(quad if sign > 0 else quad[::-1])
    obj = mesh_file.ObjText("The soap levels' sponge (games/soap/tools/make_sponge_mesh.py).", digits=5)
    obj.vertices_and_normals([p for p, _ in v], vn, [c for _, c in v])
    for f in faces:
        obj.face(f)
    obj.write(os.path.join(folder, "sponge.obj"))
    print(os.path.join(folder, "sponge.obj"))


if __name__ == "__main__":
    main()
