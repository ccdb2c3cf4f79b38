/*
 * Builds things from boxes, cylinders and rounded boxes in two ways. Props and the bus stop are
 * written straight into a LevelGeometry as merged meshes, solids and lamps; the other models come
 * back as a list of parts, which attach() turns into child objects. Shapes joins pieces of one
 * material into a mesh, and cached() keeps that mesh so that a later call with the same key gets
 * it back. Paint and clothes colours stay out of the meshes and travel as tints, which lets cars
 * and people of different colours share their shapes.
 */
#include "content/city/models.h"

#include <tuple>

#include "content/city/block_builder.h"
#include "content/city/city_materials.h"
#include "content/city/city_random.h"
#include "content/city/mesh_cache.h"
#include "engine/core/scene_object.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"

namespace vm::content {

namespace {

Color rgb(int r, int g, int b) {
    return Color::from_bytes(r, g, b, 255);
}

// The turn is applied first and the move second, so a shape pivots about its own origin and then
// lands on p. The extra angles are in degrees and are added to the yaw before the quaternion is
// made.
Mat4 at(const Vec3& p, float yaw = 0, const Vec3& euler_extra = {0, 0, 0}) {
    return glm::translate(Mat4(1), p) *
           glm::mat4_cast(quat_from_euler(Vec3{0, yaw, 0} + euler_extra));
}

// Pieces of one material put together into one shared mesh, made once per key.
class Shapes {
public:
    explicit Shapes(std::string name) : b_(std::move(name)) {}
    Shapes& box(const Vec3& base_centre, const Vec3& size, float yaw = 0) {
        b_.add(*standing_box(size), at(base_centre, yaw));
        return *this;
    }
    // The tilt pivots about the foot of the cylinder, not its middle, since the standing mesh has
    // its origin there. A tilt of 90 about x therefore leaves the foot at `base` and lays the rest
    // out sideways from it.
    Shapes& cyl(const Vec3& base, float r0, float r1, float h, int seg = 10,
                const Vec3& tilt = {0, 0, 0}, bool caps = true) {
        b_.add(*standing_cylinder(r0, r1, h, seg, caps), at(base, 0, tilt));
        return *this;
    }
    // Takes the middle of the shape, unlike box() and cyl(), which take the middle of its
    // underside. The torso, centred at 1.2 and 0.62 high, so runs from 0.89 to 1.51.
    Shapes& rounded(const Vec3& centre, const Vec3& size, float radius) {
        b_.add(*make_rounded_box_mesh(size, radius, 2), at(centre));
        return *this;
    }
    MeshRef build() { return b_.build(); }

private:
    MeshBuilder b_;
};

// The table is static per instantiation, and each lambda has a type of its own, so each place that
// calls this keeps a separate table. Within one table only the key tells meshes apart: it must
// hold every captured value that changes the shape, or a second size would get the first one's
// mesh.
template <class Key, class Make>
MeshRef cached(const Key& key, Make make) {
    static MeshCache<Key> meshes;
    return meshes.get(key, make);
}

// The colour is picked from this list by a seeded generator, so reordering the list repaints cars
// whose seeds stay the same.
const std::vector<Color>& car_colours() {
    static const std::vector<Color> c = {rgb(200, 40, 40),   rgb(40, 90, 180),  rgb(236, 236, 232),
                                         rgb(40, 40, 44),    rgb(200, 170, 40), rgb(60, 140, 90),
                                         rgb(150, 150, 156), rgb(230, 120, 30)};
    return c;
}

const std::vector<Color>& clothes() {
    static const std::vector<Color> c = {rgb(200, 60, 60),  rgb(60, 100, 190),  rgb(240, 200, 60),
                                         rgb(70, 150, 90),  rgb(230, 230, 225), rgb(150, 80, 160),
                                         rgb(240, 130, 50), rgb(60, 60, 70)};
    return c;
}

}  // namespace

// An alias is swapped for its base material here and its tint multiplied into the part's own.
// Parts under different aliases of one base thus end up with the same material and differ only in
// the renderer's tint.
void attach(SceneObject& parent, const Model& model, bool is_static) {
    for (const ModelPart& part : model) {
        auto& o = parent.create_child(part.name);
        o.transform().set_local_position(part.position);
        o.transform().set_local_euler_angles({0, part.yaw, 0});
        auto& r = o.add<MeshRenderer>();
        const MaterialAlias drawn = resolve_material(part.material);
        r.mesh = part.mesh;
        r.material = drawn.base;
        r.tint = StaticMeshes::tinted(part.material, part.tint);
        r.is_static = is_static;
    }
}

// The height of the prop's pose is dropped and everything stands on y 0. Pieces placed by hand are
// offset along `face`, while pieces inside a cached mesh are offset along +z and turned by the
// yaw. The bench, bin, hydrant and planter add no solid.
void add_prop(const PropData& prop, LevelGeometry& out) {
    const CityMaterials& m = CityMaterials::get();
    const Vec3 p{prop.pose.position.x, 0, prop.pose.position.z};
    const float yaw = prop.pose.yaw;
    const Vec3 face = heading_of(yaw);
    switch (prop.kind) {
        case PropKind::StreetLight: {
            // A pole at the kerb, its arm out over the road it faces.
            static const MeshRef pole = cached(1, [] {
                // Four sides and no caps keep the pole cheap, as it is copied into the merged mesh
                // for each street light. The arm is 1.9 long about z 0.9, so it reaches from just
                // behind the pole to 1.85 in front.
                return Shapes("StreetLightPole")
                    .cyl({0, 0, 0}, 0.12f, 0.08f, 7.0f, 4, {0, 0, 0}, false)
                    .box({0, 6.85f, 0.9f}, {0.1f, 0.1f, 1.9f})
                    .build();
            });
            static const MeshRef head = cached(2, [] {
                return Shapes("StreetLightHead").box({0, 6.6f, 1.8f}, {0.36f, 0.22f, 0.8f}).build();
            });
            out.meshes.add(m.metal, *pole, Place3{p, yaw});
            out.meshes.add(m.lamp_head, *head, Place3{p, yaw});
            out.solid({p, yaw}, {0.35f, 7, 0.35f});
            // The light hangs 1.8 out, under the middle of the head, and at 6.3 it is 0.3 below
            // the head's underside at 6.6. Moving the head means moving this too, as the two are
            // not linked.
            out.lamps.push_back(
                {p + face * 1.8f + Vec3{0, 6.3f, 0}, {1, 0.85f, 0.6f, 1}, 17, 1.3f});
            break;
        }
        case PropKind::Tree: {
            // The seed comes from the place, so a tree looks the same each time its level is
            // built. At x 10, z -4 it is 1310 - 68 = 1242. The absolute value is needed because
            // converting a negative float to an unsigned integer is undefined; it also gives the
            // mirrored place -10, 4 the same seed.
            CityRandom rng(static_cast<std::uint64_t>(std::abs(p.x * 131 + p.z * 17)));
            add_tree(out, p, rng.uniform(6.5f, 9.0f), static_cast<std::uint32_t>(rng.next()));
            out.solid({p, 0}, {0.45f, 3, 0.45f});
            break;
        }
        case PropKind::TrafficLight: {
            static const MeshRef pole = cached(3, [] {
                return Shapes("SignalPole")
                    .cyl({0, 0, 0}, 0.1f, 0.1f, 3.6f, 8)
                    .box({0, 2.4f, 0.15f}, {0.36f, 1.05f, 0.3f})
                    .build();
            });
            out.meshes.add(m.dark_metal, *pole, Place3{p, yaw});
            // Heights of the lamps' middles, red uppermost. Boxes stand on their underside, so
            // half of the 0.2 lamp is taken off below: the red one runs from 3.1 to 3.3. At 0.31
            // forward and 0.04 thick, each lamp shows 0.03 in front of the housing, which ends at
            // 0.3.
            const float lamps[3] = {3.2f, 2.9f, 2.6f};
            const MaterialRef* colours[3] = {&m.signal_red, &m.signal_amber, &m.signal_green};
            for (int i = 0; i < 3; ++i)
                out.meshes.box(*colours[i], {p + face * 0.31f + Vec3{0, lamps[i] - 0.1f, 0}, yaw},
                               {0.2f, 0.2f, 0.04f});
            out.solid({p, yaw}, {0.3f, 3.6f, 0.3f});
            break;
        }
        case PropKind::Bench:
            // The seat's underside is at 0.42, exactly the height of the support below it, and the
            // back starts at 0.5, just over the seat's top at 0.49.
            out.meshes.box(m.wood, {p + Vec3{0, 0.42f, 0}, yaw}, {1.8f, 0.07f, 0.45f});
            out.meshes.box(m.wood, {p - face * 0.22f + Vec3{0, 0.5f, 0}, yaw}, {1.8f, 0.4f, 0.06f});
            out.meshes.box(m.dark_metal, {p, yaw}, {1.6f, 0.42f, 0.3f});
            break;
        case PropKind::Bin:
            out.meshes.add(m.dark_metal, *standing_cylinder(0.28f, 0.3f, 0.9f, 10), Place3{p, 0});
            break;
        case PropKind::Hydrant:
            out.meshes.add(m.sign_red, *standing_cylinder(0.14f, 0.12f, 0.7f, 8), Place3{p, 0});
            // A top radius of 0 turns the cylinder into a cone, set on the 0.7 body as its cap and
            // slightly wider than it.
            out.meshes.add(m.sign_red, *standing_cylinder(0.16f, 0.0f, 0.18f, 8),
                           Place3{p + Vec3{0, 0.7f, 0}, 0});
            break;
        case PropKind::Kiosk: {
            CityRandom rng(static_cast<std::uint64_t>(std::abs(p.x * 7 + p.z * 3)));
            // Painted walls, the serving hatch in front lit after dark.
            out.meshes.box(m.plaster_plain, {p, yaw}, {2.4f, 2.5f, 2.0f}, rgb(90, 140, 110));
            // The wall's front is 1.0 from the middle, so a 0.03 panel centred at 1.01 stands out
            // by 0.025 and does not flicker against the wall. The awning, 1.0 deep about 0.9,
            // reaches 0.4 beyond the wall.
            out.meshes.box(m.shopfront, {p + face * 1.01f + Vec3{0, 0.95f, 0}, yaw},
                           {1.8f, 1.1f, 0.03f});
            out.meshes.box(m.awning, {p + face * 0.9f + Vec3{0, 2.4f, 0}, yaw}, {2.6f, 0.12f, 1.0f},
                           rng.chance(0.5f) ? rgb(200, 50, 44) : rgb(44, 130, 80));
            out.solid({p, yaw}, {2.4f, 2.5f, 2.0f});
            break;
        }
        case PropKind::CrossingSign: {
            static const MeshRef post = cached(4, [] {
                return Shapes("CrossingPost")
                    .cyl({0, 0, 0}, 0.08f, 0.08f, 3.4f, 8)
                    .box({0, 1.9f, 0.1f}, {0.7f, 0.3f, 0.1f})
                    .build();
            });
            out.meshes.add(m.sign_white, *post, Place3{p, yaw});
            // The St Andrew's cross, and a pair of red lamps.
            for (float roll : {40.0f, -40.0f})
                out.meshes.add(m.sign_red, *standing_box({1.3f, 0.22f, 0.04f}),
                               at(p + face * 0.12f + Vec3{0, 2.95f, 0}, yaw, {0, 0, roll}));
            // The lamps sit on the board that is part of the post mesh: its front is at 0.15, and
            // theirs run from 0.155 to 0.205.
            for (float s : {-0.25f, 0.25f})
                out.meshes.box(m.warning_lamp,
                               {p + face * 0.18f + right_of(yaw) * s + Vec3{0, 1.95f, 0}, yaw},
                               {0.18f, 0.18f, 0.05f});
            out.solid({p, yaw}, {0.2f, 3.4f, 0.2f});
            break;
        }
        case PropKind::Planter:
            out.meshes.box(m.stone, {p, yaw}, {1.4f, 0.6f, 0.8f});
            out.meshes.box(m.hedge, {p + Vec3{0, 0.6f, 0}, yaw}, {1.2f, 0.5f, 0.6f});
            break;
    }
}

void add_bus_stop(const BusStopData& stop, LevelGeometry& out) {
    const CityMaterials& m = CityMaterials::get();
    const Vec3 p{stop.pose.position.x, 0, stop.pose.position.z};
    const float yaw = stop.pose.yaw;  // facing the road
    const Vec3 f = heading_of(yaw), r = right_of(yaw);
    const float w = 4.2f, d = 1.5f, h = 2.5f;
    // Corner posts at half the width and half the depth from the middle, 2.1 and 0.75. Glass
    // closes the back and the `r` side only; the front and the other end stay open.
    for (float su : {-1.0f, 1.0f})
        for (float sv : {-1.0f, 1.0f})
            out.meshes.box(m.metal, {p + r * (su * w / 2) + f * (sv * d / 2), yaw},
                           {0.08f, h, 0.08f});
    out.meshes.box(m.metal, {p + Vec3{0, h, 0}, yaw}, {w + 0.3f, 0.12f, d + 0.3f});
    out.meshes.box(m.glass, {p + Vec3{0, h + 0.12f, 0}, yaw}, {w + 0.2f, 0.04f, d + 0.2f});
    out.meshes.box(m.glass, {p - f * (d / 2) + Vec3{0, 0.15f, 0}, yaw}, {w, h - 0.2f, 0.03f});
    out.meshes.box(m.glass, {p + r * (w / 2) + Vec3{0, 0.15f, 0}, yaw}, {0.03f, h - 0.2f, d});
    out.meshes.box(m.wood, {p - f * 0.35f + Vec3{0, 0.45f, 0}, yaw}, {w - 0.6f, 0.06f, 0.45f});
    out.meshes.box(m.dark_metal, {p - f * 0.35f, yaw}, {w - 0.8f, 0.45f, 0.3f});
    // The timetable board and the stop's sign on its pole.
    out.meshes.box(m.sign_white,
                   {p - r * (w / 2 - 0.2f) - f * (d / 2 - 0.1f) + Vec3{0, 0.9f, 0}, yaw},
                   {0.9f, 1.2f, 0.04f});
    // The sign's pole stands outside the shelter, 3.3 along `r` and 0.95 towards the road from its
    // middle, and so needs the solid of its own added below.
    const Vec3 pole = p + r * (w / 2 + 1.2f) + f * (d / 2 + 0.2f);
    out.meshes.add(m.metal, *standing_cylinder(0.06f, 0.06f, 3.0f, 8), Place3{pole, 0});
    // A short, wide cylinder tipped by 90 degrees becomes an upright disc. It pivots about its
    // foot, so the disc's middle stays at 2.9; the white square starts at 2.73, half its 0.34
    // lower, to share that middle.
    out.meshes.add(m.sign_blue, *standing_cylinder(0.42f, 0.42f, 0.06f, 20),
                   at(pole + Vec3{0, 2.9f, 0}, yaw, {90, 0, 0}));
    out.meshes.add(m.sign_white, *standing_box({0.34f, 0.34f, 0.07f}),
                   at(pole + Vec3{0, 2.73f, 0}, yaw));
    out.meshes.box(m.paint_yellow, {pole + Vec3{0, 2.2f, 0}, yaw}, {0.5f, 0.3f, 0.05f});
    // One box covers the whole shelter, the space under the roof included.
    out.solid({p, yaw}, {w, h, d});
    out.solid({pole, yaw}, {0.15f, 3.0f, 0.15f});
    out.lamps.push_back({p + Vec3{0, h - 0.2f, 0}, {0.95f, 0.95f, 1.0f, 1}, 8, 0.9f});
}

// Each part's key carries the size, since the shapes are cut to it. The seed affects only the
// paint of cars; a cone, bollard, barrier or road works of one size comes out the same for any
// seed. A kind that matches no case gives an empty model.
Model obstacle_model(ObstacleKind kind, const Vec3& size, std::uint32_t seed) {
    const CityMaterials& m = CityMaterials::get();
    CityRandom rng(seed);
    using Key = std::tuple<int, float, float, float>;
    const Key key{static_cast<int>(kind), size.x, size.y, size.z};
    switch (kind) {
        case ObstacleKind::Cone: {
            MeshRef body = cached(Key{0, size.x, size.y, size.z}, [&] {
                // The body starts on top of the 0.04 base plate and is shortened by as much, so
                // the tip ends at size.y.
                return Shapes("Cone")
                    .cyl({0, 0.04f, 0}, size.x * 0.38f, size.x * 0.06f, size.y - 0.04f, 12)
                    .build();
            });
            MeshRef base = cached(Key{100, size.x, size.y, size.z}, [&] {
                return Shapes("ConeBase").box({0, 0, 0}, {size.x, 0.04f, size.z}).build();
            });
            return {{"Body", body, m.cone}, {"Base", base, m.tyre}};
        }
        case ObstacleKind::Bollard: {
            MeshRef body = cached(key, [&] {
                return Shapes("Bollard")
                    .cyl({0, 0, 0}, size.x / 2, size.x / 2 * 0.9f, size.y, 12)
                    .build();
            });
            MeshRef band = cached(Key{101, size.x, size.y, size.z}, [&] {
                // The band is 0.01 wider in radius than the bollard's foot. As the bollard narrows
                // upwards, the band stands clear of it all round.
                return Shapes("BollardBand")
                    .cyl({0, size.y * 0.72f, 0}, size.x / 2 + 0.01f, size.x / 2 + 0.01f, 0.12f, 12)
                    .build();
            });
            return {{"Body", body, m.dark_metal}, {"Band", band, m.sign_white}};
        }
        case ObstacleKind::Barrier: {
            MeshRef board = cached(key, [&] {
                return Shapes("BarrierBoard")
                    .box({0, size.y * 0.55f, 0}, {size.x, size.y * 0.4f, 0.08f})
                    .build();
            });
            MeshRef legs = cached(Key{102, size.x, size.y, size.z}, [&] {
                Shapes s("BarrierLegs");
                for (float side : {-1.0f, 1.0f}) {
                    // An upright and a long foot share each place, 0.12 in from the end. The lamp
                    // uses the same inset at the -x end, so it sits on top of that upright and
                    // rises above size.y.
                    s.box({side * (size.x / 2 - 0.12f), 0, 0}, {0.08f, size.y, 0.08f});
                    s.box({side * (size.x / 2 - 0.12f), 0, 0}, {0.12f, 0.06f, size.z});
                }
                return s.build();
            });
            MeshRef lamp = cached(Key{103, size.x, size.y, size.z}, [&] {
                return Shapes("BarrierLamp")
                    .box({-size.x / 2 + 0.12f, size.y, 0}, {0.16f, 0.14f, 0.16f})
                    .build();
            });
            return {{"Board", board, m.stripes},
                    {"Legs", legs, m.metal},
                    {"Lamp", lamp, m.hazard_lamp}};
        }
        case ObstacleKind::RoadWorks: {
            // A fenced patch of dug-up road, a heap of sand and a sign facing the traffic.
            MeshRef fence = cached(key, [&] {
                Shapes s("WorksFence");
                // The rails are moved in by 0.05 so that the fence stays inside the obstacle's
                // box. The six legs use the same inset and so meet the rails at the corners and at
                // the middle of the long sides.
                const float hx = size.x / 2 - 0.05f, hz = size.z / 2 - 0.05f;
                s.box({hx, 0.45f, 0}, {0.05f, 0.35f, size.z - 0.1f})
                    .box({-hx, 0.45f, 0}, {0.05f, 0.35f, size.z - 0.1f});
                s.box({0, 0.45f, hz}, {size.x - 0.1f, 0.35f, 0.05f})
                    .box({0, 0.45f, -hz}, {size.x - 0.1f, 0.35f, 0.05f});
                return s.build();
            });
            MeshRef legs = cached(Key{104, size.x, size.y, size.z}, [&] {
                Shapes s("WorksLegs");
                for (float u : {-1.0f, 1.0f})
                    for (float v : {-1.0f, 0.0f, 1.0f})
                        s.box({u * (size.x / 2 - 0.05f), 0, v * (size.z / 2 - 0.05f)},
                              {0.06f, 1.0f, 0.06f});
                return s.build();
            });
            MeshRef heap = cached(Key{105, size.x, size.y, size.z}, [&] {
                return Shapes("WorksHeap")
                    .cyl({size.x * 0.12f, 0, size.z * 0.15f}, size.x * 0.32f, 0.1f, 0.8f, 9)
                    .build();
            });
            MeshRef sign = cached(Key{106, size.x, size.y, size.z}, [&] {
                // Three segments narrowing to nothing over 0.01 make an almost flat triangle, and
                // the -90 tilt stands it up facing -z. The sign and its post are 0.1 outside the
                // box on that side.
                return Shapes("WorksSign")
                    .cyl({0, 0.5f, -size.z / 2 - 0.1f}, 0.55f, 0.0f, 0.01f, 3, {-90, 0, 0})
                    .box({0, 0, -size.z / 2 - 0.1f}, {0.06f, 0.9f, 0.06f})
                    .build();
            });
            (void)rng;
            return {{"Fence", fence, m.stripes},
                    {"Legs", legs, m.metal},
                    {"Heap", heap, m.sand},
                    {"Sign", sign, m.sign_red}};
        }
        case ObstacleKind::ParkedCar:
        case ObstacleKind::BrokenCar: {
            const bool broken = kind == ObstacleKind::BrokenCar;
            // A broken car gives up 1.2 of its box to the warning triangle and moves forward by
            // half of that, which keeps its nose at the front edge. With size.z 5.4 the car is 4.2
            // long and runs from -1.5 to 2.7; the triangle stands at -2.5, one metre behind it.
            const float length = broken ? size.z - 1.2f : size.z;
            const float z0 = broken ? 0.6f : 0.0f;  // the car sits forward; the triangle behind it
            // The key holds the car's own length, not the box's, so a parked car of 4.2 and a
            // broken one in a box of 5.4 get the same mesh.
            MeshRef body = cached(Key{107, size.x, size.y, length}, [&] {
                return Shapes("CarBody")
                    .rounded({0, 0.55f, 0}, {size.x, 0.7f, length}, 0.18f)
                    .rounded({0, 1.08f, -length * 0.06f}, {size.x - 0.2f, 0.5f, length * 0.5f},
                             0.16f)
                    .build();
            });
            MeshRef glass = cached(Key{108, size.x, size.y, length}, [&] {
                // The glass is one block inside the cabin: 0.04 wider, so it shows 0.02 on each
                // side, but shorter and lower, so the cabin hides its ends and top.
                return Shapes("CarGlass")
                    .box({0, 0.86f, -length * 0.06f}, {size.x - 0.16f, 0.42f, length * 0.46f})
                    .build();
            });
            MeshRef wheels = cached(Key{109, size.x, size.y, length}, [&] {
                Shapes s("CarWheels");
                for (float u : {-1.0f, 1.0f})
                    for (float v : {-1.0f, 1.0f})
                        s.cyl({u * (size.x / 2 - 0.12f), 0.33f, v * length * 0.32f}, 0.33f, 0.33f,
                              0.22f, 12, {0, 0, 90});
                return s.build();
            });
            Model model = {{"Body", body, m.car_paint, {0, 0, z0}, 0, rng.pick(car_colours())},
                           {"Glass", glass, m.car_glass, {0, 0, z0}},
                           {"Wheels", wheels, m.tyre, {0, 0, z0}}};
            if (broken) {
                MeshRef triangle = cached(110, [] {
                    return Shapes("WarningTriangle")
                        .cyl({0, 0.3f, 0}, 0.34f, 0.0f, 0.02f, 3, {-90, 0, 0})
                        .build();
                });
                MeshRef blinkers = cached(Key{111, size.x, size.y, length}, [&] {
                    return Shapes("Blinkers")
                        .box({size.x / 2 - 0.2f, 0.7f, length / 2}, {0.2f, 0.1f, 0.05f})
                        .box({-size.x / 2 + 0.2f, 0.7f, length / 2}, {0.2f, 0.1f, 0.05f})
                        .box({size.x / 2 - 0.2f, 0.7f, -length / 2}, {0.2f, 0.1f, 0.05f})
                        .box({-size.x / 2 + 0.2f, 0.7f, -length / 2}, {0.2f, 0.1f, 0.05f})
                        .build();
                });
                // The triangle is placed in the obstacle's box and the blinkers in the car's
                // frame, so only the blinkers take z0. Half their depth stands out beyond the
                // car's ends.
                model.push_back({"Triangle", triangle, m.sign_red, {0, 0, -size.z / 2 + 0.2f}});
                model.push_back({"Blinkers", blinkers, m.hazard_lamp, {0, 0, z0}});
            }
            return model;
        }
    }
    return {};
}

// The seed settles both picks, the top first and then the trousers, so a seed gives the same
// clothes each time. The arms are part of the torso mesh and cannot move apart from it.
Model person(std::uint32_t seed) {
    const CityMaterials& m = CityMaterials::get();
    CityRandom rng(seed);
    static const MeshRef torso = cached(200, [] {
        return Shapes("Torso")
            .rounded({0, 1.2f, 0}, {0.44f, 0.62f, 0.26f}, 0.1f)
            .box({0.27f, 0.9f, 0}, {0.1f, 0.58f, 0.12f})
            .box({-0.27f, 0.9f, 0}, {0.1f, 0.58f, 0.12f})
            .build();
    });
    static const MeshRef head = cached(201, [] {
        return Shapes("Head").rounded({0, 1.68f, 0}, {0.22f, 0.26f, 0.24f}, 0.1f).build();
    });
    static const MeshRef leg = cached(202, [] {
        // The leg hangs down from its own origin, with its top at 0. Placed at hip height, its
        // foot reaches y 0 and a turn of the child object swings it from the hip. Both legs use
        // this one mesh.
        return Shapes("Leg").box({0, -kHipHeight, 0}, {0.16f, kHipHeight, 0.18f}).build();
    });
    const Color top = rng.pick(clothes()), trousers = rng.pick(clothes());
    // Darkened to 0.6 with the alpha kept at 1, so trousers differ from the top even when both
    // picks give the same colour.
    const Color bottom{trousers.r * 0.6f, trousers.g * 0.6f, trousers.b * 0.6f, 1};
    return {{"Torso", torso, m.cloth, {0, 0, 0}, 0, top},
            {"Head", head, m.skin},
            {"LegL", leg, m.cloth, {-0.11f, kHipHeight, 0}, 0, bottom},
            {"LegR", leg, m.cloth, {0.11f, kHipHeight, 0}, 0, bottom}};
}

Model tram() {
    const CityMaterials& m = CityMaterials::get();
    static const MeshRef body = cached(300, [] {
        // The body runs from 0.35 up to 3.35, where the pantograph starts. The window block is
        // 0.04 wider and 1.4 shorter than the body, so it shows along the sides and is hidden at
        // the ends.
        return Shapes("TramBody").rounded({0, 1.85f, 0}, {2.4f, 3.0f, 14.0f}, 0.3f).build();
    });
    static const MeshRef windows = cached(301, [] {
        return Shapes("TramWindows").box({0, 1.9f, 0}, {2.44f, 1.0f, 12.6f}).build();
    });
    static const MeshRef gear = cached(302, [] {
        return Shapes("TramPantograph")
            .box({0, 3.35f, 0}, {1.4f, 0.08f, 0.4f})
            .box({0, 3.35f, 0}, {0.08f, 0.9f, 0.08f})
            .build();
    });
    return {{"Body", body, m.tram},
            {"Windows", windows, m.car_glass},
            {"Pantograph", gear, m.dark_metal}};
}

Model train_car(bool engine) {
    const CityMaterials& m = CityMaterials::get();
    static const MeshRef body = cached(310, [] {
        return Shapes("TrainCar").rounded({0, 2.2f, 0}, {3.0f, 3.6f, 15.0f}, 0.35f).build();
    });
    static const MeshRef windows = cached(311, [] {
        return Shapes("TrainWindows").box({0, 2.6f, 0}, {3.04f, 0.9f, 13.6f}).build();
    });
    static const MeshRef bogies = cached(312, [] {
        // The bogies stand on y 0 and are 0.6 high, reaching 0.2 into the body, whose underside is
        // at 0.4.
        return Shapes("Bogies")
            .box({0, 0, 5.2f}, {2.4f, 0.6f, 2.6f})
            .box({0, 0, -5.2f}, {2.4f, 0.6f, 2.6f})
            .build();
    });
    Model car = {{"Body", body, m.train},
                 {"Windows", windows, m.car_glass},
                 {"Bogies", bogies, m.dark_metal}};
    // Only an engine gets lamps, at its +z end: the body ends at 7.5 and the lamps reach 7.545.
    // Their mesh is first made when an engine is asked for.
    if (engine) {
        static const MeshRef lamps = cached(313, [] {
            return Shapes("TrainLamps")
                .box({0.8f, 1.2f, 7.52f}, {0.4f, 0.25f, 0.05f})
                .box({-0.8f, 1.2f, 7.52f}, {0.4f, 0.25f, 0.05f})
                .build();
        });
        car.push_back({"Lamps", lamps, m.lamp_head});
    }
    return car;
}

Model boat() {
    const CityMaterials& m = CityMaterials::get();
    static const MeshRef hull = cached(320, [] {
        // The hull reaches from 0.3 below the model's origin to 0.9 above it. The cabin stands on
        // that deck and ends at 2.5, where the second piece of trim forms a roof overhanging it by
        // 0.1 on each side.
        return Shapes("Hull").rounded({0, 0.3f, 0}, {3.2f, 1.2f, 10.0f}, 0.45f).build();
    });
    static const MeshRef cabin = cached(321, [] {
        return Shapes("BoatCabin").box({0, 0.9f, -1.0f}, {2.4f, 1.6f, 4.0f}).build();
    });
    static const MeshRef trim = cached(322, [] {
        return Shapes("BoatTrim")
            .box({0, 0.85f, 0}, {3.25f, 0.15f, 10.0f})
            .box({0, 2.5f, -1.0f}, {2.6f, 0.12f, 4.2f})
            .build();
    });
    return {{"Hull", hull, m.boat}, {"Cabin", cabin, m.car_glass}, {"Trim", trim, m.sign_blue}};
}

Model lift_cage() {
    const CityMaterials& m = CityMaterials::get();
    static const MeshRef cage = cached(330, [] {
        Shapes s("LiftCage");
        s.box({0, 0, 0}, {2.2f, 0.15f, 2.2f}).box({0, 2.2f, 0}, {2.2f, 0.1f, 2.2f});
        // Corner posts 0.1 thick at 1.05 end flush with the edge of the 2.2 floor. The load rests
        // on the floor's top, at 0.15.
        for (float u : {-1.0f, 1.0f})
            for (float v : {-1.0f, 1.0f})
                s.box({u * 1.05f, 0, v * 1.05f}, {0.1f, 2.3f, 0.1f});
        return s.build();
    });
    static const MeshRef load = cached(331, [] {
        return Shapes("LiftLoad").box({0.3f, 0.15f, 0}, {1.0f, 0.8f, 1.2f}).build();
    });
    return {{"Cage", cage, m.sign_red}, {"Load", load, m.wood}};
}

Model barrier_arm(float length) {
    const CityMaterials& m = CityMaterials::get();
    // Looked up on each call and not held in a static, as a static would keep the first length for
    // all later arms. The box is centred at -length / 2, so it runs from -length to the hinge at
    // 0.
    MeshRef arm = cached(std::tuple<int, float>{400, length}, [&] {
        return Shapes("BarrierArm").box({-length / 2, -0.07f, 0}, {length, 0.14f, 0.1f}).build();
    });
    return {{"Boom", arm, m.stripes}};
}

Model barrier_post() {
    const CityMaterials& m = CityMaterials::get();
    static const MeshRef post = cached(401, [] {
        return Shapes("BarrierPost").box({0, 0, 0}, {0.5f, 1.1f, 0.5f}).build();
    });
    static const MeshRef lamp = cached(402, [] {
        return Shapes("BarrierLamp").box({0, 1.1f, 0}, {0.2f, 0.16f, 0.2f}).build();
    });
    return {{"Post", post, m.sign_white}, {"Lamp", lamp, m.warning_lamp}};
}

Model gate_wing(float length) {
    const CityMaterials& m = CityMaterials::get();
    MeshRef bars = cached(std::tuple<int, float>{410, length}, [&] {
        Shapes s("GateWing");
        s.box({-length / 2, 0.1f, 0}, {length, 0.08f, 0.08f})
            .box({-length / 2, 1.7f, 0}, {length, 0.08f, 0.08f});
        // Bars start 0.1 from the hinge and follow every 0.35 while they are short of the free
        // end: a length of 2 gives six, the last at 1.85. Each runs from the foot of the lower
        // rail to the top of the upper one, 0.1 to 1.78.
        for (float x = 0.1f; x < length; x += 0.35f)
            s.box({-x, 0.1f, 0}, {0.04f, 1.68f, 0.04f});
        return s.build();
    });
    return {{"Wing", bars, m.dark_metal}};
}

}  // namespace vm::content
