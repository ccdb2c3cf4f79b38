"""Obstacles on the road, all tagged "GameOver" in the game: what blocks the
bus's lane (a broken-down car, road works, a parked car, a barrier) makes the
route change lane; what stands beside it (cones, bollards, barriers) narrows
the way. Every obstacle keeps the bus, swept along the route, the level's
clearance away."""
import json
import os

from .geometry import Box, Grid, dist, heading, yaw_of, sub
from .route import SWERVE

def _largest_bus():
    """The widest and the longest of the game's buses (assets/buses.json), in metres."""
    path = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "buses.json")
    with open(path) as f:
        bodies = [b["body"] for b in json.load(f)["buses"]]
    return max(b["width"] for b in bodies), max(b["length"] for b in bodies)


_WIDTH, _LENGTH = _largest_bus()
BUS_HALF_WIDTH = _WIDTH / 2
BUS_HALF_LENGTH = _LENGTH / 2

# Size across the road, height, size along the road (metres).
SIZES = {
    "cone": (0.45, 0.75, 0.45),
    "bollard": (0.3, 1.0, 0.3),
    "barrier": (2.2, 1.05, 0.45),
    "parked_car": (1.9, 1.5, 4.4),
    "broken_car": (1.9, 1.5, 5.6),
}


# The cones of a taper before road works, metres before the works' front
# (the farthest stands at the kerb, the nearest at the fence's inner side).
TAPER = (6.5, 4.0, 1.5)


def roadworks_size(rng, width=2.9):
    """Road works at most `width` metres across the road."""
    return (round(min(width, rng.uniform(2.4, 2.9)), 2), 1.1, round(rng.uniform(6.0, 9.0), 1))


class Obstacle:
    def __init__(self, kind, span_index, s, lateral, size, yaw_offset=0.0):
        self.kind = kind
        self.span_index = span_index
        self.s = s
        self.lateral = lateral
        self.size = size
        self.yaw_offset = yaw_offset
        self.box = None
        self.yaw = 0.0
        self.group = [self]  # what stands and goes together: road works and their taper

    def place(self, span):
        x, z = span.point(self.s, self.lateral)
        self.yaw = (span.at(self.s)[2] + self.yaw_offset) % 360
        self.box = Box((x, z), self.yaw, self.size[0] / 2, self.size[2] / 2)
        return self


def bus_boxes(route):
    """The bus's outline at each way point, heading along the route."""
    out = []
    for i, p in enumerate(route):
        a = route[max(0, i - 1)]
        b = route[min(len(route) - 1, i + 1)]
        d = sub(b, a)
        out.append(Box(p, yaw_of(d[0], d[1]), BUS_HALF_WIDTH, BUS_HALF_LENGTH))
    return out


class Sweep:
    """The bus's outlines along a route, for clearance queries."""

    def __init__(self, route):
        self.route = route
        self.grid = Grid(20.0)
        self.points = Grid(20.0)
        for i, b in enumerate(bus_boxes(route)):
            self.grid.insert(b, b.centre, b.radius())
            self.points.insert(i, b.centre, 0)

    def bend_at(self, p):
        """How far the route turns (degrees, > 0 to the right) over the 12 m
        either side of its way point nearest p, and the side p lies on (+1 right)."""
        near = list(self.points.near(p, 20.0))
        if not near:
            return 0.0, 0
        r = self.route
        i = min(near, key=lambda k: dist(r[k], p))
        a, b = r[max(0, i - 3)], r[min(len(r) - 1, i + 3)]
        mid = r[i]
        turn = (yaw_of(*sub(b, mid)) - yaw_of(*sub(mid, a)) + 180) % 360 - 180
        ahead = sub(b, a)
        across = (p[0] - mid[0]) * ahead[1] - (p[1] - mid[1]) * ahead[0]  # > 0: right
        return turn, 1 if across > 0 else -1

    def clearance(self, box, limit=8.0):
        best = limit
        for b in self.grid.near(box.centre, box.radius() + limit):
            best = min(best, b.distance(box))
            if best <= 0:
                return 0.0
        return best


