#!/usr/bin/env python3
"""Writes the popcorn game's vehicle, wheel, seller and machine meshes into content/meshes/popcorn/.

Every mesh is built from rounded solids (boxes with rounded edges, capsules, ellipsoids, lathed
profiles) with smooth normals, and carries its colours per vertex, so a whole vehicle or the
seller is one mesh drawn with one plain white material. The vehicles are built to the sizes of
the parts the levels place (the cab's collider, the load box, the wheels' places), so they fit
what the pieces fall into. The same input gives the same bytes.

    python3 games/popcorn/tools/make_popcorn_meshes.py [CONTENT_DIR]
"""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))


sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "tools", "asset_gen"))
import mesh_file  # noqa: E402
from mesh_file import add, cross, dot, sub  # noqa: E402
from mesh_file import normalized as unit  # noqa: E402
from mesh_file import scale as mul  # noqa: E402


def write_obj(path, mesh, comment):
    """Writes `mesh` as an .obj with per-vertex colours (v x y z r g b) and normals."""
    mesh.face_outwards()
    obj = mesh_file.indexed_obj(mesh.positions, mesh.normals, mesh.triangles, comment, 3, mesh.colors)
    obj.write(path)


# ---- vectors ---------------------------------------------------------------------------------

def frame_of(axis):
    """Two unit vectors across `axis`, and the axis itself, right-handed (u x v = w)."""
    w = unit(axis)
    helper = (1.0, 0.0, 0.0) if abs(w[0]) < 0.9 else (0.0, 0.0, 1.0)
    u = unit(cross(w, helper))
    v = cross(w, u)
    return u, v, w


# ---- building --------------------------------------------------------------------------------

class Mesh:
    def __init__(self):
        self.positions, self.normals, self.colors, self.triangles = [], [], [], []

    def vertex(self, p, n, c):
        self.positions.append(p)
        self.normals.append(unit(n))
        self.colors.append(c)
        return len(self.positions) - 1

    def quad(self, a, b, c, d):
        """Two triangles, a-b-c and a-c-d, counter-clockwise seen from the front."""
        self.triangles += [(a, b, c), (a, c, d)]

    def face_outwards(self):
        """Turns every triangle whose winding disagrees with its vertices' normals, so that front
        faces are counter-clockwise seen from outside whichever way a profile was listed."""
        for t, (a, b, c) in enumerate(self.triangles):
            pa, pb, pc = self.positions[a], self.positions[b], self.positions[c]
            g = cross(sub(pb, pa), sub(pc, pa))
            if dot(g, g) < 1e-14:
                continue
            if dot(g, add(add(self.normals[a], self.normals[b]), self.normals[c])) < 0:
                self.triangles[t] = (a, c, b)

    def grid(self, rows, closed):
        """Quads between consecutive rows of vertex indices; `closed` joins each row's ends."""
        for r in range(len(rows) - 1):
            lo, hi = rows[r], rows[r + 1]
            n = len(lo) if closed else len(lo) - 1
            for i in range(n):
                j = (i + 1) % len(lo)
                self.quad(lo[i], lo[j], hi[j], hi[i])


