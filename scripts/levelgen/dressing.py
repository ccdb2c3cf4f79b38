"""The town around the road: plots of buildings lining every street, rows
behind them for depth, parks, water; street lights, trees, traffic lights
and street furniture on the pavements."""
import math

from .geometry import Box, Grid, add, dist, heading, point_segment_distance, right_of

# Plot sizes by style: frontage, depth (metres), storeys.
STYLES = {
    "houses": ((14, 22), (16, 24), (1, 2)),
    "terrace": ((24, 46), (11, 16), (3, 5)),
    "offices": ((20, 38), (18, 28), (5, 11)),
    "tower": ((20, 30), (20, 30), (12, 26)),
    "warehouse": ((28, 50), (22, 36), (1, 2)),
    "park": ((26, 50), (22, 40), (1, 1)),
    "plaza": ((18, 30), (14, 22), (1, 1)),
    "church": ((16, 20), (28, 34), (1, 1)),
}

# Which styles line a district's streets, and which stand behind them.
FRONT = {
    "suburb": ["houses"] * 6 + ["park", "terrace"],
    "downtown": ["offices"] * 5 + ["plaza", "tower"],
    "oldtown": ["terrace"] * 6 + ["plaza"],
    "industrial": ["warehouse"] * 5 + ["offices", "houses"],
    "harbour": ["warehouse"] * 3 + ["terrace"] * 2 + ["offices"],
    "park": ["park"] * 3 + ["houses", "terrace"],
}
BACK = {
    "suburb": ["houses", "houses", "park"],
    "downtown": ["tower", "offices", "tower"],
    "oldtown": ["terrace", "terrace", "offices"],
    "industrial": ["warehouse", "warehouse", "offices"],
    "harbour": ["warehouse", "offices", "terrace"],
    "park": ["park", "houses", "terrace"],
}


class Ground:
    """What already takes the ground: roads (as centre segments with the
    reach of their pavements), rings, and boxes (bridges, water, plots)."""

    def __init__(self):
        self.grid = Grid(24.0)
        self.boxes = Grid(24.0)

    def road(self, points, reach):
        for a, b in zip(points, points[1:]):
            mid = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
            self.grid.insert(("seg", a, b, reach), mid, dist(a, b) / 2 + reach)

    def ring(self, centre, radius):
        self.grid.insert(("ring", centre, radius), centre, radius)

    def box(self, box, kind="box"):
        self.boxes.insert((kind, box), box.centre, box.radius())

    def free(self, box, gap):
        br = box.radius()
        r = br + gap
        for item in self.grid.near(box.centre, r + 30):
            if item[0] == "seg":
                # Far enough by the bounding circle: no need for the exact test.
                if point_segment_distance(box.centre, item[1], item[2]) - br >= item[3] + gap:
                    continue
                if box.segment_distance(item[1], item[2]) < item[3] + gap:
                    return False
            elif item[0] == "ring":
                if dist(box.centre, item[1]) < item[2] + gap + box.radius() and \
                        _box_circle_distance(box, item[1]) < item[2] + gap:
                    return False
        for _, other in self.boxes.near(box.centre, r + 40):
            if dist(box.centre, other.centre) - br - other.radius() >= gap:
                continue
            if other.distance(box) < gap:
                return False
        return True

    def point_free(self, p, gap):
        if self.road_distance(p, gap + 1) < gap:
            return False
        return not any(b.contains(p, gap) for _, b in self.boxes.near(p, gap + 40))

    def road_distance(self, p, limit=200.0):
        best = limit
        for item in self.grid.near(p, limit):
            if item[0] == "seg":
                best = min(best, point_segment_distance(p, item[1], item[2]) - item[3])
            else:
                best = min(best, dist(p, item[1]) - item[2])
        return best


