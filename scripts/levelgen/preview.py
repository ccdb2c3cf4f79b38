"""A map of one level as a PNG, for whoever tunes the generator: roads grey,
pavements light, plots by style, water blue, the route green, obstacles red,
the finish white, triggers yellow. Plain Python, no imaging library."""
import math
import struct
import zlib

SIZE = 760       # pixels; the whole town, walls included
HALF = 380.0     # metres


class Canvas:
    def __init__(self):
        self.px = bytearray([96, 128, 80] * SIZE * SIZE)

    def to_px(self, x, z):
        return (x + HALF) / (2 * HALF) * SIZE, (HALF - z) / (2 * HALF) * SIZE

    def dot(self, i, j, c):
        if 0 <= i < SIZE and 0 <= j < SIZE:
            k = (j * SIZE + i) * 3
            self.px[k:k + 3] = bytes(c)

    def polygon(self, pts, c):
        p = [self.to_px(x, z) for x, z in pts]
        j0 = max(0, int(min(q[1] for q in p)))
        j1 = min(SIZE - 1, int(max(q[1] for q in p)) + 1)
        for j in range(j0, j1 + 1):
            y = j + 0.5
            xs = []
            for a, b in zip(p, p[1:] + p[:1]):
                if (a[1] <= y < b[1]) or (b[1] <= y < a[1]):
                    xs.append(a[0] + (y - a[1]) / (b[1] - a[1]) * (b[0] - a[0]))
            xs.sort()
            for x0, x1 in zip(xs[::2], xs[1::2]):
                for i in range(max(0, int(x0 + 0.5)), min(SIZE, int(x1 + 0.5))):
                    self.dot(i, j, c)

    def thick(self, a, b, half, c):
        dx, dz = b[0] - a[0], b[1] - a[1]
        n = math.hypot(dx, dz)
        if n < 1e-6:
            return
        rx, rz = dz / n * half, -dx / n * half
        self.polygon([(a[0] + rx, a[1] + rz), (b[0] + rx, b[1] + rz), (b[0] - rx, b[1] - rz),
                      (a[0] - rx, a[1] - rz)], c)

    def disc(self, c, radius, colour):
        pts = [(c[0] + math.cos(a / 24 * 2 * math.pi) * radius,
                c[1] + math.sin(a / 24 * 2 * math.pi) * radius) for a in range(24)]
        self.polygon(pts, colour)

    def box(self, pos, yaw, sx, sz, c):
        y = math.radians(yaw)
        fx, fz = math.sin(y), math.cos(y)
        rx, rz = fz, -fx
        x, z = pos
        pts = []
        for a, b in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
            pts.append((x + rx * sx / 2 * a + fx * sz / 2 * b, z + rz * sx / 2 * a + fz * sz / 2 * b))
        self.polygon(pts, c)

    def save(self, path):
        raw = b"".join(b"\x00" + bytes(self.px[j * SIZE * 3:(j + 1) * SIZE * 3]) for j in range(SIZE))

        def chunk(tag, data):
            return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data))

        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 2, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(png)


STYLE_COLOURS = {"houses": (200, 150, 120), "terrace": (190, 120, 90), "offices": (150, 160, 180),
                 "tower": (110, 120, 150), "warehouse": (160, 150, 130), "park": (70, 150, 70),
                 "plaza": (200, 200, 190), "church": (230, 210, 160)}


def xz(p):
    return p[0], p[2]


def draw(level, path):
    cv = Canvas()
    for w in level["water"]:
        cv.box(xz(w["position"]), w["yaw"], w["size"][0], w["size"][2], (60, 110, 190))
    for road in level["roads"]:
        pts = [xz(p) for p in road["points"]]
        for a, b in zip(pts, pts[1:]):
            cv.thick(a, b, road["width"] / 2 + road["pavement"], (205, 205, 200))
        for a, b in zip(pts, pts[1:]):
            cv.thick(a, b, road["width"] / 2, (70, 70, 76))
    for ring in level["roundabouts"]:
        cv.disc(xz(ring["position"]), ring["radius"] + ring["pavement"], (205, 205, 200))
        cv.disc(xz(ring["position"]), ring["radius"], (70, 70, 76))
        cv.disc(xz(ring["position"]), ring["island"], (80, 160, 80))
    for j in level["junctions"]:
        cv.box(xz(j["position"]), j["yaw"], j["size"][0], j["size"][2], (90, 90, 96))
    for rail in level["rails"]:
        pts = [xz(p) for p in rail["points"]]
        for a, b in zip(pts, pts[1:]):
            cv.thick(a, b, 2.0, (120, 90, 60))
    for b in level["bridges"]:
        cv.box(xz(b["position"]), b["yaw"], b["width"], b["length"], (150, 100, 60))
    for b in level["blocks"]:
        cv.box(xz(b["position"]), b["yaw"], b["size"][0], b["size"][2], STYLE_COLOURS[b["style"]])
    for p in level["props"]:
        c = {"street_light": (250, 250, 120), "tree": (30, 110, 30)}.get(p["kind"], (120, 60, 160))
        cv.disc(xz(p["position"]), 1.2, c)
    route = [xz(p) for p in level["route"]]
    for a, b in zip(route, route[1:]):
        cv.thick(a, b, 0.6, (40, 230, 60))
    for o in level["obstacles"]:
        cv.box(xz(o["position"]), o["yaw"], max(1.2, o["size"][0]), max(1.2, o["size"][2]),
               (230, 40, 30))
    f = level["finish"]
    cv.box(xz(f["position"]), f["yaw"], f["size"][0], 3, (255, 255, 255))
    for c in level["cut_scenes"] + level["animated"]:
        t = c["trigger"]
        cv.box(xz(t["position"]), t["yaw"], t["size"][0], 3, (250, 220, 40))
    s = level["start"]
    cv.box(xz(s["position"]), s["yaw"], 2.6, 12, (40, 40, 240))
    cv.save(path)