def rounded_box(m, centre, size, radius, color, steps=None):
    """A box with every edge and corner rounded by `radius`: a sphere split into its eight
    octants, each moved out to a corner of the inner box, so the flat sides come out between the
    split rows and columns with their true normals. Small roundings (trims, lights) take fewer
    steps round their edges."""
    radius = min(radius, *(s / 2 - 1e-4 for s in size))
    steps = steps or (2 if radius < 0.05 else 4)
    core = [s / 2 - radius for s in size]
    lats = [-90 + 90 * i / steps for i in range(steps + 1)] + [90 * i / steps for i in range(steps + 1)]
    rows = []
    for li, lat in enumerate(lats):
        ysign = -1 if li <= steps else 1
        row = []
        for q in range(4):
            for k in range(steps + 1):
                lon = math.radians(90 * q + 90 * k / steps)
                la = math.radians(lat)
                n = (math.cos(la) * math.cos(lon), math.sin(la), -math.cos(la) * math.sin(lon))
                xs = 1 if q in (0, 3) else -1
                zs = -1 if q in (0, 1) else 1
                p = (centre[0] + xs * core[0] + radius * n[0], centre[1] + ysign * core[1] + radius * n[1],
                     centre[2] + zs * core[2] + radius * n[2])
                row.append(m.vertex(p, n, color))
        rows.append(row)
    m.grid(rows, True)
    # The flat top and bottom between the four corner columns.
    for row, up in ((rows[-1], 1), (rows[0], -1)):
        corners = [row[q * (steps + 1)] for q in range(4)]
        caps = [m.vertex(m.positions[i], (0, up, 0), color) for i in corners]
        if up > 0:
            m.triangles += [(caps[0], caps[1], caps[2]), (caps[0], caps[2], caps[3])]
        else:
            m.triangles += [(caps[0], caps[2], caps[1]), (caps[0], caps[3], caps[2])]


def lathe(m, origin, axis, profile, color, segments=24):
    """A surface turned around `axis` through `origin`. `profile` lists (radius, height,
    radial normal, axial normal) from one end to the other; colours may vary per profile point."""
    u, v, w = frame_of(axis)
    rows = []
    for point in profile:
        r, h, nr, nh = point[:4]
        c = point[4] if len(point) > 4 else color
        row = []
        for s in range(segments):
            a = 2 * math.pi * s / segments
            radial = add(mul(u, math.cos(a)), mul(v, math.sin(a)))
            p = add(origin, add(mul(radial, r), mul(w, h)))
            row.append(m.vertex(p, add(mul(radial, nr), mul(w, nh)), c))
        rows.append(row)
    m.grid(rows, True)


def ellipsoid(m, centre, radii, color, rings=10, segments=18):
    rows = []
    for i in range(rings + 1):
        lat = -math.pi / 2 + math.pi * i / rings
        row = []
        for s in range(segments):
            lon = 2 * math.pi * s / segments
            d = (math.cos(lat) * math.cos(lon), math.sin(lat), -math.cos(lat) * math.sin(lon))
            p = (centre[0] + radii[0] * d[0], centre[1] + radii[1] * d[1], centre[2] + radii[2] * d[2])
            n = (d[0] / radii[0], d[1] / radii[1], d[2] / radii[2])
            row.append(m.vertex(p, n, color))
        rows.append(row)
    m.grid(rows, True)


def capsule(m, a, b, radius, color, rings=5, segments=16):
    """A rod from `a` to `b` with round ends."""
    axis = sub(b, a)
    length = math.sqrt(dot(axis, axis))
    profile = []
    for i in range(rings + 1):  # the round end at a
        t = -math.pi / 2 + math.pi / 2 * i / rings
        profile.append((radius * math.cos(t), radius * math.sin(t), math.cos(t), math.sin(t)))
    for i in range(rings + 1):  # the round end at b
        t = math.pi / 2 * i / rings
        profile.append((radius * math.cos(t), length + radius * math.sin(t), math.cos(t), math.sin(t)))
    lathe(m, a, axis, profile, color, segments)


def fillet_arc(centre_r, centre_h, radius, start, end, steps):
    """Profile points (radius, height, normals) on a quarter round from angle `start` to `end`
    (radians; 0 points outwards, pi/2 along the axis) about (centre_r, centre_h)."""
    points = []
    for i in range(steps + 1):
        t = start + (end - start) * i / steps
        points.append((centre_r + radius * math.cos(t), centre_h + radius * math.sin(t), math.cos(t), math.sin(t)))
    return points


def rounded_disc(m, centre, axis, radius, thickness, rim, color, segments=28, steps=4, face=None):
    """A short cylinder along `axis` with rims rounded by `rim`; `face` colours the end at +axis."""
    h = thickness / 2
    rim = min(rim, h, radius)
    face = face or color
    profile = [(0.0, -h, 0.0, -1.0), (radius - rim, -h, 0.0, -1.0)]
    profile += fillet_arc(radius - rim, -h + rim, rim, -math.pi / 2, 0, steps)
    profile += fillet_arc(radius - rim, h - rim, rim, 0, math.pi / 2, steps)
    profile += [(radius - rim, h, 0.0, 1.0, face), (0.0, h, 0.0, 1.0, face)]
    lathe(m, centre, axis, profile, color, segments)


