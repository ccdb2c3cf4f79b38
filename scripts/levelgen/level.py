"""One level from its plan: the road walked out and checked, the side
streets, the route and its obstacles, the town, and what lives in it."""
import math
import random

from . import dressing, grid, life, obstacles, plans
from .geometry import Box, Grid, add, dist, heading, point_segment_distance, right_of, yaw_of
from .layout import Layout, SideStreet
from .route import Swerves, build_route

BOUNDS = 372.0      # metres from the centre: the walls stand at 380
START_S = 30.0      # the start marker, metres along the first span
FINISH_BACK = 45.0  # the finish line, metres before the last span's end
ROUTE_PAST = 25.0   # the route goes on this far past the finish line
ROAD_GAP = 34.0     # between the pavements of two stretches that do not meet
PROP_CLEARANCE = 0.8  # metres between the bus's sweep and a post or tree
PROP_KERB = 0.3       # metres at least between a carriageway and what stands on a pavement


def r(v):
    return round(v, 2)


def walk(plan, rng):
    """The layout of the plan from a random start, or None when it does not fit."""
    street = plan.street
    yaw = rng.choice([0, 90, 180, 270]) + rng.uniform(-10, 10)
    back = heading(yaw)
    length = plans.estimated_length(plan)
    # Start so that the road's middle lies near the town's centre.
    start = (-back[0] * length * 0.3 + rng.uniform(-80, 80),
             -back[1] * length * 0.3 + rng.uniform(-80, 80))
    lay = Layout(start, yaw, street, BOUNDS)
    side = plans.side_street(street, plan.district)
    for piece in plan.pieces:
        kind = piece[0]
        if kind == "straight":
            lay.straight(piece[1])
        elif kind == "bend":
            lay.bend(piece[1], piece[2])
        elif kind == "junction":
            arms = piece[1] if len(piece) > 1 else {"left": True, "right": True, "crossings": False}
            along = side.width
            lay.feature("junction", along + 30, along / 2 + 16, along=along, arms=arms, street=side)
        elif kind == "zebra":
            lay.feature("zebra", 50.0, 30.0, along=5.0)
        elif kind == "level_crossing":
            lay.feature("level_crossing", 60.0, 34.0)
        elif kind == "underpass":
            lay.feature("underpass", 40.0, 22.0, bridge=piece[1])
        elif kind == "gate":
            f = lay.feature("gate", 70.0, 40.0, gate=piece[1])
            f["s"] += 10.0
        elif kind == "roundabout":
            # A ring wide enough for the longest bus to sweep round inside its kerbs.
            radius = 22.0 + rng.uniform(-0.5, 1.5)
            lay.straight(6)
            lay.roundabout(piece[1], radius, radius - 10.5)
            lay.straight(6)
    return lay if lay.check(ROAD_GAP) else None


def fit(number, rng):
    for attempt in range(400):
        plan = plans.make_plan(number, rng)
        if attempt % 2:
            plans.mirror(plan)
        lay = walk(plan, rng)
        if lay is not None:
            return plan, lay
    raise SystemExit(f"level {number}: no layout fits inside the town")


def side_streets(plan, lay, rng):
    """Streets leaving the junctions and the roundabouts' spare arms, as long
    as they stay clear of the other roads."""
    out = []
    side = plans.side_street(plan.street, plan.district)

    def clear(start, yaw, length, span_index, s_range):
        step = heading(yaw)
        d = 14.0
        while d <= length + 1:
            p = add(start, step, d)
            if abs(p[0]) > BOUNDS - 25 or abs(p[1]) > BOUNDS - 25:
                return False
            if not lay.clear_of_roads(p, side.reach + 8, span_index, s_range):
                return False
            for o in out:
                for q in (o.start, add(o.start, heading(o.yaw), o.length)):
                    if dist(p, q) < side.reach * 2 + 12:
                        return False
            d += 4.0
        return True

    for i, span in enumerate(lay.spans):
        for f in span.features:
            if f["kind"] != "junction":
                continue
            x, z, yaw = span.at(f["s"])
            rv = right_of(yaw)
            w2 = span.street.width / 2
            for arm, sign in (("right", 1), ("left", -1)):
                if not f["arms"][arm]:
                    continue
                start = add((x, z), rv, w2 * sign)
                arm_yaw = (yaw + 90 * sign) % 360
                for length in (90, 70, 55, 40, 28):
                    if clear(start, arm_yaw, length, i, (f["s"] - 30, f["s"] + 30)):
                        out.append(SideStreet(start, arm_yaw, length, side))
                        break
                else:
                    f["arms"][arm] = False
    for ring in lay.roundabouts:
        for turn in (0, 90, 180, 270):
            arm_yaw = (ring.entry_yaw + turn) % 360
            if any(abs((arm_yaw - a + 180) % 360 - 180) < 20 for a in ring.arms):
                continue
            start = add(ring.centre, heading(arm_yaw), ring.radius)
            for length in (70, 50, 32):
                if clear(start, arm_yaw, length, None, None):
                    out.append(SideStreet(start, arm_yaw, length, side))
                    ring.arms.append(arm_yaw)
                    break
    return out