class Carriageways:
    """Where vehicles drive: the roads' carriageways, the rings of the
    roundabouts and the junctions' squares, as the level file has them."""

    def __init__(self, level):
        self.grid = Grid(24.0)
        for road in level["roads"]:
            pts = [(q[0], q[2]) for q in road["points"]]
            for a, b in zip(pts, pts[1:]):
                mid = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
                self.grid.insert(("seg", a, b, road["width"] / 2), mid,
                                 dist(a, b) / 2 + road["width"] / 2)
        for ring in level["roundabouts"]:
            c = (ring["position"][0], ring["position"][2])
            self.grid.insert(("ring", c, ring["radius"], ring["island"]), c, ring["radius"])
        for j in level["junctions"]:
            c = (j["position"][0], j["position"][2])
            box = Box(c, j["yaw"], j["size"][0] / 2, j["size"][2] / 2)
            self.grid.insert(("box", box), c, box.radius())

    def within(self, p, margin):
        """Whether p lies on a carriageway or less than `margin` metres from one."""
        for item in self.grid.near(p, margin):
            if item[0] == "seg":
                if point_segment_distance(p, item[1], item[2]) < item[3] + margin:
                    return True
            elif item[0] == "ring":
                if item[3] - margin < dist(p, item[1]) < item[2] + margin:
                    return True
            elif item[1].contains(p, margin):
                return True
        return False


# What stands tall on a pavement (lamp posts, trees, signals, kiosks).
TALL_PROPS = ("street_light", "tree", "traffic_light", "crossing_sign", "kiosk")
# Plots whose buildings reach out over their fronts (shops' awnings), metres.
AWNING_REACH = {"terrace": 1.0, "offices": 1.0, "tower": 1.0}


class TallThings:
    """The buildings' plots, the bridges and the tall props of a level, for
    how far a point is from the nearest of them."""

    def __init__(self, blocks, props, bridges):
        self.grid = Grid(24.0)
        for b in blocks:
            box = Box((b["position"][0], b["position"][2]), b["yaw"], b["size"][0] / 2,
                      b["size"][2] / 2)
            self.grid.insert(("box", box, AWNING_REACH.get(b["style"], 0.0)), box.centre,
                             box.radius())
        for b in bridges:
            box = Box((b["position"][0], b["position"][2]), b["yaw"], b["width"] / 2,
                      b["length"] / 2)
            self.grid.insert(("box", box, 0.0), box.centre, box.radius())
        for p in props:
            if p["kind"] in TALL_PROPS:
                q = (p["position"][0], p["position"][2])
                self.grid.insert(("post", q, p), q, 0.5)

    def wall_clearance(self, p, limit=12.0):
        """Metres from p to the nearest plot or bridge (`limit` at most)."""
        best = limit
        for item in self.grid.near(p, limit):
            if item[0] == "box":
                best = min(best, _box_point_distance(item[1], p) - item[2])
        return best

    def posts_near(self, p, radius):
        """The tall props standing less than `radius` metres from p."""
        return [item[2] for item in self.grid.near(p, radius)
                if item[0] == "post" and dist(p, item[1]) < radius]


def _box_point_distance(box, p):
    if box.contains(p):
        return 0.0
    cs = box.corners()
    return min(point_segment_distance(p, cs[i], cs[(i + 1) % 4]) for i in range(4))


def _box_circle_distance(box, c):
    if box.contains(c):
        return 0.0
    cs = box.corners()
    return min(point_segment_distance(c, cs[i], cs[(i + 1) % 4]) for i in range(4))


def r1(v):
    """Plots and props need no finer place than 10 cm."""
    return round(v, 1)


def block(style, centre, yaw, frontage, depth, floors, rng, r):
    return {"style": style, "position": [r1(centre[0]), 0, r1(centre[1])], "yaw": r1(yaw % 360),
            "size": [r1(frontage), 1, r1(depth)], "floors": list(floors),
            "seed": rng.randrange(1 << 24)}


def line_street(points, street_reach, side, styles, ground, rng, bounds, r, setback, out,
                skip=()):
    """Plots along one side of a polyline street (side +1 right, -1 left), their
    fronts towards it. `setback` is from the back of the pavement."""
    seg_index = 0
    s = rng.uniform(0, 6)
    lengths = [dist(a, b) for a, b in zip(points, points[1:])]
    total = sum(lengths)
    while s < total:
        style = rng.choice(styles)
        (f_lo, f_hi), (d_lo, d_hi), floors = STYLES[style]
        frontage = rng.uniform(f_lo, f_hi)
        depth = rng.uniform(d_lo, d_hi)
        if any(a <= s + frontage / 2 <= b for a, b in skip):
            s += 6
            continue
        placed = False
        for shrink in (1.0, 0.75, 0.55):
            f, d = frontage * shrink, depth * (0.8 + 0.2 * shrink)
            mid = s + f / 2
            p, yaw = _along(points, lengths, mid)
            rv = right_of(yaw)
            off = street_reach + setback + d / 2
            centre = (p[0] + rv[0] * off * side, p[1] + rv[1] * off * side)
            face = (yaw - 90 * side) % 360
            box = Box(centre, face, f / 2, d / 2)
            if _inside(box, bounds) and ground.free(box, 1.0):
                ground.box(box)
                lo, hi = floors
                out.append(block(style, centre, face, f, d, (lo, hi), rng, r))
                s += f + rng.uniform(1.5, 5.0)
                placed = True
                break
        if not placed:
            s += 5.0


