"""The mesh writer the Python asset generators share: small vector helpers, parametric surfaces
(grids, lathes, superellipsoids) with outward winding, normals smoothed over shared positions,
and Wavefront .obj text in the subset the engine's loader reads:

    v x y z [r g b]      a position, optionally with a vertex colour
    vn x y z             a normal
    f a//n b//n c//n     a face (any number of corners), 1-based position//normal numbers
    #blend NAME          then the blend shape's v and vn lines, one per base vertex

Numbers are written with a fixed count of decimals, so the same recipe gives the same bytes on
every run. Generators import it with

    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../../tools/asset_gen"))
    import mesh_file
"""
import math
import os

# ---- vectors (tuples of three floats) ----


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def scale(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def lerp(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t)


def normalized(a):
    length = math.sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2])
    return (0.0, 1.0, 0.0) if length < 1e-12 else (a[0] / length, a[1] / length, a[2] / length)


def rotate(p, pivot, axis, degrees):
    """Turns p about the line through `pivot` along the unit `axis` (Rodrigues)."""
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)
    v = sub(p, pivot)
    k = axis
    d = k[0] * v[0] + k[1] * v[1] + k[2] * v[2]
    kv = cross(k, v)
    r = (v[0] * c + kv[0] * s + k[0] * d * (1 - c),
         v[1] * c + kv[1] * s + k[1] * d * (1 - c),
         v[2] * c + kv[2] * s + k[2] * d * (1 - c))
    return add(r, pivot)


def signed_pow(x, e):
    return math.copysign(abs(x) ** e, x)


def clamp(v, lo, hi):
    return max(lo, min(hi, v))


def smoothstep(t):
    t = clamp(t, 0.0, 1.0)
    return t * t * (3 - 2 * t)


# ---- parametric surfaces ----


class Mesh:
    """Triangles over positions, in parts; `tags` carries per-vertex data that blend targets
    need. Each part is one parametric grid; its triangles are wound so that their normals face
    away from the part's middle, or along `facing` for open parts (a collar, a leaf)."""

    def __init__(self):
        self.positions = []
        self.tags = []
        self.triangles = []
        self.parts = []  # (first triangle, end triangle, facing or None)

    def grid(self, nu, nv, point, tag=None, facing=None):
        """A (nu+1) x (nv+1) grid of point(u, v) for u, v in 0..1, as quads."""
        base = len(self.positions)
        first = len(self.triangles)
        for j in range(nv + 1):
            for i in range(nu + 1):
                self.positions.append(point(i / nu, j / nv))
                self.tags.append(tag)
        row = nu + 1
        for j in range(nv):
            for i in range(nu):
                a = base + j * row + i
                self.triangles += [(a, a + row, a + row + 1), (a, a + row + 1, a + 1)]
        self.parts.append((first, len(self.triangles), facing))
        self._orient(self.parts[-1])

    def _orient(self, part):
        first, end, facing = part
        tris = self.triangles[first:end]
        pts = [self.positions[i] for t in tris for i in t]
        middle = scale(tuple(sum(p[k] for p in pts) for k in range(3)), 1.0 / max(1, len(pts)))
        score = 0.0
        for a, b, c in tris:
            pa, pb, pc = self.positions[a], self.positions[b], self.positions[c]
            n = cross(sub(pb, pa), sub(pc, pa))
            d = facing if facing else sub(scale(add(add(pa, pb), pc), 1 / 3.0), middle)
            score += n[0] * d[0] + n[1] * d[1] + n[2] * d[2]
        if score < 0:
            self.triangles[first:end] = [(a, c, b) for a, b, c in tris]

    def extend(self, other):
        base = len(self.positions)
        shift = len(self.triangles)
        self.positions += other.positions
        self.tags += other.tags
        self.triangles += [(a + base, b + base, c + base) for a, b, c in other.triangles]
        self.parts += [(f + shift, e + shift, facing) for f, e, facing in other.parts]

    def moved(self, target):
        """The same triangles with every position p (tagged t) moved to target(p, t)."""
        m = Mesh()
        m.positions = [target(p, t) for p, t in zip(self.positions, self.tags)]
        m.tags, m.triangles, m.parts = self.tags, self.triangles, self.parts
        return m


def superellipsoid(centre, half, e, nu=24, nv=16, tag=None):
    """A rounded box (e < 1) or a blob (e = 1 is an ellipsoid) with half sizes `half`."""
    m = Mesh()

    def point(u, v):
        lon = u * 2 * math.pi
        lat = -math.pi / 2 + v * math.pi
        cl, sl = math.cos(lat), math.sin(lat)
        x = signed_pow(cl, e) * signed_pow(math.cos(lon), e)
        z = signed_pow(cl, e) * signed_pow(math.sin(lon), e)
        y = signed_pow(sl, e)
        return (centre[0] + half[0] * x, centre[1] + half[1] * y, centre[2] + half[2] * z)

    m.grid(nu, nv, point, tag)
    return m