def roads_of(lay, sides):
    """The road entries: each span cut at its junctions, then the side streets."""
    out = []
    for span in lay.spans:
        cuts = [0.0]
        for f in sorted(span.features, key=lambda f: f["s"]):
            if f["kind"] == "junction" and (f["arms"]["left"] or f["arms"]["right"]):
                cuts += [f["s"] - f["along"] / 2, f["s"] + f["along"] / 2]
        cuts.append(span.length)
        for a, b in zip(cuts[::2], cuts[1::2]):
            pts = [(x, z) for (x, z, _), s in zip(span.samples, span.s) if a < s < b]
            pts = [span.point(a)] + _thin(pts) + [span.point(b)]
            out.append((pts, span.street))
    for st in sides:
        out.append((st.points(), st.street))
    return out


def _thin(points, tolerance=0.05):
    """Drop samples that lie on the straight line between their neighbours."""
    if len(points) < 3:
        return points
    out = [points[0]]
    for p, n in zip(points[1:], points[2:]):
        a = out[-1]
        ab = (n[0] - a[0], n[1] - a[1])
        ap = (p[0] - a[0], p[1] - a[1])
        l = math.hypot(*ab)
        if l == 0 or abs(ab[0] * ap[1] - ab[1] * ap[0]) / l > tolerance or dist(a, p) > 40:
            out.append(p)
    out.append(points[-1])
    return out


def road_json(points, street):
    return {"points": [[r(x), 0, r(z)] for x, z in points], "width": r(street.width),
            "lanes": street.lanes, "pavement": r(street.pavement), "centre": street.centre}