def lane_events(plan, layout, swerves_by_span, rng, start_s, finish_s):
    """Obstacles that block the bus's lane, with the holds that take the route
    round them. Returns the obstacles; the holds go into the swerves.

    Road works close the lane behind a taper of three cones, their fence no
    wider than leaves the largest bus its clearance in the other lane, against
    the kerb; cars park and break down at the kerb; a barrier closes the lane."""
    t = (plan.number - 1) / 49
    out = []
    if plan.number < 3:
        return out
    street = plan.street
    lane = street.lane_width
    base = street.drive_offset
    other = base - lane
    kerb = street.width / 2 - 0.15
    # The widest works that leave the bus, held in the other lane, its clearance.
    works_width = round(kerb - (other + BUS_HALF_WIDTH + plan.margin + 0.15), 2)
    kinds = ["roadworks", "roadworks", "roadworks", "broken_car", "parked_car", "parked_car",
             "barrier", "broken_car", "broken_car"]
    if works_width < 1.6:
        kinds = [k for k in kinds if k != "roadworks"]
    last = len(layout.spans) - 1
    bag = []
    for i, span in enumerate(layout.spans):
        sw = swerves_by_span[i]
        # The first swerve begins after the bus has left its start marker.
        s_lo = start_s + 48 if i == 0 else 35.0
        s_hi = (finish_s - 45) if i == last else span.length - 35.0
        forced = i == 0 and plan.blocked_start
        s = s_lo + (0 if forced else rng.uniform(0, 20))
        # A kind is kept until it finds a place: picked anew at every try, the
        # short ones would win the tight places and road works would be rare.
        kind = None
        while s < s_hi:
            if kind is None:
                if not bag:
                    # Drawn from a shuffled bag: every kind has its turn in a level.
                    bag = list(kinds)
                    rng.shuffle(bag)
                kind = "broken_car" if forced else bag.pop()
                size = roadworks_size(rng, works_width) if kind == "roadworks" else SIZES[kind]
            half = size[2] / 2
            lead = TAPER[0] + 0.5 if kind == "roadworks" else 0.0
            hold0, hold1 = s - half - lead - BUS_HALF_LENGTH - 3, s + half + BUS_HALF_LENGTH + 3
            # Straight where it stands and the bus passes it; the swerves may bend.
            straight = span.straight_between(hold0 - 5, hold1 + 5, 4.0 + 8 * t)
            chance = 0.45 + 0.45 * t
            # The lane is back to the right before a junction or crossing, if not by its middle.
            busy = span.busy(hold0 - SWERVE / 2, hold1 + SWERVE / 2)
            if (straight and sw.free(hold0, hold1) and not busy
                    and s + half + SWERVE < s_hi + 40 and (forced or rng.random() < chance)):
                straight_ahead, forced = forced, False
                if straight_ahead:
                    lateral = base  # square in the lane, straight ahead of the start
                else:
                    lateral = {"roadworks": kerb - size[0] / 2,
                               "parked_car": kerb - 0.15 - size[0] / 2,
                               "broken_car": kerb - 0.3 - size[0] / 2}.get(kind, base)
                yaw_offset = rng.uniform(-5, 5) if kind == "broken_car" and not straight_ahead else 0.0
                o = Obstacle(kind, i, s, lateral, size, yaw_offset)
                sw.hold(hold0, hold1, other)
                out.append(o)
                if kind == "roadworks":
                    out += taper(o, kerb, i)
                # A chicane: the way back is blocked in the other lane further on.
                s2 = hold1 + 2 * SWERVE + 6
                if t > 0.18 and rng.random() < 0.2 + 0.5 * t and s2 + 10 < s_hi:
                    kind2 = rng.choice(["barrier", "parked_car", "broken_car"])
                    size2 = SIZES[kind2]
                    if span.straight_between(s2 - 12, s2 + 12, 4.0 + 8 * t) and \
                            not span.busy(s2 - 12, s2 + 12):
                        lateral2 = other - (0.0 if kind2 == "barrier" else
                                            lane / 2 - size2[0] / 2 - 0.25)
                        out.append(Obstacle(kind2, i, s2 + size2[2] / 2, lateral2, size2))
                        s = s2 + size2[2]
                s = max(s, hold1 + SWERVE) + plan.obstacle_spacing * rng.uniform(0.4, 0.9)
                kind = None
            else:
                s += 10.0
    for o in out:
        o.place(layout.spans[o.span_index])
    return out


