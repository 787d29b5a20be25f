#!/usr/bin/env python3
"""Builds the squeeze and pop toys' meshes into content/meshes/squeeze/ as Wavefront .obj files
with their blend shape 0 in a "#blend" section: the hand (a right hand with four fingers and a
thumb, closing into a grip as it comes down), five soft objects (squeezed flat and bulging),
three effect meshes (drops thrown out as the object is squeezed), the pop-it bubble (pressed
in), the tap-to-press pudding (dented), the corn cob with its husk, and the press board's
rounded toggle plate. Shapes are parametric surfaces; normals are smoothed over shared
positions, for the base and for every target alike. Plain Python with the shared mesh writer
of tools/asset_gen; the same files on every run.

Usage: make_toy_meshes.py [CONTENT_DIR]   (default: the repository's content/)"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools", "asset_gen"))
from mesh_file import (Mesh, add, cross, lathe, lerp, mesh_obj, normalized, rotate, scale, signed_pow,  # noqa: E402
                       smoothstep, sub, superellipsoid)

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


# ---- the hand: a right hand, palm down above the object, fingers towards the camera (-z) ----
#
# Built in the hand's own frame (palm in the x-z plane, back of the hand up, fingers along -z),
# then tilted so that the camera sees its back and the fingers reaching down. The blend shape is
# the same surface in the closed pose: fingers and thumb curled under, the hand lowered and
# flattened onto the squeezed object.

PALM_OPEN = (0.0, 3.05, 0.55)    # where the hand's frame sits, open
TILT_OPEN = 32.0                  # degrees the fingers point down towards the camera, open
DROP = 1.95                       # how far the closed hand has come down
TILT_CLOSED = 14.0
# Finger: x at the knuckle, splay (degrees about y), length past the knuckle, radius.
FINGERS = ((0.50, -7, 0.80, 0.130), (0.17, -2, 0.98, 0.142), (-0.17, 2, 1.04, 0.145), (-0.50, 7, 0.96, 0.138))
JOINT_SHARES = (0.0, 0.46, 0.76)  # where the three joints sit along the finger
OPEN_BENDS = (8, 10, 6)           # a relaxed hand is never flat
CLOSED_BENDS = (58, 52, 38)
KNUCKLE_Z = -0.34                 # the palm's front edge in the hand's frame
ROOT_DEPTH = 0.22                 # how far each finger's tube starts inside the palm


def finger_surface(base, direction, up, length, radius, joints, bends, nu=14, nv=30, flat=0.88):
    """A closed, rounded tube from `base` along `direction`, its back towards `up`, bending
    towards -up by bends[k] degrees about each joint (distances along the tube), each bend
    spread over a short stretch so that the knuckles stay round. Returns point(u, v)."""
    side = normalized(cross(direction, up))
    steps = 240
    spread = 0.07

    def angle(s):
        total = 0.0
        for joint, bend in zip(joints, bends):
            total += math.radians(bend) * smoothstep((s - joint + spread) / (2 * spread))
        return total

    # The centre line, integrated once: a planar curl, so a frame is (along, up) at an angle.
    centre = [base]
    for k in range(steps):
        a = angle((k + 0.5) * length / steps)
        d = add(scale(direction, math.cos(a)), scale(up, -math.sin(a)))
        centre.append(add(centre[-1], scale(d, length / steps)))

    def radius_at(s):
        r = radius * (1 - 0.14 * s / length)
        for joint in joints[1:]:
            r *= 1 + 0.06 * math.exp(-((s - joint) / 0.05) ** 2)  # slightly fuller knuckles
        tip = radius * 0.95
        if s > length - tip:
            r *= math.sqrt(max(0.0, 1 - ((s - (length - tip)) / tip) ** 2))
        if s < radius:
            r *= math.sqrt(max(0.0, 1 - ((radius - s) / radius) ** 2))
        return r

    def point(u, v):
        s = length * (1 - math.cos(math.pi * v)) / 2  # more rings at the rounded ends
        f = s / length * steps
        k = min(steps - 1, int(f))
        c = lerp(centre[k], centre[k + 1], f - k)
        a = angle(s)
        n_up = add(scale(up, math.cos(a)), scale(direction, math.sin(a)))
        th = u * 2 * math.pi
        r = radius_at(s)
        off = add(scale(side, r * math.cos(th)), scale(n_up, r * flat * math.sin(th)))
        # The pad under each segment is a touch fuller than the back.
        if math.sin(th) < 0:
            off = add(off, scale(n_up, 0.1 * r * math.sin(th)))
        return add(c, off)

    return point, nu, nv


def palm_point(u, v):
    """The palm: a rounded slab, wider at the knuckles than at the wrist, arched across."""
    lon = u * 2 * math.pi
    lat = -math.pi / 2 + v * math.pi
    e = 0.5
    cl, sl = math.cos(lat), math.sin(lat)
    x = signed_pow(cl, e) * signed_pow(math.cos(lon), e)
    z = signed_pow(cl, e) * signed_pow(math.sin(lon), e)
    y = signed_pow(sl, e)
    hz, zc = 0.64, 0.28
    wz = zc + hz * z
    narrow = 1 - 0.16 * smoothstep((wz + 0.1) / 1.0)  # towards the wrist
    px = 0.72 * x * narrow
    py = 0.2 * y + 0.07 * (1 - x * x)                 # the back is arched
    if y < 0:
        py -= 0.05 * (1 - x * x) * (1 - z * z) * -y    # a fuller palm underneath
    return (px, py, wz)


def forearm_point(u, v):
    """The wrist and forearm, rising back out of the picture; its near end is rounded off
    inside the palm, its far end stays above the top of the view in either pose."""
    th = u * 2 * math.pi
    s = 7.0 * (1 - math.cos(math.pi * v)) / 2
    r = 0.37 + 0.1 * smoothstep(s / 2.5)
    start = 0.32
    if s < start:
        r *= math.sqrt(max(0.0, 1 - ((start - s) / start) ** 2))
    if s > 6.7:
        r *= math.sqrt(max(0.0, 1 - ((s - 6.7) / 0.3) ** 2))
    centre = (0.0, 0.04 + 0.8 * s * smoothstep((s - 0.3) / 1.6), 0.5 + s)
    return add(centre, (1.25 * r * math.cos(th), 0.9 * r * math.sin(th), 0.0))


def hand_mesh(bends_scale, thumb_closed):
    """The hand in its own frame; `bends_scale` 0 is the open pose's finger bends, 1 the closed."""
    m = Mesh()
    m.grid(28, 16, palm_point)
    m.grid(20, 16, forearm_point)
    bends = [o + (c - o) * bends_scale for o, c in zip(OPEN_BENDS, CLOSED_BENDS)]
    for x, splay, length, radius in FINGERS:
        direction = rotate((0, 0, -1), (0, 0, 0), (0, 1, 0), splay)
        base = (x, 0.04, KNUCKLE_Z + ROOT_DEPTH)
        joints = [ROOT_DEPTH + share * length for share in JOINT_SHARES]
        point, nu, nv = finger_surface(base, direction, (0, 1, 0), ROOT_DEPTH + length, radius, joints, bends)
        m.grid(nu, nv, point)
    # The thumb: from the heel of the palm out to the side and forwards; closing swings it in
    # under the palm.
    swing = 38 if thumb_closed else 0
    direction = rotate(normalized((-0.72, -0.22, -0.66)), (0, 0, 0), (0, 1, 0), -swing)
    up = normalized(cross(cross(direction, (0, 1, 0)), direction))
    up = rotate(up, (0, 0, 0), direction, 35)  # its nail faces out and up
    thumb_bends = (22, 40, 30) if thumb_closed else (6, 12, 8)
    point, nu, nv = finger_surface((-0.42, -0.04, 0.42), direction, up, 1.05, 0.165, (0.22, 0.58, 0.84), thumb_bends)
    m.grid(nu, nv, point)
    return m


