"""The autopilot's route: the right-hand lane of each span, swerving into the
other lane around what blocks it, joined through each roundabout's ring."""
import math

from .geometry import add, chaikin, dist, normalize, sub

ROUTE_STEP = 4.0   # metres between the route's way points
SWERVE = 20.0      # metres over which the route changes lane


def smoothstep(t):
    t = max(0.0, min(1.0, t))
    return t * t * (3 - 2 * t)


class Swerves:
    """The route's offset from a span's centre line along it: the right-hand
    lane, except where a hold asks for another offset."""

    def __init__(self, base):
        self.base = base
        self.holds = []  # (s0, s1, offset)

    def free(self, s0, s1):
        return all(s1 + SWERVE < a - SWERVE or b + SWERVE < s0 - SWERVE for a, b, _ in self.holds)

    def hold(self, s0, s1, offset):
        self.holds.append((s0, s1, offset))

    def at(self, s):
        out = self.base
        for a, b, offset in self.holds:
            if s < a:
                w = smoothstep((s - (a - SWERVE)) / SWERVE)
            elif s > b:
                w = smoothstep(((b + SWERVE) - s) / SWERVE)
            else:
                w = 1.0
            out += (offset - self.base) * w
        return out


# In a bend to the right the rear of a long bus cuts in over the kerb beside
# it: the way moves out to the left there, the more the tighter the bend, as
# far as keeps the bus's left side on the road.
EASE_PER_CURVATURE = 30.0  # metres of shift per 1/metre of curvature
EASE_MAX = 1.1             # metres at the most
EASE_WINDOW = 8.0          # metres either side over which the bend is measured


def right_bend_ease(span, s):
    a = span.at(s - EASE_WINDOW)[2]
    b = span.at(s + EASE_WINDOW)[2]
    curvature = math.radians((b - a + 180) % 360 - 180) / (2 * EASE_WINDOW)
    return min(EASE_MAX, EASE_PER_CURVATURE * curvature) if curvature > 0 else 0.0


def span_route(span, swerves, s0, s1):
    from .obstacles import BUS_HALF_WIDTH
    left_most = -span.street.width / 2 + BUS_HALF_WIDTH + 0.6
    out = []
    s = s0
    while True:
        s = min(s, s1)
        lateral = swerves.at(s)
        lateral = max(lateral - right_bend_ease(span, s), min(lateral, left_most))
        out.append(span.point(s, lateral))
        if s >= s1:
            return out
        s += ROUTE_STEP / 2


def ring_route(ring, offset, approach, leave):
    """From the end of the approach lane round the ring (the island on the
    left) to the start of the exit lane: a smooth curve through control
    points on the ring's middle circle."""
    c = ring.centre
    # A little inside the middle: the bus's body swings out round the ring.
    mid = (ring.radius + ring.island) / 2 - 0.5

    def angle(p):
        return math.atan2(p[1] - c[1], p[0] - c[0])

    a0 = angle(approach[-1])
    a1 = angle(leave[0])
    # The island on the left: the angle grows as the bus goes round.
    sweep = (a1 - a0) % (2 * math.pi)
    if sweep < 0.3:
        sweep += 2 * math.pi
    # Straight on in the lane until inside the ring, so that the corner is
    # cut over the ring's carriageway and not over its kerbs.
    into = normalize(sub(approach[-1], approach[-2]))
    out_of = normalize(sub(leave[1], leave[0]))
    pts = [approach[-2], approach[-1], add(approach[-1], into, 6.5)]
    n = max(3, int(sweep / math.radians(20)))
    for i in range(1, n):
        a = a0 + sweep * i / n
        pts.append((c[0] + math.cos(a) * mid, c[1] + math.sin(a) * mid))
    pts += [add(leave[0], out_of, -6.5), leave[0], leave[1]]
    smooth = chaikin(pts, 4)
    return smooth[1:-1]


def build_route(layout, swerves_by_span, start_s, end_s):
    """The whole route as (x, z) way points about ROUTE_STEP apart."""
    spans = layout.spans
    pieces = []
    for i, span in enumerate(spans):
        s0 = start_s if i == 0 else 0.0
        s1 = end_s if i == len(spans) - 1 else span.length
        # Stop short of the ring and start a little after it: the ring route joins them.
        if span.after is not None:
            s1 = span.length - 4.0
        if span.before is not None:
            s0 = 4.0
        pieces.append(span_route(span, swerves_by_span[i], s0, s1))
    route = list(pieces[0])
    for i in range(1, len(pieces)):
        ring = spans[i - 1].after
        route += ring_route(ring, spans[i - 1].street.drive_offset, pieces[i - 1], pieces[i])
        route += pieces[i]
    # Even spacing, as the autopilot paces itself by the bends within two points.
    even = [route[0]]
    carried = 0.0
    for a, b in zip(route, route[1:]):
        d = dist(a, b)
        pos = 0.0
        while carried + (d - pos) >= ROUTE_STEP:
            pos += ROUTE_STEP - carried
            carried = 0.0
            even.append(add(a, normalize(sub(b, a)), pos))
        carried += d - pos
    if dist(even[-1], route[-1]) > 0.5:
        even.append(route[-1])
    return even