def taper(works, kerb, span_index):
    """Three cones before road works, in a line from the kerb to the fence's
    inner side, all standing and going with the works."""
    inner = works.lateral - works.size[0] / 2 + SIZES["cone"][0] / 2
    outer = kerb - SIZES["cone"][0] / 2
    front = works.s - works.size[2] / 2
    cones = []
    for k, back in enumerate(TAPER):
        lateral = outer + (inner - outer) * k / (len(TAPER) - 1)
        cones.append(Obstacle("cone", span_index, front - back, lateral, SIZES["cone"]))
    works.group = [works] + cones
    for c in cones:
        c.group = works.group
    return cones


def side_obstacles(plan, layout, sweep, rng, start_s, finish_s, placed):
    """Cones, bollards and barriers beside the bus's way, as close as the
    level's clearance allows and no closer."""
    t = (plan.number - 1) / 49
    street = plan.street
    lane = street.lane_width
    base = street.drive_offset
    w2 = street.width / 2
    margin = plan.margin
    out = []
    grid = Grid(20.0)
    for o in placed:
        grid.insert(o, o.box.centre, o.box.radius())
    last = len(layout.spans) - 1
    # The lateral places where things may stand: the kerbs, the lane lines,
    # the centre line and the lanes themselves.
    slots = [w2 + 0.35, w2 - 0.3, base - lane / 2, 0.0, -w2 + 0.3, -w2 - 0.35, base - lane,
             base - 1.5 * lane]
    for i, span in enumerate(layout.spans):
        s_lo = start_s + 16 if i == 0 else 22.0
        s_hi = (finish_s - 20) if i == last else span.length - 22.0
        s = s_lo + rng.uniform(0, 15)
        while s < s_hi:
            if span.busy(s - 6, s + 6):
                s += 8
                continue
            kind = rng.choice(["cone", "bollard", "barrier", "barrier", "bollard"] +
                              (["cone"] if t < 0.2 else []))
            size = SIZES[kind]
            count = {"cone": rng.randint(1, 3), "bollard": rng.randint(1, 2), "barrier": 1}[kind]
            # Nearest the bus first: the tightest place the level allows.
            candidates = sorted(slots, key=lambda lat: abs(lat - base) + rng.uniform(0, lane * (1 - t)))
            for lateral in candidates:
                group = [Obstacle(kind, i, s + k * 2.5, lateral, size).place(span)
                         for k in range(count)]
                # In a bend of the route the rear of a long bus cuts inwards, the
                # more the tighter the bend: what stands on the inside keeps more room.
                turn, side = sweep.bend_at(group[0].box.centre)
                inner = abs(turn) >= 10 and side * turn > 0
                need = margin + (0.6 + 0.02 * abs(turn) if inner else 0.0)
                if all(ok_beside(g, sweep, grid, need) for g in group):
                    for g in group:
                        out.append(g)
                        grid.insert(g, g.box.centre, g.box.radius())
                    break
            s += plan.obstacle_spacing * rng.uniform(0.5, 1.1) + count * 2.5
    return out


def ok_beside(o, sweep, grid, margin):
    c = sweep.clearance(o.box)
    if c < margin or c > 3.5:
        return False
    return all(o.box.distance(other.box) > 0.6 for other in grid.near(o.box.centre, 10))


def to_json(o, r):
    """The obstacle as the level file holds it: its box, standing on the ground."""
    return {"kind": o.kind, "position": [r(o.box.centre[0]), r(o.size[1] / 2), r(o.box.centre[1])],
            "yaw": r(o.yaw), "size": [r(v) for v in o.size]}


__all__ = ["lane_events", "side_obstacles", "Sweep", "to_json", "heading", "BUS_HALF_WIDTH"]
