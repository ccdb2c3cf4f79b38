"""What moves and sounds in a level: the cut-scenes ("Anim"), what opens as
the bus comes ("Animate"), walkers with the volumes where they stop, gliding
props and timed sounds."""
from .geometry import add, heading, right_of

# The driving scene has the town's own day and night ambience; some districts add theirs.
AMBIENCE = {"suburb": "park_ambience", "park": "park_ambience", "harbour": "harbour_ambience"}


def v3(p, y, r):
    return [r(p[0]), r(y), r(p[1])]


def trigger_across(span, s, r, height=2.5, depth=2.0):
    """A volume across the carriageway at s, as tall as the bus's body reaches."""
    x, z, yaw = span.at(s)
    return {"position": [r(x), r(height / 2), r(z)], "yaw": r(yaw % 360),
            "size": [r(span.street.width + 1.0), r(height), r(depth)]}


def cut_scene(kind, span, s, r):
    """The bus touches the trigger 22 m (26 m for a train) before the stage and
    is held there for the 3 s the animation camera shows the stage."""
    x, z, yaw = span.at(s)
    back = 26.0 if kind == "train" else 22.0
    w2 = span.street.width / 2
    fwd = heading(yaw)
    rv = right_of(yaw)
    if kind == "zebra":
        # From above the far kerb, looking back over the crossing at the bus.
        cam = add(add((x, z), fwd, 15.0), rv, w2 - 0.8)
        cam_y, look_y = 4.5, 0.8
        look = add((x, z), fwd, -9.0)
    else:
        # From beside the road before the crossing, the train crossing ahead.
        cam = add(add((x, z), fwd, -9.0), rv, w2 + 5.0)
        cam_y, look_y = 3.2, 2.0
        look = add((x, z), rv, -6.0)
    return {"kind": kind, "trigger": trigger_across(span, s - back, r),
            "stage": {"position": [r(x), 0, r(z)], "yaw": r(yaw % 360)},
            "span": r(span.street.width), "camera": v3(cam, cam_y, r),
            "look_at": v3(look, look_y, r)}


def animated(kind, span, s, r):
    """A barrier arm or a gate across the road at s, opened by a trigger 30 m
    before it (the bus's front reaches it with time to spare)."""
    x, z, yaw = span.at(s)
    rv = right_of(yaw)
    post = add((x, z), rv, span.street.width / 2 + 0.4)
    return {"kind": kind, "trigger": trigger_across(span, s - 30.0, r),
            "prop": {"position": [r(post[0]), 0, r(post[1])], "yaw": r(yaw % 360)},
            "span": r(span.street.width + 0.4)}


def walkers_along(span, rng, r, count, avoid):
    """People walking along the pavements, each to a place where it stops."""
    walkers, stops = [], []
    w2 = span.street.width / 2
    tries = 0
    while len(walkers) < count and tries < 40:
        tries += 1
        s0 = rng.uniform(10, max(11, span.length - 40))
        length = rng.uniform(12, 30)
        if any(a <= s0 + length and s0 <= b for a, b in avoid):
            continue
        side = rng.choice([-1, 1])
        lateral = (w2 + span.street.pavement * rng.uniform(0.45, 0.75)) * side
        a = span.point(s0, lateral)
        b = span.point(s0 + length, lateral)
        if rng.random() < 0.5:
            a, b = b, a
        walkers.append({"from": v3(a, 0, r), "to": v3(b, 0, r), "speed": r(rng.uniform(1.1, 1.6))})
        stops.append({"position": v3(b, 1, r), "yaw": r(span.at(s0 + length)[2] % 360),
                      "size": [1.6, 2, 1.6]})
    return walkers, stops


def sounds(district, centre, rng, r, extra):
    out = []
    if district in AMBIENCE:
        out.append({"clip": AMBIENCE[district], "position": v3(centre, 2, r),
                    "play_on_awake": True, "loop": False, "wait": 0, "interval": 0})
    timed = {"suburb": ["dog_bark", "birdsong"], "oldtown": ["church_bells", "small_car_horn"],
             "downtown": ["car_horn", "bus_horn"], "industrial": ["truck_horn", "dog_bark"],
             "harbour": ["truck_horn", "church_bells"], "park": ["birdsong", "dog_bark"]}[district]
    for clip, p in zip(timed, extra):
        wait = r(rng.uniform(4, 18))
        interval = r(rng.uniform(40, 70) if clip == "church_bells" else rng.uniform(14, 35))
        out.append({"clip": clip, "position": v3(p, 3, r), "play_on_awake": False, "loop": True,
                    "wait": wait, "interval": interval})
    return out


def mover(kind, points, yaw, r, accuracy, pitch=0.0):
    return {"kind": kind, "points": [v3(p, y, r) for p, y in points],
            "orients": [[r(pitch), r(yaw % 360), 0]], "accuracy": r(accuracy)}