def _along(points, lengths, s):
    for (a, b), l in zip(zip(points, points[1:]), lengths):
        if s <= l or b is points[-1]:
            t = 0 if l == 0 else min(1.0, max(0.0, s / l))
            p = (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)
            return p, math.degrees(math.atan2(b[0] - a[0], b[1] - a[1]))
        s -= l
    a, b = points[-2], points[-1]
    return b, math.degrees(math.atan2(b[0] - a[0], b[1] - a[1]))


def _inside(box, bounds):
    return all(abs(x) < bounds - 4 and abs(z) < bounds - 4 for x, z in box.corners())


def fill(district, route, ground, rng, bounds, r, out, grid_yaw, reach=170.0, tries=700):
    """Plots further from the streets, nearer the route first, square to the
    town's grid: the town's depth."""
    styles = BACK[district]
    for _ in range(tries):
        p = route[rng.randrange(len(route))]
        a = rng.uniform(0, 2 * math.pi)
        d = rng.uniform(30, reach)
        c = (p[0] + math.cos(a) * d, p[1] + math.sin(a) * d)
        style = rng.choice(styles)
        (f_lo, f_hi), (d_lo, d_hi), floors = STYLES[style]
        yaw = grid_yaw + rng.choice([0, 90, 180, 270])
        f, dp = rng.uniform(f_lo, f_hi), rng.uniform(d_lo, d_hi)
        box = Box(c, yaw, f / 2, dp / 2)
        if _inside(box, bounds) and ground.free(box, 3.0):
            ground.box(box)
            lo, hi = floors
            if style in ("offices", "tower") and ground.road_distance(c) > 60:
                lo, hi = lo + 2, hi + 4  # the skyline rises away from the street
            out.append(block(style, c, yaw, f, dp, (lo, min(40, hi)), rng, r))


def street_props(points, street, ground_side_skip, rng, r, out, district, lights_every=30.0,
                 skip=()):
    """Street lights both sides, staggered, and trees or furniture between them."""
    lengths = [dist(a, b) for a, b in zip(points, points[1:])]
    total = sum(lengths)
    w2 = street.width / 2
    for side in (1, -1):
        s = (lights_every / 2 if side < 0 else 4.0) + rng.uniform(0, 3)
        while s < total - 2:
            if not any(a <= s <= b for a, b in skip):
                p, yaw = _along(points, lengths, s)
                rv = right_of(yaw)
                # A step back from the kerb: a bus's front swings out over it in bends.
                q = add(p, rv, (w2 + min(1.1, street.pavement - 0.5)) * side)
                out.append(prop("street_light", q, (yaw - 90 * side) % 360, r))
                mid = s + lights_every / 2
                if mid < total - 2 and not any(a <= mid <= b for a, b in skip):
                    p2, yaw2 = _along(points, lengths, mid)
                    rv2 = right_of(yaw2)
                    if street.pavement >= 2.9 and district in ("suburb", "park", "downtown",
                                                                "harbour"):
                        out.append(prop("tree", add(p2, rv2, (w2 + street.pavement - 1.3) * side),
                                        rng.uniform(0, 360), r))
                    elif rng.random() < 0.35:
                        kind = rng.choice(["bench", "bin", "hydrant", "planter", "bin"])
                        lateral = w2 + street.pavement - 0.7 if kind in ("bench", "planter") \
                            else w2 + 0.5
                        out.append(prop(kind, add(p2, rv2, lateral * side), (yaw2 - 90 * side) % 360,
                                        r))
            s += lights_every
    return out


def prop(kind, p, yaw, r):
    return {"kind": kind, "position": [r1(p[0]), 0, r1(p[1])], "yaw": r1(yaw % 360)}


__all__ = ["Ground", "Carriageways", "TallThings", "line_street", "fill", "street_props", "prop", "heading"]