def lathe(profile, nu=32, nv=24, tag=None):
    """A surface of revolution about y: profile(t) gives (radius, y) for t from 0 to 1."""
    m = Mesh()

    def point(u, v):
        r, y = profile(v)
        a = u * 2 * math.pi
        return (r * math.cos(a), y, r * math.sin(a))

    m.grid(nu, nv, point, tag)
    return m


def smooth_normals(positions, triangles):
    """Face normals summed over every vertex at the same place, so that seams do not show."""
    key = lambda p: (round(p[0], 4), round(p[1], 4), round(p[2], 4))
    sums = {}
    for a, b, c in triangles:
        n = cross(sub(positions[b], positions[a]), sub(positions[c], positions[a]))
        for i in (a, b, c):
            k = key(positions[i])
            sums[k] = add(sums.get(k, (0.0, 0.0, 0.0)), n)
    return [normalized(sums[key(p)]) for p in positions]


# ---- .obj text ----


class ObjText:
    """.obj lines in the order they are added; vertex() and normal() return their 1-based
    numbers for face()."""

    def __init__(self, comment=None, digits=5, colour_digits=4):
        self.lines = [] if comment is None else ["# " + comment]
        self._v = "%%.%df" % digits
        self._c = "%%.%df" % colour_digits
        self.vertices = 0
        self.normals = 0

    def _triple(self, kind, p, fmt):
        return kind + " " + " ".join(fmt % c for c in p[:3])

    def vertex(self, p, colour=None):
        line = self._triple("v", p, self._v)
        if colour is not None:
            line += " " + " ".join(self._c % c for c in colour)
        self.lines.append(line)
        self.vertices += 1
        return self.vertices

    def normal(self, n):
        self.lines.append(self._triple("vn", n, self._v))
        self.normals += 1
        return self.normals

    def face(self, corners, normals=None):
        """A face over 1-based vertex numbers; its normals are the same numbers (None), one
        normal for every corner (an int) or one each (a sequence)."""
        if normals is None:
            normals = corners
        elif isinstance(normals, int):
            normals = [normals] * len(corners)
        self.lines.append("f " + " ".join("%d//%d" % (v, n) for v, n in zip(corners, normals)))

    def vertices_and_normals(self, positions, normals, colours=None):
        """Every position, then every normal: vertex k and normal k share their number."""
        for k, p in enumerate(positions):
            self.vertex(p, None if colours is None else colours[k])
        for n in normals:
            self.normal(n)

    def blend_shape(self, name, positions, normals):
        self.lines.append("#blend " + name)
        self.vertices_and_normals(positions, normals)

    def text(self):
        return "\n".join(self.lines) + "\n"

    def write(self, path):
        os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
        with open(path, "w") as f:
            f.write(self.text())


def indexed_obj(positions, normals, faces, comment=None, digits=5, colours=None):
    """An ObjText of every position, every normal (one per position) and `faces` over 0-based
    vertex numbers, each corner using its own vertex's normal."""
    obj = ObjText(comment, digits)
    obj.vertices_and_normals(positions, normals, colours)
    for f in faces:
        obj.face([i + 1 for i in f])
    return obj


def mesh_obj(mesh, comment=None, digits=4, shape_name=None, target=None):
    """The mesh with smoothed normals and, when given, one blend shape: target(position, tag)
    for every position, or a Mesh built by the same grid calls (the same vertices in another
    pose), with normals smoothed for the moved surface."""
    obj = indexed_obj(mesh.positions, smooth_normals(mesh.positions, mesh.triangles), mesh.triangles,
                      comment, digits)
    if target:
        if isinstance(target, Mesh):
            if len(target.positions) != len(mesh.positions):
                raise ValueError("blend shape %s has %d vertices, the mesh %d" %
                                 (shape_name, len(target.positions), len(mesh.positions)))
            moved = mesh.moved(lambda _p, _t, it=iter(target.positions): next(it))
        else:
            moved = mesh.moved(target)
        obj.blend_shape(shape_name, moved.positions, smooth_normals(moved.positions, moved.triangles))
    return obj


def quads_between(rows):
    """Quads (of whatever numbers the rows hold) between consecutive rows of a strip."""
    faces = []
    for a, b in zip(rows, rows[1:]):
        for i in range(len(a) - 1):
            faces.append((a[i], b[i], b[i + 1], a[i + 1]))
    return faces
