#!/usr/bin/env python3
"""Builds the squeeze and pop toys' meshes into content/meshes/squeeze/ as Wavefront .obj files
with their blend shape 0 in a "#blend" section: the hand (closing), five soft objects
(squeezed flat and bulging), three effect meshes (drops thrown out as the object is squeezed),
the pop-it bubble (pressed in), the tap-to-press pudding (dented) and the corn cob with its
husk. Shapes are parametric surfaces; normals are smoothed over shared positions, for the base
and for every target alike. Plain Python; the same files on every run.

Usage: make_toy_meshes.py [CONTENT_DIR]   (default: the repository's content/)"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools", "asset_gen"))
from mesh_file import Mesh, add, lathe, mesh_obj, rotate, scale, sub, superellipsoid  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "..", "content"))


def write_obj(path, mesh, shape_name=None, target=None):
    """Writes the mesh and, when given, one blend shape whose positions are target(position, tag)."""
    comment = os.path.basename(path) + ", made by games/squeeze/tools/make_toy_meshes.py"
    mesh_obj(mesh, comment, 4, shape_name, target).write(path)


# ---- the soft objects: 2 high on the table (y = 0), about 1 in radius ----

HEIGHT = 2.0
SQUASHED = 0.4  # share of the height left at full squeeze
BULGE = 0.5


def squeezed(p, _tag, height=HEIGHT, depth_bulge=1.0):
    """Full squeeze: flattened onto the table and bulging most at half height."""
    t = max(0.0, min(1.0, p[1] / height))
    b = 1 + BULGE * math.sin(math.pi * t)
    return (p[0] * b, p[1] * SQUASHED, p[2] * (1 + (b - 1) * depth_bulge))


def squishy_ball():
    return superellipsoid((0, 1, 0), (1, 1, 1), 1.0, 32, 20)


def slime_cube():
    return superellipsoid((0, 0.9, 0), (0.9, 0.9, 0.9), 0.35, 28, 20)


def jelly_donut():
    """A ring standing up, facing the camera."""
    m = Mesh()
    big, small = 0.72, 0.4
    centre_y = big + small

    def point(u, v):
        a, b = u * 2 * math.pi, v * 2 * math.pi
        r = big + small * math.cos(b)
        return (r * math.cos(a), centre_y + r * math.sin(a), small * math.sin(b))

    m.grid(40, 20, point)
    return m, centre_y, big


def star_plush():
    """A puffy five-pointed star facing the camera, its lowest points on the table."""
    m = Mesh()
    outer, inner, depth = 1.1, 0.5, 0.45
    centre_y = 1.0

    def radius(a):
        # Star outline: points at 90 + k * 72 degrees, rounded between.
        k = ((a - math.pi / 2) % (2 * math.pi / 5)) / (2 * math.pi / 5)
        f = abs(2 * k - 1)
        return inner + (outer - inner) * f ** 1.6

    def point(u, v):
        a = u * 2 * math.pi
        lat = -math.pi / 2 + v * math.pi
        r = radius(a) * math.cos(lat) ** 0.6
        return (r * math.cos(a), centre_y + r * math.sin(a), depth * math.sin(lat))

    m.grid(100, 16, point)
    return m, centre_y


def peanut():
    def profile(t):
        y = t * HEIGHT
        s = math.sin(math.pi * t) ** 0.55
        waist = 1 - 0.28 * math.exp(-((t - 0.5) / 0.12) ** 2)
        return (0.78 * s * waist, y)

    return lathe(profile, 32, 28)


# ---- the hand: palm down above the object, fingers towards the camera (-z) ----

PALM_Y = 2.75
DROP = 1.7           # how far the closed hand has come down
JOINTS = (55, 50, 40) # degrees each finger joint bends when closed
SEGMENTS = (0.42, 0.34, 0.28)


def hand():
    m = Mesh()
    m.extend(superellipsoid((0, PALM_Y, 0.35), (0.85, 0.2, 0.75), 0.45, 16, 10, ("palm",)))
    m.extend(superellipsoid((0, PALM_Y + 0.55, 1.35), (0.6, 0.28, 0.75), 0.6, 16, 12, ("palm",)))  # wrist
    for f, x in enumerate((-0.6, -0.2, 0.2, 0.6)):
        z = -0.35
        length_scale = (0.85, 1.0, 1.0, 0.9)[f]
        for k, seg in enumerate(SEGMENTS):
            length = seg * length_scale
            m.extend(superellipsoid((x, PALM_Y, z - length / 2), (0.16, 0.15, length / 2 + 0.04), 0.7, 10, 6,
                                    ("finger", x, k, -0.35, length_scale)))
            z -= length
    # The thumb, on the left side, pointing forwards and in.
    z = 0.2
    for k, seg in enumerate(SEGMENTS[:2]):
        m.extend(superellipsoid((-0.95, PALM_Y - 0.05, z - seg / 2), (0.17, 0.16, seg / 2 + 0.05), 0.7, 10, 6,
                                ("thumb", k, z)))
        z -= seg
    return m


def closed_hand(p, tag):
    kind = tag[0]
    if kind == "finger":
        _, x, segment, root_z, length_scale = tag
        pivots = [root_z]
        for seg in SEGMENTS[:-1]:
            pivots.append(pivots[-1] - seg * length_scale)
        for j in range(segment, -1, -1):
            p = rotate(p, (0, PALM_Y, pivots[j]), (1, 0, 0), JOINTS[j])
    elif kind == "thumb":
        _, segment, root_z = tag
        pivots = [root_z, root_z - SEGMENTS[0]]
        for j in range(segment, -1, -1):
            p = rotate(p, (-0.95, PALM_Y, pivots[j]), (0, 1, 0), -35 if j == 0 else -30)
            p = rotate(p, (-0.95, PALM_Y, pivots[j]), (0, 0, 1), 25)
    return (p[0], p[1] - DROP, p[2])


# ---- effects: drops that come out of the object as it is squeezed ----

def drops(direction, count, seed):
    m = Mesh()
    rnd = seed
    for i in range(count):
        rnd = (rnd * 1103515245 + 12345) % 2147483648
        spread = (rnd / 2147483648.0 - 0.5) * 1.2
        rnd = (rnd * 1103515245 + 12345) % 2147483648
        rise = 0.25 + (rnd / 2147483648.0) * 0.9
        rnd = (rnd * 1103515245 + 12345) % 2147483648
        size = 0.06 + (rnd / 2147483648.0) * 0.06
        out = 1.35 + 0.5 * (i / max(1, count - 1))
        # Fly out along `direction` (x or z), fanned by `spread`, rising with `rise`.
        if direction == "left":
            end = (-out, rise, spread * 0.8)
        elif direction == "right":
            end = (out, rise, spread * 0.8)
        else:
            end = (spread * 1.6, rise + 0.9, -out * 0.55)
        # At rest each drop is a speck in the middle of the object, hidden inside it.
        ball = superellipsoid((0, 0, 0), (size, size, size), 1.0, 10, 6, ("drop", DROP_START, end))
        ball.positions = [add(DROP_START, scale(p, DROP_REST)) for p in ball.positions]
        m.extend(ball)
    return m


DROP_START = (0.0, 0.9, 0.1)
DROP_REST = 0.05  # a drop's size at rest, as a share of its size when thrown


def thrown(p, tag):
    _, start, end = tag
    local = scale(sub(p, start), 1.0 / DROP_REST)
    return add(end, scale(local, 1.5))


# ---- the pop-it bubble: a dome towards -z on a collar, pressed flat into the board ----

BUBBLE_R, BUBBLE_H, COLLAR_R = 0.3, 0.2, 0.37


def bubble():
    m = Mesh()

    def dome(u, v):
        a = u * 2 * math.pi
        rho = 1 - v
        r = BUBBLE_R * rho
        return (r * math.cos(a), r * math.sin(a), -BUBBLE_H * (1 - rho * rho) ** 0.7 - 0.002)

    m.grid(28, 10, dome, ("dome",), facing=(0, 0, -1))

    def collar(u, v):
        a = u * 2 * math.pi
        r = BUBBLE_R + (COLLAR_R - BUBBLE_R) * v
        return (r * math.cos(a), r * math.sin(a), -0.002)

    m.grid(28, 1, collar, ("collar",), facing=(0, 0, -1))
    return m


def pressed_bubble(p, tag):
    if tag[0] == "dome":
        return (p[0], p[1], -0.1 * p[2])
    return p


# ---- the tap-to-press pudding: dented from the top, sides bulging ----

PUDDING_R, PUDDING_H = 1.0, 1.3


def pudding():
    def profile(t):
        # Up the side, then over the rounded top to the middle.
        if t < 0.6:
            s = t / 0.6
            return (PUDDING_R * (1 - 0.12 * s), PUDDING_H * 0.75 * s)
        s = (t - 0.6) / 0.4
        a = s * math.pi / 2
        return (PUDDING_R * 0.88 * math.cos(a), PUDDING_H * 0.75 + PUDDING_H * 0.25 * math.sin(a))

    return lathe(profile, 36, 30)


def dented(p, _tag):
    r = math.hypot(p[0], p[2])
    t = p[1] / PUDDING_H
    dent = 0.55 * max(0.0, 1 - (r / 0.9) ** 2) * t
    b = 1 + 0.18 * math.sin(math.pi * min(1.0, t * 1.3))
    return (p[0] * b, p[1] - dent, p[2] * b)


# ---- the corn cob, standing, with its husk ----

COB_H, COB_R = 2.4, 0.42


def cob():
    m = Mesh()
    around, along = 14, 20

    def point(u, v):
        a = u * 2 * math.pi
        base = COB_R * (math.sin(math.pi * (0.06 + 0.88 * v)) ** 0.45) * (1 - 0.15 * v)
        fa = (u * around) % 1.0
        row = v * along + (0.5 if int(u * around) % 2 else 0.0)
        ft = row % 1.0
        bump = (math.sin(math.pi * fa) ** 0.7) * (math.sin(math.pi * ft) ** 0.7)
        r = base * (0.9 + 0.14 * bump)
        return (r * math.cos(a), COB_H * v, r * math.sin(a))

    m.grid(around * 5, along * 3, point)
    return m


def husk():
    m = Mesh()
    for k in range(3):
        turn = k * 120 + 20

        def point(u, v, turn=turn):
            # v along the leaf from the stem up, u across it.
            width = 0.55 * math.sin(math.pi * min(1.0, v * 1.1 + 0.05)) ** 0.8
            a = math.radians(turn) + (u - 0.5) * width * 1.8
            r = COB_R * 0.75 + 0.35 * math.sin(math.pi * v * 0.8) + 0.05
            y = -0.15 + 1.5 * v
            return (r * math.cos(a), y, r * math.sin(a))

        m.grid(8, 14, point, facing=(math.cos(math.radians(turn)), 0, math.sin(math.radians(turn))))
    return m


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else ROOT
    out = os.path.join(root, "meshes", "squeeze")
    donut, donut_y, _ = jelly_donut()
    star, _ = star_plush()
    objects = (
        ("squishy_ball", squishy_ball(), squeezed),
        ("slime_cube", slime_cube(), squeezed),
        ("jelly_donut", donut, lambda p, t: squeezed(p, t, height=2 * donut_y)),
        ("star_plush", star, lambda p, t: squeezed(p, t, height=2.1, depth_bulge=0.5)),
        ("peanut", peanut(), squeezed),
    )
    for name, mesh, target in objects:
        write_obj(os.path.join(out, name + ".obj"), mesh, "squeeze", target)
    write_obj(os.path.join(out, "hand.obj"), hand(), "close", closed_hand)
    for name, direction, count, seed in (("splash_left", "left", 7, 11), ("splash_right", "right", 7, 23),
                                         ("splash_front", "front", 8, 37)):
        write_obj(os.path.join(out, name + ".obj"), drops(direction, count, seed), "squeeze", thrown)
    write_obj(os.path.join(out, "bubble.obj"), bubble(), "press", pressed_bubble)
    write_obj(os.path.join(out, "pudding.obj"), pudding(), "press", dented)
    write_obj(os.path.join(out, "corn_cob.obj"), cob())
    write_obj(os.path.join(out, "corn_husk.obj"), husk())


if __name__ == "__main__":
    main()