def posed(mesh, palm, tilt):
    return mesh.moved(lambda p, _t: add(palm, rotate(p, (0, 0, 0), (1, 0, 0), -tilt)))


def hand():
    return posed(hand_mesh(0.0, False), PALM_OPEN, TILT_OPEN)


def closed_hand():
    palm = (PALM_OPEN[0], PALM_OPEN[1] - DROP, PALM_OPEN[2])
    return posed(hand_mesh(1.0, True), palm, TILT_CLOSED)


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
    write_obj(os.path.join(out, "hand.obj"), hand(), "close", closed_hand())
    for name, direction, count, seed in (("splash_left", "left", 7, 11), ("splash_right", "right", 7, 23),
                                         ("splash_front", "front", 8, 37)):
        write_obj(os.path.join(out, name + ".obj"), drops(direction, count, seed), "squeeze", thrown)
    write_obj(os.path.join(out, "bubble.obj"), bubble(), "press", pressed_bubble)
    write_obj(os.path.join(out, "pudding.obj"), pudding(), "press", dented)
    write_obj(os.path.join(out, "corn_cob.obj"), cob())
    write_obj(os.path.join(out, "corn_husk.obj"), husk())
    # The press board's toggle plates: a unit box with rounded edges, scaled by the template.
    write_obj(os.path.join(out, "rounded_key.obj"), superellipsoid((0, 0, 0), (0.5, 0.5, 0.5), 0.3, 24, 16))


if __name__ == "__main__":
    main()