# ---- colours ---------------------------------------------------------------------------------

GLASS = (0.55, 0.78, 0.95)
TRIM = (0.2, 0.21, 0.24)
CHROME = (0.8, 0.81, 0.85)
HEADLIGHT = (1.0, 0.96, 0.72)
TAILLIGHT = (0.95, 0.22, 0.16)
TYRE = (0.13, 0.13, 0.15)
SKIN = (0.98, 0.8, 0.66)
SHIRT = (0.2, 0.6, 0.9)
TROUSERS = (0.2, 0.22, 0.35)
SHOES = (0.28, 0.18, 0.12)
HAT = (0.85, 0.15, 0.2)
WHITE = (0.97, 0.97, 0.95)
EYES = (0.12, 0.1, 0.12)


def shade(c, k):
    return tuple(min(1.0, x * k) for x in c)


# ---- the vehicles ----------------------------------------------------------------------------
# In the vehicle's own space: x along it (the front at -x), y up, the camera on the -z side.

def cab(m, centre, size, paint, window):
    """A cab with rounded edges, glass on both sides and a windscreen at the front."""
    rounded_box(m, centre, size, 0.14, paint)
    x, y, z = centre
    sx, sy, sz = size
    wx, wy, wz = window  # the side window's centre height and size from the level
    for side in (-1, 1):
        rounded_box(m, (x, wy, side * (sz / 2 + 0.005)), (wx, wz, 0.04), 0.018, GLASS)
    rounded_box(m, (x - sx / 2 - 0.005, wy, z), (0.04, wz, sz * 0.8), 0.018, GLASS)
    rounded_box(m, (x, y + sy / 2 + 0.02, z), (sx * 0.7, 0.05, sz * 0.55), 0.025, shade(paint, 0.8))  # roof cap


def lights(m, front_x, rear_x, y, half_z):
    for side in (-1, 1):
        ellipsoid(m, (front_x, y, side * (half_z - 0.2)), (0.05, 0.08, 0.11), HEADLIGHT, 8, 14)
        rounded_box(m, (rear_x, y, side * (half_z - 0.18)), (0.04, 0.12, 0.16), 0.02, TAILLIGHT)


def bumper(m, x, y, half_z):
    rounded_box(m, (x, y, 0), (0.12, 0.16, 2 * half_z + 0.04), 0.06, TRIM)


def truck(parts):
    """A flatbed truck: a chassis the load box stands on, a cab at the front."""
    m = Mesh()
    paint = parts["paint"]
    cx, cy, cz = parts["chassis"][0]
    sx, sy, sz = parts["chassis"][1]
    rounded_box(m, (cx, cy, cz), (sx, sy, sz), 0.12, paint)
    rounded_box(m, (cx, cy - sy / 2 - 0.04, cz), (sx - 0.3, 0.08, sz - 0.3), 0.03, TRIM)  # underside
    if "nose" in parts:
        rounded_box(m, parts["nose"][0], parts["nose"][1], 0.12, paint)
        rounded_box(m, (parts["nose"][0][0] - parts["nose"][1][0] / 2 - 0.005, parts["nose"][0][1], 0),
                    (0.03, parts["nose"][1][1] * 0.55, parts["nose"][1][2] * 0.55), 0.012, TRIM)  # grille
    cab(m, parts["cab"][0], parts["cab"][1], paint, parts["window"])
    front = cx - sx / 2
    if "nose" in parts:  # the headlights go on the nose, which stands out over the chassis
        (nx, ny, _), (nsx, _, nsz) = parts["nose"]
        for side in (-1, 1):
            ellipsoid(m, (nx - nsx / 2 - 0.01, ny - 0.08, side * (nsz / 2 - 0.2)), (0.05, 0.08, 0.11), HEADLIGHT, 8, 14)
        for side in (-1, 1):
            rounded_box(m, (cx + sx / 2 + 0.005, cy + 0.05, side * (sz / 2 - 0.18)), (0.04, 0.12, 0.16), 0.02, TAILLIGHT)
    else:
        lights(m, front - 0.01, cx + sx / 2 + 0.005, cy + 0.05, sz / 2)
    bumper(m, front - 0.05, cy - sy / 2 + 0.06, sz / 2 - 0.05)
    bumper(m, cx + sx / 2 + 0.03, cy - sy / 2 + 0.06, sz / 2 - 0.05)
    return m