def make_level(number, rng):
    plan, lay = fit(number, rng)
    sides = side_streets(plan, lay, rng)
    spans = lay.spans
    last = spans[-1]
    finish_s = last.length - FINISH_BACK
    end_s = finish_s + ROUTE_PAST
    swerves = [Swerves(s.street.drive_offset) for s in spans]

    lane_obstacles = obstacles.lane_events(plan, lay, swerves, rng, START_S, finish_s)
    route = build_route(lay, swerves, START_S, end_s)
    # A lane obstacle the swept bus comes too near is dropped with its swerve.
    # Road works go whole, with their taper, when any part of them is too near.
    for _ in range(3):
        sweep = obstacles.Sweep(route)
        bad = [o for o in lane_obstacles if sweep.clearance(o.box) < plan.margin]
        if not bad:
            break
        for o in bad:
            for g in o.group:
                if g in lane_obstacles:
                    lane_obstacles.remove(g)
            sw = swerves[o.span_index]
            sw.holds = [h for h in sw.holds if not (h[0] - 1 <= o.s <= h[1] + 1)]
        route = build_route(lay, swerves, START_S, end_s)
    sweep = obstacles.Sweep(route)
    near = {id(g) for o in lane_obstacles if sweep.clearance(o.box) < plan.margin for g in o.group}
    lane_obstacles = [o for o in lane_obstacles if id(o) not in near]
    side_obs = obstacles.side_obstacles(plan, lay, sweep, rng, START_S, finish_s, lane_obstacles)
    all_obstacles = lane_obstacles + side_obs

    level = {"number": number, "district": plan.district}
    x0, z0 = route[0]
    level["start"] = {"position": [r(x0), 0, r(z0)], "yaw": r(spans[0].at(START_S)[2] % 360)}
    level["route"] = [[r(x), 0, r(z)] for x, z in route]
    roads = roads_of(lay, sides)
    level["roads"] = [road_json(p, st) for p, st in roads]

    ground = dressing.Ground()
    for pts, st in roads:
        ground.road(pts, st.reach)
    junctions, rings, bridges, rails, water = [], [], [], [], []
    for ring in lay.roundabouts:
        ground.ring(ring.centre, ring.radius + ring.street.pavement)
        rings.append({"position": [r(ring.centre[0]), 0, r(ring.centre[1])], "radius": r(ring.radius),
                      "island": r(ring.island), "arms": [r(a) for a in ring.arms],
                      "arm_width": r(ring.street.width), "pavement": r(ring.street.pavement)})

    cut_scenes, animated, walkers, stops, movers, props = [], [], [], [], [], []
    cut_places = []  # (cut-scene, span, s): their cameras are placed once the town stands
    keep_clear = [[] for _ in spans]  # stretches of each span where no plot or prop goes
    for i, span in enumerate(spans):
        for f in span.features:
            x, z, yaw = span.at(f["s"])
            kind = f["kind"]
            if kind in ("junction", "zebra"):
                arms = f.get("arms", {"left": False, "right": False, "crossings": True})
                junctions.append({"position": [r(x), 0, r(z)], "yaw": r(yaw % 360),
                                  "size": [r(span.street.width), 0.1, r(f["along"])],
                                  "arm_left": arms["left"], "arm_right": arms["right"],
                                  "crossings": arms["crossings"] or kind == "zebra",
                                  "pavement": r(span.street.pavement)})
                if kind == "zebra" and "zebra" in plan.cut_scenes:
                    cut_scenes.append(life.cut_scene("zebra", span, f["s"], r))
                    cut_places.append((cut_scenes[-1], span, f["s"]))
                if arms["left"] or arms["right"]:
                    props += traffic_lights(span, f, arms)
                keep_clear[i].append((f["s"] - f["along"] / 2 - 2, f["s"] + f["along"] / 2 + 2))
            elif kind == "level_crossing":
                rail = crossing_rail(lay, span, f["s"], i)
                if rail:
                    rails.append({"points": [[r(p[0]), 0, r(p[1])] for p in rail]})
                    ground.road(rail, 4.5)
                    cut_scenes.append(life.cut_scene("train", span, f["s"], r))
                    cut_places.append((cut_scenes[-1], span, f["s"]))
                    rv = right_of(yaw)
                    fwd = heading(yaw)
                    for side in (1, -1):
                        q = add(add((x, z), rv, (span.street.width / 2 + 0.8) * side), fwd, -6 * side)
                        props.append(dressing.prop("crossing_sign", q, (yaw + (0 if side > 0 else 180)), r))
                    keep_clear[i].append((f["s"] - 8, f["s"] + 8))
            elif kind == "underpass":
                b = bridge(lay, span, f, i)
                if b:
                    bridges.append(b["json"])
                    ground.box(b["box"])
                    keep_clear[i].append((f["s"] - b["json"]["width"] / 2 - 1,
                                          f["s"] + b["json"]["width"] / 2 + 1))
                    if b["json"]["kind"] == "rail":
                        movers.append(b["train"])
            elif kind == "gate":
                animated.append(life.animated(f["gate"], span, f["s"], r))
                keep_clear[i].append((f["s"] - 2, f["s"] + 2))

    fx, fz, fyaw = last.at(finish_s)
    level["junctions"] = junctions
    level["roundabouts"] = rings
    level["bridges"] = bridges
    level["rails"] = rails

    if plan.district == "harbour":
        basin = harbour_basin(lay, ground, rng)
        if basin:
            water.append(basin["json"])
            movers.append(basin["boat"])
    level["water"] = water

    level["finish"] = {"position": [r(fx), 2.0, r(fz)], "yaw": r(fyaw % 360),
                       "size": [r(last.street.width + 2.0), 4.0, 2.0]}
    stop_p = last.point(finish_s + 3.0, last.street.width / 2 + last.street.pavement * 0.62)
    level["bus_stop"] = {"position": [r(stop_p[0]), 0, r(stop_p[1])], "yaw": r((fyaw - 90) % 360),
                         "length": 15.0}
    keep_clear[-1].append((finish_s - 14, finish_s + 8))
    level["obstacles"] = [obstacles.to_json(o, r) for o in all_obstacles]

    town_roads, town_junctions, grid_yaw = grid.build(plan.district, lay, ground, route, BOUNDS,
                                                      rng, r)
    for pts, st in town_roads:
        ground.road(pts, st.reach)
    level["roads"] += [road_json(p, st) for p, st in town_roads]
    level["junctions"] += town_junctions

    blocks = []
    styles = dressing.FRONT[plan.district]
    for pts, st in roads + town_roads:
        for side in (1, -1):
            dressing.line_street(pts, st.reach, side, styles, ground, rng, BOUNDS, r,
                                 rng.uniform(0.5, 2.5), blocks)
    for pts, st in roads + town_roads:
        for side in (1, -1):
            dressing.line_street(pts, st.reach, side, dressing.BACK[plan.district], ground, rng,
                                 BOUNDS, r, 22 + rng.uniform(0, 10), blocks)
    dressing.fill(plan.district, route, ground, rng, BOUNDS, r, blocks, grid_yaw, reach=125.0)
    if plan.district in ("oldtown", "park", "harbour") and not any(b["style"] == "church" for b in blocks):
        blocks_church(blocks)
    level["blocks"] = blocks

    for i, span in enumerate(spans):
        lo = START_S - 20 if i == 0 else 0
        skip = keep_clear[i] + [(-100, lo)]
        dressing.street_props(_span_points(span), span.street, None, rng, r, props,
                              plan.district, skip=skip)
    for st in sides:
        dressing.street_props(st.points(), st.street, None, rng, r, props, plan.district,
                              lights_every=34.0, skip=[(-100, 6)])
    for pts, st in town_roads:
        dressing.street_props(pts, st, None, rng, r, props, plan.district, lights_every=56.0,
                              skip=[(-100, 5)])
    # Whatever stands on a pavement keeps clear of the bus's sweep in the bends.
    solid_props = {"street_light": 0.35, "tree": 0.45, "traffic_light": 0.3, "kiosk": 2.4,
                   "crossing_sign": 0.2}
    # Where streets meet, a lamp or a bin of one street can fall in the other's
    # lane: it goes.
    carriageways = dressing.Carriageways(level)
    kept = []
    for p in props:
        size = solid_props.get(p["kind"])
        if size is not None:
            box = Box((p["position"][0], p["position"][2]), p["yaw"], size / 2, size / 2)
            if sweep.clearance(box) < PROP_CLEARANCE:
                continue
        if carriageways.within((p["position"][0], p["position"][2]), PROP_KERB):
            continue
        kept.append(p)
    tall = dressing.TallThings(blocks, kept, bridges)
    for cut, span, s in cut_places:
        place_camera(cut, span, s, tall, kept)
    level["props"] = kept

    level["cut_scenes"] = cut_scenes
    level["animated"] = animated
    for i, span in enumerate(spans):
        avoid = [(a - 10, b + 10) for a, b in keep_clear[i]]
        w, s = life.walkers_along(span, rng, r, 2 + int(plan.number / 12), avoid)
        walkers += w
        stops += s
    # Someone walking to the bus stop, to wait there.
    sp = level["bus_stop"]["position"]
    a = last.point(finish_s - 22, last.street.width / 2 + last.street.pavement * 0.5)
    walkers.append({"from": [r(a[0]), 0, r(a[1])], "to": [sp[0], 0, r(sp[2])],
                    "speed": 1.3})
    stops.append({"position": [sp[0], 1, sp[2]], "yaw": r(fyaw % 360), "size": [2.0, 2, 2.0]})
    level["walkers"] = walkers
    level["stops"] = stops
    # Their own random stream: adding or moving kiosks leaves the rest as it is.
    level["props"] += kiosks(plan, spans, keep_clear, level, sweep, carriageways,
                             random.Random(number * 7919 + 1))

    tram = tram_line(sides, rng)
    if tram and plan.district in ("downtown", "oldtown", "harbour"):
        movers.append(tram)
    lift = construction_lift(blocks, rng)
    if lift and plan.number % 3 == 0:
        movers.append(lift)
    level["movers"] = movers

    centre = route[len(route) // 2]
    extra = [route[len(route) // 4], route[3 * len(route) // 4]]
    level["sounds"] = life.sounds(plan.district, centre, rng, r,
                                  [add(p, (rng.uniform(-40, 40), rng.uniform(-40, 40))) for p in extra])
    if tram and plan.district in ("downtown", "oldtown", "harbour"):
        p = tram["points"][0]
        level["sounds"].append({"clip": "tram_bell", "position": [p[0], 2, p[2]],
                                "play_on_awake": False, "loop": True, "wait": 6.0,
                                "interval": 22.0})
    return level


KIOSK_SIZE = (2.4, 2.0)  # across its front, deep (metres)


def kiosks(plan, spans, keep_clear, level, sweep, carriageways, rng):
    """Kiosks at the back of the main road's wide pavements, facing the road:
    clear of the plots, the other props, the walkers' ways, the bus's sweep
    (their awnings reach out) and the cut-scenes' cameras."""
    if plan.number < 3:
        return []
    plots = Grid(24.0)
    for b in level["blocks"]:
        box = Box((b["position"][0], b["position"][2]), b["yaw"], b["size"][0] / 2,
                  b["size"][2] / 2)
        plots.insert(box, box.centre, box.radius())
    posts = Grid(12.0)
    for p in level["props"]:
        q = (p["position"][0], p["position"][2])
        posts.insert(q, q, 0)
    ways = [((w["from"][0], w["from"][2]), (w["to"][0], w["to"][2])) for w in level["walkers"]]
    cameras = [(c["camera"][0], c["camera"][2]) for c in level["cut_scenes"]]
    out = []
    for i, span in enumerate(spans):
        st = span.street
        if st.pavement < 3.5:
            continue
        skip = keep_clear[i] + [(-100, START_S + 20)]
        for side in (1, -1):
            s = rng.uniform(20, 60)
            while s < span.length - 20:
                s_here, s = s, s + rng.uniform(45, 90)
                if any(a - 4 <= s_here <= b + 4 for a, b in skip) or rng.random() < 0.35:
                    continue
                x, z, yaw = span.at(s_here)
                c = span.point(s_here, (st.width / 2 + st.pavement - KIOSK_SIZE[1] / 2 - 0.2) * side)
                face = (yaw - 90 * side) % 360
                box = Box(c, face, KIOSK_SIZE[0] / 2, KIOSK_SIZE[1] / 2)
                if (carriageways.within(c, KIOSK_SIZE[1] / 2 + 0.8)
                        or sweep.clearance(box.grown(0.6)) < PROP_CLEARANCE
                        or any(dist(c, q) < 10 for q in cameras)
                        or any(box.distance(b) < 0.3 for b in plots.near(c, 30))
                        or any(dist(c, q) < 2.6 for q in posts.near(c, 3))
                        or any(point_segment_distance(c, a, b) < 2.2 for a, b in ways)):
                    continue
                out.append(dressing.prop("kiosk", c, face, r))
                posts.insert(c, c, 0)
    return out


def place_camera(cut, span, s, tall, props):
    """The first of the cut-scene's camera places with no wall within
    CAMERA_CLEAR metres (the clearest when none is); the lamps and trees that
    stand that near it are left out."""
    best, best_clear = None, -1.0
    for p, y in life.camera_places(cut["kind"], span, s):
        c = tall.wall_clearance(p)  # a post can go; a wall cannot
        if c > best_clear:
            best, best_clear = (p, y), c
        if c >= life.CAMERA_CLEAR:
            break
    (p, y) = best
    cut["camera"] = [r(p[0]), r(y), r(p[1])]
    for post in tall.posts_near(p, life.CAMERA_CLEAR + 0.3):
        if post in props:
            props.remove(post)


def _span_points(span):
    return [(x, z) for x, z, _ in span.samples]


def traffic_lights(span, f, arms):
    """A signal at the near right corner for each way into the junction."""
    out = []
    x, z, yaw = span.at(f["s"])
    rv, fwd = right_of(yaw), heading(yaw)
    w2 = span.street.width / 2 + 0.7
    a2 = f["along"] / 2 + 1.0
    for sx, sz, face in ((1, -1, yaw + 180), (-1, 1, yaw)):
        p = add(add((x, z), rv, w2 * sx), fwd, a2 * sz)
        out.append(dressing.prop("traffic_light", p, face, r))
    return out


def crossing_rail(lay, span, s, span_index):
    """A railway across the road at s, as far each way as it stays clear of the other roads."""
    x, z, yaw = span.at(s)
    rv = right_of(yaw)
    ends = []
    for sign in (1, -1):
        d = span.street.reach + 6
        reach = d
        while d < 260:
            p = add((x, z), rv, d * sign)
            if abs(p[0]) > BOUNDS - 6 or abs(p[1]) > BOUNDS - 6:
                break
            if not lay.clear_of_roads(p, 6, span_index, (s - 40, s + 40)):
                break
            reach = d
            d += 4
        if reach < 50:
            return None
        ends.append(add((x, z), rv, reach * sign))
    return [ends[1], (x, z), ends[0]]


def bridge(lay, span, f, span_index):
    x, z, yaw = span.at(f["s"])
    kind = f["bridge"]
    deck_yaw = (yaw + 90) % 360
    clear = span.street.reach + 1.5
    half = clear + (28 if kind == "rail" else 6)
    dv = heading(deck_yaw)
    for end in (1, -1):
        for d in range(int(clear) + 2, int(half) + 1, 4):
            p = add((x, z), dv, d * end)
            if abs(p[0]) > BOUNDS - 6 or abs(p[1]) > BOUNDS - 6 or \
                    not lay.clear_of_roads(p, 2, span_index, (f["s"] - 30, f["s"] + 30)):
                return None
    width = 8.0 if kind == "rail" else 3.2
    height = 6.5 if kind == "rail" else 5.4
    j = {"kind": kind, "position": [r(x), 0, r(z)], "yaw": r(deck_yaw), "length": r(2 * half),
         "width": width, "height": height, "clear_half_width": r(clear)}
    out = {"json": j, "box": Box((x, z), deck_yaw, width / 2 + 1, half + 1)}
    if kind == "rail":
        pts = []
        for k in range(-int(half) + 6, int(half) - 5, 8):
            pts.append((add((x, z), dv, k), height + 0.3))
        back = list(reversed(pts))[1:]
        out["train"] = life.mover("train", pts + back, deck_yaw, r, 16.0)
    return out


def harbour_basin(lay, ground, rng):
    """A quay basin beside the road, with a boat going round it."""
    for _ in range(60):
        span = lay.spans[rng.randrange(len(lay.spans))]
        if span.length < 80:
            continue
        s = rng.uniform(30, span.length - 30)
        side = rng.choice([-1, 1])
        x, z, yaw = span.at(s)
        w, d = rng.uniform(60, 110), rng.uniform(40, 70)
        off = span.street.reach + 4 + d / 2
        c = span.point(s, off * side)
        box = Box(c, yaw, d / 2, w / 2)
        if all(abs(px) < BOUNDS - 5 and abs(pz) < BOUNDS - 5 for px, pz in box.corners()) and \
                ground.free(box, 2.0):
            ground.box(box)
            rv, fwd = right_of(yaw), heading(yaw)
            loop = []
            for k in range(16):
                a = 2 * math.pi * k / 16
                p = add(add(c, rv, math.cos(a) * (d / 2 - 9)), fwd, math.sin(a) * (w / 2 - 12))
                loop.append((p, 0.0))
            loop.append(loop[0])
            boat = life.mover("boat", loop, yaw, r, 9.0)
            return {"json": {"position": [r(c[0]), 0, r(c[1])], "yaw": r(yaw % 360),
                             "size": [r(d), 1, r(w)]}, "boat": boat}
    return None


def tram_line(sides, rng):
    """A tram going up a side street and back, on the street's right lane."""
    long = [st for st in sides if st.length >= 55]
    if not long:
        return None
    st = rng.choice(long)
    fwd = heading(st.yaw)
    rv = right_of(st.yaw)
    pts = []
    for d in range(14, int(st.length) - 6, 7):
        pts.append((add(add(st.start, fwd, d), rv, -st.street.lane_width / 2), 0.0))
    back = list(reversed(pts))[1:]
    return life.mover("tram", pts + back, st.yaw, r, 6.0)


def construction_lift(blocks, rng):
    offices = [b for b in blocks if b["style"] in ("offices", "tower", "warehouse")]
    if not offices:
        return None
    b = rng.choice(offices)
    yaw = b["yaw"]
    fwd = heading(yaw)
    p = add((b["position"][0], b["position"][2]), fwd, b["size"][2] / 2 + 1.2)
    top = min(3.2 * b["floors"][0], 30)
    return life.mover("lift", [(p, 0.3), (p, top), (p, 0.3)], yaw, r, 0.02)


def blocks_church(blocks):
    """The town's church takes the place of the biggest plot lining a street."""
    best = max(blocks, key=lambda b: b["size"][0] * b["size"][2], default=None)
    if best:
        best["style"] = "church"
        best["floors"] = [1, 1]
