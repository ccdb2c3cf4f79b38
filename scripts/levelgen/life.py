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


# Metres from a cut-scene's camera to anything tall (a wall, a lamp post, a
# tree): nearer, it fills a corner of the frame.
CAMERA_CLEAR = 4.0


def cut_scene(kind, span, s, r):
    """The bus touches the trigger 13 m (14 m for a train) before the stage
    and is held there for the 3 s the animation camera shows the stage. The
    camera is set later (`camera_places`), once the town around is known."""
    x, z, yaw = span.at(s)
    back = 14.0 if kind == "train" else 13.0
    # Looking back over the crossing at the bus: the people cross towards the
    # camera's side; the train passes between the camera and the bus.
    look = add((x, z), heading(yaw), -7.0)
    look_y = 0.8 if kind == "zebra" else 1.6
    return {"kind": kind, "trigger": trigger_across(span, s - back, r),
            "stage": {"position": [r(x), 0, r(z)], "yaw": r(yaw % 360)},
            "span": r(span.street.width), "camera": None, "look_at": v3(look, look_y, r)}


def camera_places(kind, span, s):
    """Where a cut-scene's camera may stand, best first: beyond the stage,
    over the far lane (as far from both pavements' lamps and walls as the
    bus's side of the road allows), then nearer the centre line."""
    x, z, yaw = span.at(s)
    fwd, rv = heading(yaw), right_of(yaw)
    lane = span.street.lane_width
    height = 4.5 if kind == "zebra" else 4.2
    ahead = (12, 11, 13, 10, 14, 15) if kind == "zebra" else (13, 12, 14, 15, 11, 16)
    for lateral in (-lane / 2, -lane / 4, 0.0):
        for d in ahead:
            yield add(add((x, z), fwd, d), rv, lateral), height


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