def tractor(parts):
    """A small tractor with a long hood, a tall cab and a low trailer behind a hitch."""
    m = Mesh()
    paint = parts["paint"]
    hood_c, hood_s = parts["hood"]
    rounded_box(m, hood_c, hood_s, 0.16, paint)
    rounded_box(m, (hood_c[0] - hood_s[0] / 2 - 0.005, hood_c[1], 0), (0.03, hood_s[1] * 0.6, hood_s[2] * 0.6), 0.012, TRIM)
    # An exhaust pipe standing on the hood.
    lathe(m, (hood_c[0] + 0.15, hood_c[1] + hood_s[1] / 2, -0.25), (0, 1, 0),
          [(0.0, 0.0, 0.0, -1.0), (0.05, 0.0, 1.0, 0.0), (0.05, 0.5, 1.0, 0.0), (0.065, 0.52, 1.0, 0.0),
           (0.065, 0.58, 0.0, 1.0), (0.0, 0.58, 0.0, 1.0)], CHROME, 14)
    cab(m, parts["cab"][0], parts["cab"][1], paint, parts["window"])
    hitch_c, hitch_s = parts["hitch"]
    rounded_box(m, hitch_c, hitch_s, 0.05, TRIM)
    tc, ts = parts["trailer"]
    rounded_box(m, tc, ts, 0.1, paint)
    rounded_box(m, (tc[0], tc[1] - ts[1] / 2 - 0.03, 0), (ts[0] - 0.3, 0.06, ts[2] - 0.3), 0.025, TRIM)
    for side in (-1, 1):
        ellipsoid(m, (hood_c[0] - hood_s[0] / 2 - 0.01, hood_c[1] + 0.12, side * (hood_s[2] / 2 - 0.18)),
                  (0.05, 0.08, 0.1), HEADLIGHT, 8, 14)
        rounded_box(m, (tc[0] + ts[0] / 2 + 0.005, tc[1], side * (ts[2] / 2 - 0.18)), (0.04, 0.1, 0.16), 0.02, TAILLIGHT)
    return m


TRUCKS = {
    "truck_pc1": {"paint": (0.86, 0.2, 0.18), "chassis": ((0, 0.65, 0), (3.4, 0.5, 1.5)),
                  "cab": ((-1.15, 1.4, 0), (1.1, 1.0, 1.4)), "window": (0.8, 1.62, 0.4)},
    "truck_pc2": {"paint": (0.2, 0.42, 0.86), "chassis": ((0.2, 0.55, 0), (3.6, 0.4, 1.5)),
                  "cab": ((-1.3, 1.35, 0), (0.9, 1.2, 1.45)), "window": (0.62, 1.68, 0.38),
                  "nose": ((-1.88, 0.95, 0), (0.3, 0.5, 1.4))},
    "truck_pc4": {"paint": (0.98, 0.58, 0.16), "chassis": ((0.1, 0.6, 0), (3.4, 0.45, 1.5)),
                  "cab": ((-1.2, 1.35, 0), (0.9, 1.1, 1.45)), "window": (0.62, 1.6, 0.4)},
    "truck_pc5": {"paint": (0.55, 0.3, 0.8), "chassis": ((0.35, 0.6, 0), (4.0, 0.45, 1.6)),
                  "cab": ((-1.55, 1.45, 0), (0.9, 1.3, 1.5)), "window": (0.62, 1.75, 0.42)},
}

