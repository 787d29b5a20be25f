#!/usr/bin/env python3
"""Writes the drawing toys' gear meshes and pictures:

- content/meshes/drawing/ring_gear.obj: the outer ring gear, 60 teeth pointing inwards;
- content/meshes/drawing/spiro_<N>.obj: inner gears of N teeth that mesh with the ring;
- content/sprites/drawing/gear.png and pencil.png: white pictures for the interface, to tint.

All teeth share one pitch, so an inner gear of N teeth rolls round the ring N/60 times as fast
as a point on the ring: the scenes' gear speeds follow from these numbers. Plain Python, with
the mesh and PNG writers of tools/asset_gen/; the same files on every run. Pass a folder to write into it instead of content/."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools", "asset_gen"))
import mesh_file  # noqa: E402  (the shared mesh writer)
import picture_file  # noqa: E402  (the shared PNG writer)

RING_TEETH = 60
PITCH_RADIUS = 3.42           # the ring's pitch circle, world units
TOOTH_DEPTH = 0.3             # tip to root
RING_OUTER = 4.0
RING_HALF_HEIGHT = 0.1
SPIRO_HALF_HEIGHT = 0.08
SPIRO_TEETH = (36, 24, 15)


def tooth_outline(teeth, pitch, outward):
    """Points round a toothed circle: flat roots and tips joined by slanted flanks."""
    tip = pitch + (TOOTH_DEPTH / 2 if outward else -TOOTH_DEPTH / 2)
    root = pitch - (TOOTH_DEPTH / 2 if outward else -TOOTH_DEPTH / 2)
    pts = []
    for i in range(teeth):
        for phase, r in ((0.0, root), (0.25, root), (0.38, tip), (0.62, tip), (0.75, root)):
            a = 2 * math.pi * (i + phase) / teeth
            pts.append((math.cos(a) * r, math.sin(a) * r))
    return pts


def side_walls(obj, outline, half, facing_out):
    """Vertical quads along a closed outline; normals point away from the centre or towards it."""
    for i in range(len(outline)):
        (x0, z0), (x1, z1) = outline[i], outline[(i + 1) % len(outline)]
        ex, ez = x1 - x0, z1 - z0
        nx, nz = ez, -ex
        mx, mz = (x0 + x1) / 2, (z0 + z1) / 2
        if (nx * mx + nz * mz > 0) != facing_out:
            nx, nz = -nx, -nz
        length = math.hypot(nx, nz) or 1
        n = obj.normal((nx / length, 0, nz / length))
        a = obj.vertex((x0, -half, z0))
        b = obj.vertex((x1, -half, z1))
        c = obj.vertex((x1, half, z1))
        d = obj.vertex((x0, half, z0))
        obj.face((a, b, c, d), n)


def spur_gear(teeth):
    pitch = PITCH_RADIUS * teeth / RING_TEETH
    obj = mesh_file.ObjText("Inner spiro gear: %d teeth, pitch radius %.3f" % (teeth, pitch))
    outline = tooth_outline(teeth, pitch, True)
    for y, ny in ((SPIRO_HALF_HEIGHT, 1), (-SPIRO_HALF_HEIGHT, -1)):
        n = obj.normal((0, ny, 0))
        centre = obj.vertex((0, y, 0))
        ring = [obj.vertex((x, y, z)) for x, z in outline]
        for i in range(len(ring)):
            obj.face((centre, ring[(i + 1) % len(ring)], ring[i]) if ny > 0 else (centre, ring[i], ring[(i + 1) % len(ring)]), n)
    side_walls(obj, outline, SPIRO_HALF_HEIGHT, True)
    return obj.text()


def ring_gear():
    obj = mesh_file.ObjText("Outer ring gear: %d teeth inwards, outer radius %.2f" % (RING_TEETH, RING_OUTER))
    inner = tooth_outline(RING_TEETH, PITCH_RADIUS, False)
    outer = []
    for x, z in inner:
        a = math.atan2(z, x)
        outer.append((math.cos(a) * RING_OUTER, math.sin(a) * RING_OUTER))
    for y, ny in ((RING_HALF_HEIGHT, 1), (-RING_HALF_HEIGHT, -1)):
        n = obj.normal((0, ny, 0))
        iv = [obj.vertex((x, y, z)) for x, z in inner]
        ov = [obj.vertex((x, y, z)) for x, z in outer]
        for i in range(len(iv)):
            j = (i + 1) % len(iv)
            obj.face((iv[i], ov[i], ov[j], iv[j]) if ny > 0 else (iv[i], iv[j], ov[j], ov[i]), n)
    side_walls(obj, inner, RING_HALF_HEIGHT, False)
    side_walls(obj, outer, RING_HALF_HEIGHT, True)
    return obj.text()


# ---- pictures ----

def picture(w, h, inside):
    """RGBA rows, top row first; `inside(x, y)` (y up) gives the colour of a point or None.
    Each pixel averages 4 x 4 samples, so edges are smooth."""
    rows = []
    for py in range(h):
        row = bytearray([0])
        for px in range(w):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(4):
                for sx in range(4):
                    x = px + (sx + 0.5) / 4
                    y = h - (py + (sy + 0.5) / 4)
                    c = inside(x, y)
                    if c:
                        for k in range(3):
                            acc[k] += c[k] * c[3]
                        acc[3] += c[3]
            a = acc[3] / 16
            rgb = [int(round(acc[k] / acc[3])) if acc[3] else 255 for k in range(3)]
            row += bytes(rgb + [int(round(a))])
        rows.append(bytes(row))
    return b"".join(rows)


def png(w, h, pixels):
    return picture_file.png_bytes(w, h, pixels)


def gear_picture(x, y):
    """A white cog of 12 teeth with three holes and an axle."""
    cx = cy = 64
    dx, dy = x - cx, y - cy
    r = math.hypot(dx, dy)
    a = math.atan2(dy, dx)
    phase = (a / (2 * math.pi) * 12) % 1
    edge = 60 if 0.3 < phase < 0.7 else 50
    if r > edge:
        return None
    if r < 9:
        return None
    for k in range(3):
        ha = 2 * math.pi * k / 3 + math.pi / 2
        if math.hypot(dx - math.cos(ha) * 30, dy - math.sin(ha) * 30) < 8:
            return None
    shade = 255 if r < 44 else 225
    return (shade, shade, shade, 255)


def pencil_picture(x, y):
    """A pencil pointing down-left: a white body to tint, a light wooden cone and a dark lead."""
    # Coordinates along the pencil (u from tip to end) and across it (v).
    ux, uy = math.cos(math.radians(45)), math.sin(math.radians(45))
    px, py = x - 14, y - 14
    u = px * ux + py * uy
    v = -px * uy + py * ux
    half = 13
    if u < 0 or u > 128 or abs(v) > half:
        return None
    if u < 30:  # the sharpened cone
        if abs(v) > half * u / 30:
            return None
        if u < 10:
            return (60, 60, 60, 255)
        return (238, 205, 160, 255)
    if u > 118:
        return (255, 170, 180, 255)  # the eraser
    if u > 108:
        return (200, 200, 205, 255)  # the metal band
    return (255, 255, 255, 255) if abs(v) < half - 3 else (215, 215, 215, 255)


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "content")
    meshes = os.path.join(content, "meshes", "drawing")
    sprites = os.path.join(content, "sprites", "drawing")
    os.makedirs(meshes, exist_ok=True)
    os.makedirs(sprites, exist_ok=True)
    with open(os.path.join(meshes, "ring_gear.obj"), "w") as f:
        f.write(ring_gear())
    for teeth in SPIRO_TEETH:
        with open(os.path.join(meshes, "spiro_%d.obj" % teeth), "w") as f:
            f.write(spur_gear(teeth))
    with open(os.path.join(sprites, "gear.png"), "wb") as f:
        f.write(png(128, 128, picture(128, 128, gear_picture)))
    with open(os.path.join(sprites, "pencil.png"), "wb") as f:
        f.write(png(128, 128, picture(128, 128, pencil_picture)))


if __name__ == "__main__":
    main()
