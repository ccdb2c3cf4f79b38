"""The town's street grid behind the bus's road: straight streets square to
the town's main direction, wherever they keep clear of the bus's road, the
railways, bridges and water, meeting each other at junctions. Their plots
give the town its depth; the bus never drives them."""
from .geometry import Grid, add, dist, heading, right_of
from .layout import Street

PITCH = {"suburb": 84, "downtown": 76, "oldtown": 64, "industrial": 104, "harbour": 88,
         "park": 110}
STEP = 4.0
NEAR_ROUTE = 120.0  # metres: further out, nobody sees a street


def grid_street(district):
    return Street(2, 3.2, 2.4 if district == "oldtown" else 2.6, "dashed")


def principal_yaw(lay):
    """The heading of the longest straight stretch of the bus's road."""
    best, best_len = lay.spans[0].samples[0][2], 0.0
    for span in lay.spans:
        run_start = 0
        for i in range(1, len(span.samples)):
            if abs((span.samples[i][2] - span.samples[run_start][2] + 180) % 360 - 180) > 2:
                run_start = i
            run = span.s[i] - span.s[run_start]
            if run > best_len:
                best, best_len = span.samples[i][2], run
    return best % 90


class Line:
    def __init__(self, origin, direction, offset):
        self.origin = origin
        self.direction = direction
        self.offset = offset
        self.runs = []  # [t0, t1] where a street can be

    def at(self, t):
        return add(self.origin, self.direction, t)

    def through(self, t, half):
        return any(a <= t - half and t + half <= b for a, b in self.runs)

    def end_near(self, t, reach):
        """The run that ends within `reach` of t, and which end: -1 start, +1 end."""
        for run in self.runs:
            if abs(run[0] - t) < reach and run[1] > t:
                return run, -1
            if abs(run[1] - t) < reach and run[0] < t:
                return run, 1
        return None, 0


def build(district, lay, ground, route, bounds, rng, r):
    """Grid streets (as (points, street)) and their junctions (as level-file dicts)."""
    street = grid_street(district)
    yaw = principal_yaw(lay)
    u, v = heading(yaw), right_of(yaw)
    pitch = PITCH[district]
    phase_a, phase_b = rng.uniform(0, pitch), rng.uniform(0, pitch)
    centre = (0.0, 0.0)
    margin = street.reach + 4

    near = Grid(NEAR_ROUTE)
    for q in route[::3]:
        near.insert(q, q, 0)

    def usable(p):
        if abs(p[0]) > bounds - margin or abs(p[1]) > bounds - margin:
            return False
        if not any(dist(p, q) < NEAR_ROUTE for q in near.near(p, NEAR_ROUTE)):
            return False
        return ground.point_free(p, street.reach + 16)

    # Lines of family A run along u, at offsets along v; family B the other way.
    lines_a = [Line(add(centre, v, phase_a + k * pitch), u, phase_a + k * pitch)
               for k in range(-int(bounds / pitch) - 1, int(bounds / pitch) + 2)]
    lines_b = [Line(add(centre, u, phase_b + k * pitch), v, phase_b + k * pitch)
               for k in range(-int(bounds / pitch) - 1, int(bounds / pitch) + 2)]
    for line in lines_a + lines_b:
        t = -2 * bounds
        start = None
        while t <= 2 * bounds:
            ok = usable(line.at(t))
            if ok and start is None:
                start = t
            if (not ok or t + STEP > 2 * bounds) and start is not None:
                end = t - STEP if not ok else t
                if end - start >= 44:
                    line.runs.append([start, end])
                start = None
            t += STEP

    junctions = []
    half = street.width / 2
    for a in lines_a:
        for b in lines_b:
            ta, tb = b.offset, a.offset  # where each meets the other
            a_through, b_through = a.through(ta, half + 6), b.through(tb, half + 6)
            if a_through and b_through:
                junctions.append((a, ta, b, tb, True, True))
                continue
            if a_through:
                run, end = b.end_near(tb, 24)
                if run:
                    run[1 if end > 0 else 0] = tb
                    junctions.append((a, ta, b, tb, end > 0, end < 0))
            elif b_through:
                run, end = a.end_near(ta, 24)
                if run:
                    run[1 if end > 0 else 0] = ta
                    junctions.append((b, tb, a, ta, end > 0, end < 0))

    # Cut every street at the squares it crosses or ends at.
    cuts = {id(line): [] for line in lines_a + lines_b}
    out_junctions = []
    for main, tm, side, ts, side_before, side_after in junctions:
        cuts[id(main)].append(tm)
        cuts[id(side)].append(ts)
        p = main.at(tm)
        main_yaw = yaw if main in lines_a else yaw + 90
        # Along `main`, the side street's far half (t beyond ts) lies right of
        # it for family A and left of it for family B.
        right, left = (side_after, side_before) if main in lines_a else (side_before, side_after)
        out_junctions.append({"position": [r(p[0]), 0, r(p[1])], "yaw": r(main_yaw % 360),
                              "size": [r(street.width), 0.1, r(street.width)],
                              "arm_left": left, "arm_right": right,
                              "crossings": rng.random() < 0.3, "pavement": r(street.pavement)})
    roads = []
    for line in lines_a + lines_b:
        for t0, t1 in line.runs:
            pieces = [t0]
            for c in sorted(cuts[id(line)]):
                if t0 - 1 <= c <= t1 + 1:
                    pieces += [c - half, c + half]
            pieces.append(t1)
            for a, b in zip(pieces[::2], pieces[1::2]):
                if b - a >= 8:
                    roads.append(([line.at(a), line.at(b)], street))
    return roads, out_junctions, yaw