TRACTOR = {"paint": (0.22, 0.7, 0.35), "hood": ((-1.5, 0.75, 0), (1.0, 0.6, 1.1)),
           "cab": ((-0.85, 1.3, 0), (0.7, 1.3, 1.2)), "window": (0.5, 1.6, 0.45),
           "hitch": ((-0.25, 0.5, 0), (0.6, 0.15, 0.3)), "trailer": ((0.9, 0.5, 0), (1.6, 0.3, 1.2))}


# ---- the wheel -------------------------------------------------------------------------------

def wheel():
    """A tyre with rounded shoulders and a domed hubcap on the camera's side (-z), 0.7 across."""
    m = Mesh()
    radius, half, shoulder = 0.35, 0.12, 0.06
    profile = []
    # From the inner hole on the far side, round the tyre, to the hub on the near side.
    profile.append((0.17, half, 0.0, 1.0))
    profile += fillet_arc(radius - shoulder, half - shoulder, shoulder, math.pi / 2, 0, 4)
    profile += fillet_arc(radius - shoulder, -half + shoulder, shoulder, 0, -math.pi / 2, 4)
    profile.append((0.18, -half, 0.0, -1.0))
    lathe(m, (0, 0, 0), (0, 0, 1), profile, TYRE, 28)
    # The hubcap: a low dome with a rim, standing a little out of the tyre's face.
    cap = [(0.18, -half + 0.005, 0.0, -1.0), (0.16, -half - 0.015, 0.3, -1.0)]
    for i in range(1, 6):
        t = math.pi / 2 * i / 5
        cap.append((0.14 * math.cos(t), -half - 0.015 - 0.035 * math.sin(t), math.cos(t) * 0.5, -1.0))
    lathe(m, (0, 0, 0), (0, 0, 1), cap, CHROME, 28)
    # Five bolts, so that a turning wheel shows that it turns.
    for k in range(5):
        a = 2 * math.pi * k / 5
        ellipsoid(m, (0.075 * math.cos(a), 0.075 * math.sin(a), -half - 0.04), (0.018, 0.018, 0.012), TRIM, 4, 8)
    return m


# ---- the seller ------------------------------------------------------------------------------

def seller():
    """The popcorn seller, about 1.8 tall, facing -z: legs and shoes, a round body with arms, a
    head with eyes and a smile, a little red hat."""
    m = Mesh()
    for side in (-1, 1):
        x = side * 0.1
        capsule(m, (x, 0.12, 0), (x, 0.62, 0), 0.085, TROUSERS)
        ellipsoid(m, (x, 0.06, -0.04), (0.09, 0.06, 0.14), SHOES, 8, 14)
    ellipsoid(m, (0, 0.92, 0), (0.24, 0.34, 0.19), SHIRT, 12, 20)
    ellipsoid(m, (0, 0.66, 0), (0.22, 0.1, 0.17), TROUSERS, 8, 18)  # belt and hips
    for side in (-1, 1):
        shoulder = (side * 0.2, 1.1, 0)
        hand = (side * 0.28, 0.72, -0.06)
        capsule(m, shoulder, hand, 0.065, SHIRT)
        ellipsoid(m, add(hand, (0, -0.05, 0)), (0.065, 0.07, 0.065), SKIN, 8, 12)
    capsule(m, (0, 1.22, 0), (0, 1.3, 0), 0.07, SKIN)  # neck
    ellipsoid(m, (0, 1.45, 0), (0.19, 0.2, 0.18), SKIN, 12, 20)
    ellipsoid(m, (0, 1.44, -0.18), (0.035, 0.03, 0.03), shade(SKIN, 0.92), 6, 10)  # nose
    for side in (-1, 1):
        ellipsoid(m, (side * 0.07, 1.5, -0.158), (0.025, 0.035, 0.02), EYES, 6, 10)
        ellipsoid(m, (side * 0.185, 1.45, 0), (0.025, 0.045, 0.035), shade(SKIN, 0.95), 6, 10)  # ears
    for i in range(5):  # the smile: a row of small beads on the lower face
        a = math.radians(-40 + 20 * i)
        ellipsoid(m, (0.07 * math.sin(a), 1.38 - 0.025 * math.cos(a) + 0.025, -0.165 + 0.02 * abs(math.sin(a))),
                  (0.014, 0.01, 0.01), (0.6, 0.2, 0.2), 4, 8)
    # The hat: a brim and a rounded crown with a white band.
    rounded_disc(m, (0, 1.6, 0), (0, 1, 0), 0.2, 0.03, 0.012, HAT)
    lathe(m, (0, 1.6, 0), (0, 1, 0),
          [(0.15, 0.0, 1.0, 0.0, WHITE), (0.15, 0.05, 1.0, 0.0, WHITE), (0.15, 0.05, 1.0, 0.0), (0.14, 0.16, 0.8, 0.6),
           (0.1, 0.2, 0.3, 1.0), (0.0, 0.21, 0.0, 1.0)], HAT, 20)
    return m


