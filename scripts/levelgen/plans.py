"""What each level is made of, by its number: the district, how wide its
streets are, how long and winding its road, which set pieces it has, and how
hard its obstacles press the bus. Early levels are short, wide and straight;
later ones narrower, longer, with more and mixed obstacles."""
import math

from .layout import Street

BLOCKED_START_LEVEL = 5

DISTRICTS = ["suburb", "downtown", "oldtown", "industrial", "harbour", "park"]

# The districts in level order: no two neighbours alike, every district in
# every stretch of six levels.
_ORDER = [
    "downtown", "suburb", "park", "oldtown", "industrial", "harbour",
    "suburb", "downtown", "oldtown", "park", "harbour", "industrial",
    "oldtown", "suburb", "downtown", "harbour", "park", "industrial",
    "downtown", "oldtown", "suburb", "industrial", "harbour", "park",
    "oldtown", "downtown", "harbour", "suburb", "industrial", "park",
    "harbour", "oldtown", "downtown", "park", "suburb", "industrial",
    "oldtown", "harbour", "downtown", "industrial", "park", "suburb",
    "downtown", "harbour", "oldtown", "suburb", "industrial", "park",
    "oldtown", "downtown",
]
assert len(_ORDER) == 50


def hardness(number):
    """0 for the first level, 1 for the last."""
    return (number - 1) / 49


def district(number):
    return _ORDER[number - 1]


def street(number, rng):
    t = hardness(number)
    d = district(number)
    if number <= 2:
        return Street(4, 3.75, 4.0, "double")
    if number <= 4 or (d == "downtown" and rng.random() < 0.5 - 0.3 * t):
        return Street(4, 3.6 - 0.2 * t, 3.5, "double" if rng.random() < 0.5 else "solid")
    lane = 3.75 - 0.5 * t  # 3.75 m early, 3.25 m on the last level
    pavement = {"oldtown": 2.4, "industrial": 2.2, "downtown": 4.0}.get(d, 3.0)
    if d == "oldtown":
        lane -= 0.1
    centre = "dashed" if rng.random() < 0.7 else "solid"
    return Street(2, round(lane, 2), pavement, centre)


def side_street(main, district_name):
    lane = 3.3 if district_name != "oldtown" else 3.1
    return Street(2, lane, 2.4 if district_name == "oldtown" else 2.8, "dashed")


def clearance(number):
    """Metres the bus keeps from an obstacle at the narrowest: generous early."""
    t = hardness(number)
    return round(1.4 - 0.75 * t ** 0.8, 2)


def route_length(number):
    return 170 + 930 * hardness(number) ** 1.1


class Plan:
    def __init__(self, number, rng):
        self.number = number
        self.district = district(number)
        self.street = street(number, rng)
        self.pieces = []
        self.cut_scenes = set()
        t = hardness(number)
        self.obstacle_spacing = 70 - 45 * t  # metres between obstacle groups, before jitter
        self.margin = clearance(number)
        # On this level a broken-down car blocks the bus's lane straight ahead
        # of the start: the test that drives into an obstacle on purpose uses it.
        self.blocked_start = number == BLOCKED_START_LEVEL


def make_plan(number, rng):
    """The pieces, as (kind, parameters) tuples, walked from the start."""
    p = Plan(number, rng)
    t = hardness(number)
    total = route_length(number)
    if number <= 2:
        # Driven without steer buttons: one straight road.
        p.pieces.append(("straight", 95.0))
        if number == 1:
            p.pieces.append(("zebra", 14.0))
            p.cut_scenes.add("zebra")
        else:
            p.pieces.append(("junction", {"left": True, "right": True, "crossings": True}))
        p.pieces.append(("straight", total - 95.0))
        return p

    wants = []
    if number >= 5 and rng.random() < 0.55:
        wants.append(("roundabout",))
        if number >= 25 and rng.random() < 0.5:
            wants.append(("roundabout",))
    if number >= 8 and rng.random() < 0.35:
        wants.append(("underpass", "rail" if rng.random() < 0.6 else "foot"))
    if number >= 6 and rng.random() < 0.3:
        wants.append(("level_crossing",))
    elif rng.random() < 0.45:
        wants.append(("zebra",))
    if number >= 4 and rng.random() < 0.4:
        wants.append(("gate", "barrier" if rng.random() < 0.6 else "gate"))
    junctions = 1 + int(rng.random() * (1 + 3 * t))
    for _ in range(junctions):
        wants.append(("junction",))
    rng.shuffle(wants)

    bends = 1 + int(t * 5 + rng.random() * 2)
    pieces = [("straight", 70.0 + rng.random() * 30)]
    if number == BLOCKED_START_LEVEL:
        pieces = [("straight", 150.0)]  # room for the blocked lane before anything else
    length = pieces[0][1]
    n_slots = len(wants) + bends
    slot_length = max(40.0, (total - length - 90) / max(1, n_slots))
    order = ["want"] * len(wants) + ["bend"] * bends
    rng.shuffle(order)
    for slot in order:
        if slot == "want":
            w = wants.pop()
            kind = w[0]
            if kind == "roundabout":
                turn = rng.choice([90, 0, -90, 90, -90])
                pieces.append(("roundabout", turn))
            elif kind == "underpass":
                pieces.append(("underpass", w[1]))
            elif kind == "level_crossing":
                pieces.append(("level_crossing",))
                p.cut_scenes.add("train")
            elif kind == "zebra":
                pieces.append(("zebra", 14.0))
                p.cut_scenes.add("zebra")
            elif kind == "gate":
                pieces.append(("gate", w[1]))
            else:
                pieces.append(("junction", {"left": rng.random() < 0.8, "right": rng.random() < 0.8,
                                            "crossings": rng.random() < 0.5}))
        else:
            angle = rng.choice([25, 35, 45, 60, 75, 90]) * rng.choice([-1, 1])
            radius = max(24.0, 55 - 30 * t + rng.uniform(-6, 6))
            pieces.append(("bend", angle, radius))
        straight = slot_length * rng.uniform(0.6, 1.2)
        pieces.append(("straight", max(30.0, straight)))
        length += straight
    pieces.append(("straight", 100.0))
    p.pieces = pieces
    return p


def mirror(plan):
    """The same plan with every turn the other way: another try at fitting it."""
    out = []
    for piece in plan.pieces:
        if piece[0] == "bend":
            out.append(("bend", -piece[1], piece[2]))
        elif piece[0] == "roundabout":
            out.append(("roundabout", -piece[1]))
        else:
            out.append(piece)
    plan.pieces = out
    return plan


def estimated_length(plan):
    out = 0.0
    for piece in plan.pieces:
        if piece[0] == "straight":
            out += piece[1]
        elif piece[0] == "bend":
            out += abs(math.radians(piece[1])) * piece[2]
    return out
