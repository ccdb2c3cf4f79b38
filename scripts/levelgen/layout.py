"""The main road of a level: a chain of pieces (straights, bends, junctions,
crossings, bridges, gates, roundabouts) walked from the start, giving spans of
road between roundabouts, the nodes where streets meet, and the side streets."""
import math

from .geometry import add, dist, heading, right_of, Grid

SAMPLE = 2.0  # metres between centre-line samples


class Street:
    """How wide a stretch of road is."""

    def __init__(self, lanes, lane_width, pavement, centre):
        self.lanes = lanes
        self.lane_width = lane_width
        self.pavement = pavement
        self.centre = centre  # "dashed", "solid", "double", "none"

    @property
    def width(self):
        return self.lanes * self.lane_width

    @property
    def drive_offset(self):
        """Right of the centre line to the middle of the right-most lane."""
        return self.width / 2 - self.lane_width / 2

    @property
    def reach(self):
        """Centre line to the back of the pavement."""
        return self.width / 2 + self.pavement


class Span:
    """A continuous stretch of the main road: centre samples (x, z, yaw) at
    arc lengths s, and the features that lie on it."""

    def __init__(self, street):
        self.street = street
        self.samples = []  # (x, z, yaw)
        self.s = []
        self.features = []  # dicts with "kind" and "s"
        self.after = None   # the roundabout it runs into, if any
        self.before = None  # the roundabout it leaves, if any

    def add(self, x, z, yaw):
        if self.samples:
            px, pz, _ = self.samples[-1]
            self.s.append(self.s[-1] + math.hypot(x - px, z - pz))
        else:
            self.s.append(0.0)
        self.samples.append((x, z, yaw))

    @property
    def length(self):
        return self.s[-1] if self.s else 0.0

    def at(self, s):
        """(x, z, yaw) at arc length s, between samples."""
        s = max(0.0, min(self.length, s))
        lo, hi = 0, len(self.s) - 1
        while hi - lo > 1:
            mid = (lo + hi) // 2
            if self.s[mid] <= s:
                lo = mid
            else:
                hi = mid
        a, b = self.samples[lo], self.samples[hi]
        span = self.s[hi] - self.s[lo]
        t = 0.0 if span <= 0 else (s - self.s[lo]) / span
        dyaw = (b[2] - a[2] + 180) % 360 - 180
        return a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + dyaw * t

    def point(self, s, lateral=0.0):
        """The point `lateral` metres right of the centre line at s."""
        x, z, yaw = self.at(s)
        r = right_of(yaw)
        return x + r[0] * lateral, z + r[1] * lateral

    def straight_between(self, s0, s1, tolerance=1.5):
        """Whether the road keeps its heading from s0 to s1 (degrees of tolerance)."""
        y0 = self.at(s0)[2]
        s = s0
        while s <= s1:
            if abs((self.at(s)[2] - y0 + 180) % 360 - 180) > tolerance:
                return False
            s += SAMPLE
        return True

    def busy(self, s0, s1):
        """Whether a feature's keep-clear zone overlaps [s0, s1]."""
        return any(f["s"] - f["clear"] < s1 and s0 < f["s"] + f["clear"] for f in self.features)


class Roundabout:
    def __init__(self, centre, radius, island, street):
        self.centre = centre
        self.radius = radius
        self.island = island
        self.street = street
        self.arms = []  # yaw of each street leaving it


class SideStreet:
    def __init__(self, start, yaw, length, street):
        self.start = start
        self.yaw = yaw
        self.length = length
        self.street = street

    def points(self):
        return [self.start, add(self.start, heading(self.yaw), self.length)]


