"""Plane geometry on the ground plan (x east, z north), yaw in degrees,
clockwise from +z seen from above: heading(0) = +z, heading(90) = +x."""
import math


def heading(yaw):
    return math.sin(math.radians(yaw)), math.cos(math.radians(yaw))


def right_of(yaw):
    """The unit vector to the right of a heading."""
    dx, dz = heading(yaw)
    return dz, -dx


def yaw_of(dx, dz):
    return math.degrees(math.atan2(dx, dz)) % 360


def add(a, b, k=1.0):
    return a[0] + b[0] * k, a[1] + b[1] * k


def sub(a, b):
    return a[0] - b[0], a[1] - b[1]


def length(v):
    return math.hypot(v[0], v[1])


def dist(a, b):
    return math.hypot(a[0] - b[0], a[1] - b[1])


def lerp(a, b, t):
    return a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t


def normalize(v):
    n = length(v)
    return (v[0] / n, v[1] / n) if n > 1e-9 else (0.0, 0.0)


def point_segment_distance(p, a, b):
    vx, vz = b[0] - a[0], b[1] - a[1]
    l2 = vx * vx + vz * vz
    t = 0.0 if l2 == 0 else max(0.0, min(1.0, ((p[0] - a[0]) * vx + (p[1] - a[1]) * vz) / l2))
    return math.hypot(p[0] - a[0] - vx * t, p[1] - a[1] - vz * t)


def _cross(o, a, b):
    return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])


def segments_cross(a, b, c, d):
    d1, d2 = _cross(c, d, a), _cross(c, d, b)
    d3, d4 = _cross(a, b, c), _cross(a, b, d)
    return ((d1 > 0) != (d2 > 0)) and ((d3 > 0) != (d4 > 0))


def segment_segment_distance(a, b, c, d):
    if segments_cross(a, b, c, d):
        return 0.0
    return min(point_segment_distance(a, c, d), point_segment_distance(b, c, d),
               point_segment_distance(c, a, b), point_segment_distance(d, a, b))


class Box:
    """An oriented rectangle on the ground plan: centre, yaw, half sizes
    (hx across the heading, hz along it)."""

    def __init__(self, centre, yaw, hx, hz):
        self.centre = centre
        self.yaw = yaw
        self.hx = hx
        self.hz = hz
        self.ax = right_of(yaw)
        self.az = heading(yaw)
        self._corners = None

    def corners(self):
        # A box never moves once made: its corners are worked out once.
        if self._corners is None:
            c, ax, az = self.centre, self.ax, self.az
            out = []
            for sx, sz in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                out.append((c[0] + ax[0] * self.hx * sx + az[0] * self.hz * sz,
                            c[1] + ax[1] * self.hx * sx + az[1] * self.hz * sz))
            self._corners = out
        return self._corners

    def contains(self, p, margin=0.0):
        d = sub(p, self.centre)
        u = d[0] * self.ax[0] + d[1] * self.ax[1]
        v = d[0] * self.az[0] + d[1] * self.az[1]
        return abs(u) <= self.hx + margin and abs(v) <= self.hz + margin

    def radius(self):
        return math.hypot(self.hx, self.hz)

    def segment_distance(self, a, b):
        if self.contains(a) or self.contains(b):
            return 0.0
        cs = self.corners()
        return min(segment_segment_distance(a, b, cs[i], cs[(i + 1) % 4]) for i in range(4))

    def distance(self, other):
        """0 when they overlap, else the gap between them."""
        if boxes_overlap(self, other):
            return 0.0
        # The gap is the nearest corner of either box to an edge of the other,
        # unless edges cross (edges along one line count as crossing).
        a, b = self.corners(), other.corners()
        for i in range(4):
            for j in range(4):
                if segments_cross(a[i], a[(i + 1) % 4], b[j], b[(j + 1) % 4]):
                    return 0.0
        best = math.inf
        for p in a:
            for j in range(4):
                best = min(best, point_segment_distance(p, b[j], b[(j + 1) % 4]))
        for p in b:
            for i in range(4):
                best = min(best, point_segment_distance(p, a[i], a[(i + 1) % 4]))
        return best

    def grown(self, margin):
        return Box(self.centre, self.yaw, self.hx + margin, self.hz + margin)


def boxes_overlap(a, b):
    for axis in (a.ax, a.az, b.ax, b.az):
        pa = [c[0] * axis[0] + c[1] * axis[1] for c in a.corners()]
        pb = [c[0] * axis[0] + c[1] * axis[1] for c in b.corners()]
        if max(pa) < min(pb) or max(pb) < min(pa):
            return False
    return True


class Grid:
    """A spatial hash of items with a bounding radius, for near-neighbour queries."""

    def __init__(self, cell=24.0):
        self.cell = cell
        self.cells = {}

    def _keys(self, centre, radius):
        c = self.cell
        x0, x1 = int(math.floor((centre[0] - radius) / c)), int(math.floor((centre[0] + radius) / c))
        z0, z1 = int(math.floor((centre[1] - radius) / c)), int(math.floor((centre[1] + radius) / c))
        for i in range(x0, x1 + 1):
            for j in range(z0, z1 + 1):
                yield i, j

    def insert(self, item, centre, radius):
        for k in self._keys(centre, radius):
            self.cells.setdefault(k, []).append(item)

    def near(self, centre, radius):
        c = self.cell
        x0, x1 = int(math.floor((centre[0] - radius) / c)), int(math.floor((centre[0] + radius) / c))
        z0, z1 = int(math.floor((centre[1] - radius) / c)), int(math.floor((centre[1] + radius) / c))
        cells = self.cells
        if x0 == x1 and z0 == z1:
            # One cell holds an item once: nothing to sort out.
            yield from cells.get((x0, z0), ())
            return
        seen = set()
        for i in range(x0, x1 + 1):
            for j in range(z0, z1 + 1):
                for item in cells.get((i, j), ()):
                    if id(item) not in seen:
                        seen.add(id(item))
                        yield item


def polyline_length(points):
    return sum(dist(a, b) for a, b in zip(points, points[1:]))


def resample(points, step):
    """Points along the polyline no further than `step` apart, keeping its corners."""
    out = [points[0]]
    for a, b in zip(points, points[1:]):
        n = max(1, int(math.ceil(dist(a, b) / step - 1e-9)))
        for i in range(1, n + 1):
            out.append(lerp(a, b, i / n))
    return out


def chaikin(points, iterations):
    """Corner cutting: a smooth curve inside the polygon, ends kept."""
    for _ in range(iterations):
        out = [points[0]]
        for a, b in zip(points, points[1:]):
            out.append(lerp(a, b, 0.25))
            out.append(lerp(a, b, 0.75))
        out.append(points[-1])
        points = out
    return points


def smallest_turn_radius(points):
    """The tightest bend of a polyline, from the circle through each three points."""
    best = float("inf")
    for a, b, c in zip(points, points[1:], points[2:]):
        ab, bc, ca = dist(a, b), dist(b, c), dist(c, a)
        area2 = abs(_cross(a, b, c))
        if area2 > 1e-9:
            best = min(best, ab * bc * ca / (2 * area2))
    return best