# ---- the popcorn machine -----------------------------------------------------------------------

POPCORN = (1.0, 0.95, 0.74)
GOLD = (0.98, 0.78, 0.25)
CABINET = (0.85, 0.15, 0.2)


def machine():
    """The popcorn machine over the vehicle: a red cabinet with a window full of popcorn, a gold
    roof with a dome, and a cream chute under it with the three holes the pieces drop from
    (x = -0.35, 0 and 0.35, the template's nozzles)."""
    m = Mesh()
    rounded_box(m, (0, 0.55, 0), (1.3, 0.7, 0.8), 0.1, CABINET)
    rounded_box(m, (0, 0.6, -0.405), (1.02, 0.46, 0.03), 0.03, GOLD)  # window frame
    rounded_box(m, (0, 0.6, -0.415), (0.92, 0.38, 0.03), 0.02, (0.78, 0.9, 0.97))  # glass
    # Popcorn heaped behind the glass, higher in the middle: puffs of a few sizes, packed in
    # rows from the window's foot up to the heap's top.
    k = 0
    for row in range(6):
        y = 0.44 + 0.045 * row
        for col in range(15):
            x = -0.42 + 0.06 * col + (0.03 if row % 2 else 0)
            if x > 0.43 or y > 0.5 + 0.12 * math.cos(x * 3.2):
                continue
            size = 0.03 + 0.012 * ((k * 5) % 3)
            ellipsoid(m, (x, y + ((k * 7) % 5 - 2) * 0.004, -0.432), (size, size * 0.9, 0.018), POPCORN, 4, 7)
            k += 1
    rounded_box(m, (0, 0.94, 0), (1.42, 0.08, 0.9), 0.035, GOLD)  # roof
    ellipsoid(m, (0, 0.98, 0), (0.3, 0.16, 0.26), CABINET, 8, 18)  # dome
    ellipsoid(m, (0, 1.15, 0), (0.06, 0.06, 0.06), GOLD, 6, 10)  # knob
    rounded_box(m, (0, 0.12, 0), (1.0, 0.16, 0.5), 0.06, (0.95, 0.9, 0.85))  # chute
    for x in (-0.35, 0.0, 0.35):
        ellipsoid(m, (x, 0.04, 0), (0.085, 0.012, 0.085), TRIM, 4, 14)
    return m


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "content")
    out = os.path.join(content, "meshes", "popcorn")
    for name, parts in TRUCKS.items():
        write_obj(os.path.join(out, name + ".obj"), truck(parts), "a popcorn truck, in the vehicle's own space")
    write_obj(os.path.join(out, "tractor_pc3.obj"), tractor(TRACTOR), "the popcorn tractor and trailer")
    write_obj(os.path.join(out, "wheel.obj"), wheel(), "a vehicle wheel, its axle along z, the hub towards -z")
    write_obj(os.path.join(out, "seller.obj"), seller(), "the popcorn seller, standing on y = 0, facing -z")
    write_obj(os.path.join(out, "machine.obj"), machine(), "the popcorn machine, its chute's holes at y = 0.04")


if __name__ == "__main__":
    main()