class Layout:
    """The walk of a plan: spans, roundabouts, side streets, and a record of
    the ground the roads take, to keep later pieces clear of earlier ones."""

    def __init__(self, start, yaw, street, bounds):
        self.bounds = bounds
        self.spans = [Span(street)]
        self.roundabouts = []
        self.side_streets = []
        self.x, self.z, self.yaw = start[0], start[1], yaw
        self.spans[0].add(self.x, self.z, self.yaw)
        self.taken = Grid(30.0)  # (point, reach, span index, s) of every centre sample
        self.failed = None

    @property
    def span(self):
        return self.spans[-1]

    def _step_to(self, x, z, yaw):
        self.x, self.z, self.yaw = x, z, yaw
        self.span.add(x, z, yaw)

    def _inside(self, p, margin):
        return abs(p[0]) < self.bounds - margin and abs(p[1]) < self.bounds - margin

    def straight(self, length):
        n = max(1, int(round(length / SAMPLE)))
        dx, dz = heading(self.yaw)
        step = length / n
        for _ in range(n):
            self._step_to(self.x + dx * step, self.z + dz * step, self.yaw)

    def bend(self, angle, radius):
        arc = abs(math.radians(angle)) * radius
        n = max(2, int(math.ceil(arc / SAMPLE)))
        d_yaw = angle / n
        chord = 2 * radius * math.sin(math.radians(abs(d_yaw)) / 2)
        for _ in range(n):
            dx, dz = heading(self.yaw + d_yaw / 2)
            self._step_to(self.x + dx * chord, self.z + dz * chord, self.yaw + d_yaw)

    def feature(self, kind, length, clear, **data):
        """A straight `length` long with a feature at its middle."""
        s = self.span.length + length / 2
        self.straight(length)
        f = dict(kind=kind, s=s, clear=clear, **data)
        self.span.features.append(f)
        return f

    def roundabout(self, turn, radius, island):
        """Into a ring at the current point and out at `turn` degrees from the
        heading (90 right, 0 ahead, -90 left), into a new span."""
        street = self.span.street
        c = add((self.x, self.z), heading(self.yaw), radius)
        ring = Roundabout(c, radius, island, street)
        ring.arms = [(self.yaw + 180) % 360, (self.yaw + turn) % 360]
        ring.entry_yaw = self.yaw
        ring.turn = turn
        self.roundabouts.append(ring)
        self.span.after = ring
        exit_yaw = (self.yaw + turn) % 360
        out = add(c, heading(exit_yaw), radius)
        nxt = Span(street)
        nxt.before = ring
        self.spans.append(nxt)
        self.x, self.z, self.yaw = out[0], out[1], exit_yaw
        nxt.add(self.x, self.z, self.yaw)
        return ring

    def check(self, min_gap):
        """Whether every sample stays inside the bounds and clear of the road
        further back (`min_gap` metres between the pavements' backs)."""
        self.taken = Grid(30.0)
        entries = []
        for i, span in enumerate(self.spans):
            reach = span.street.reach
            for (x, z, _), s in zip(span.samples, span.s):
                if not self._inside((x, z), reach + 20):
                    self.failed = "outside the town"
                    return False
                entries.append(((x, z), reach, i, s))
        for ring in self.roundabouts:
            if not self._inside(ring.centre, ring.radius + ring.street.pavement + 20):
                self.failed = "roundabout outside the town"
                return False
        # Along one span, samples this far apart in arc length must also be
        # this far apart in space; different spans meet only at their ring.
        for e in entries:
            p, reach, i, s = e
            for q, reach2, j, s2 in self.taken.near(p, reach + min_gap + 40):
                near_in_arc = (i == j and abs(s - s2) < 3 * (reach + reach2 + min_gap)) or \
                              (abs(i - j) == 1 and self._close_to_shared_ring(i, j, s, s2))
                if near_in_arc:
                    continue
                if dist(p, q) < reach + reach2 + min_gap:
                    self.failed = "road runs into itself"
                    return False
            self.taken.insert(e, p, 0)
        for a_i, ra in enumerate(self.roundabouts):
            for rb in self.roundabouts[a_i + 1:]:
                if dist(ra.centre, rb.centre) < ra.radius + rb.radius + 60:
                    self.failed = "roundabouts too close"
                    return False
        return True

    def _close_to_shared_ring(self, i, j, s, s2):
        lo, hi = (i, j) if i < j else (j, i)
        sa = s if i == lo else s2
        sb = s2 if i == lo else s
        ring = self.spans[lo].after
        reach = ring.radius + 3 * ring.street.reach
        return self.spans[lo].length - sa < reach and sb < reach

    def clear_of_roads(self, p, margin, skip_span=None, skip_range=None):
        """Whether p lies `margin` beyond the pavements of every span and ring."""
        for q, reach, i, s in self.taken.near(p, margin + 40):
            if skip_span == i and skip_range and skip_range[0] <= s <= skip_range[1]:
                continue
            if dist(p, q) < reach + margin:
                return False
        for ring in self.roundabouts:
            if dist(p, ring.centre) < ring.radius + ring.street.pavement + margin:
                return False
        return True
