// A bus's model: the outside (body, windows, doors, mirrors, lamps, sign),
// roof, wheels and lamps here; the inside (seats, cabin) in
// bus_model_inside.cpp.
#include "content/bus_model.h"

#include <algorithm>
#include <string>

#include "content/bus_materials.h"
#include "content/bus_model_parts.h"
#include "content/bus_shape.h"
#include "content/mesh_pieces.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"

namespace vm::content {

namespace {

constexpr float kSkin = 0.02f;       // how far trim stands proud of the body
constexpr float kCorner = 0.14f;     // the rounding of the body's ends
constexpr float kBayLength = 1.65f;  // a side window's length, about
constexpr float kDoorWidth = 1.25f;
constexpr float kTyreWidth = 0.32f;

MeshRef box(const Vec3& size) {
    return make_box_mesh(size);
}

// A box from `lo` to `hi`.
void span(MeshPieces& p, const std::string& role, const MaterialRef& m, const Vec3& lo,
          const Vec3& hi) {
    p.add(role, m, box(hi - lo), placed((lo + hi) * 0.5f));
}

// Rounded at the body's ends, with a step or two to each quarter turn: a
// bus's rounding is seen from a few metres, and every triangle is paid for.
void rounded(MeshPieces& p, const std::string& role, const MaterialRef& m, const Vec3& lo,
             const Vec3& hi, float radius, int segments = 2) {
    p.add(role, m, make_rounded_box_mesh(hi - lo, radius, segments), placed((lo + hi) * 0.5f));
}

// Where the doors are, along the kerb side: the first beside the driver,
// ahead of the front wheels; a second between the axles; a third behind
// the rear ones.
std::vector<float> door_places(const BusShape& s, int doors) {
    std::vector<float> z{s.half_length - 0.8f};
    if (doors >= 2) z.push_back((s.front_axle + s.rear_axle) / 2 - (doors == 3 ? 0.6f : 0));
    if (doors >= 3) z.push_back(s.rear_axle - s.arch_half - 0.3f - kDoorWidth / 2);
    return z;
}

bool in_door(const std::vector<float>& doors, float z) {
    for (float d : doors)
        if (std::abs(z - d) < kDoorWidth / 2 + 0.05f) return true;
    return false;
}

class Outside {
public:
    Outside(const BusData& bus, const BusShape& s, const BusMaterials& m)
        : bus_(bus), s_(s), m_(m), doors_(door_places(s, bus.body.doors)) {}

    void build(MeshPieces& p) {
        lower_body(p);
        windows(p);
        doors(p);
        front_and_back(p);
        mirrors(p);
        signs(p);
    }

private:
    // The painted body below the windows, cut round the wheel arches.
    void lower_body(MeshPieces& p) {
        const float w = s_.half_width, c = s_.clearance, sill = s_.sill;
        const float rear_arch = s_.rear_axle, front_arch = s_.front_axle, a = s_.arch_half;
        rounded(p, "Body", m_.paint, {-w, c, -s_.half_length}, {w, sill, rear_arch - a + kCorner},
                kCorner);
        span(p, "Body", m_.paint, {-w, s_.arch_top, rear_arch - a}, {w, sill, rear_arch + a});
        span(p, "Body", m_.paint, {-w, c, rear_arch + a}, {w, sill, front_arch - a});
        span(p, "Body", m_.paint, {-w, s_.arch_top, front_arch - a}, {w, sill, front_arch + a});
        rounded(p, "Body", m_.paint, {-w, c, front_arch + a - kCorner}, {w, sill, s_.half_length},
                kCorner);
        // Seen through the arches: the dark underside between the wheels.
        span(p, "Trim", m_.trim, {-w + 0.5f, c - 0.1f, -s_.half_length + 0.2f},
             {w - 0.5f, s_.arch_top, s_.half_length - 0.2f});
        // The band under the windows, both sides and the back.
        const float band_lo = sill - 0.14f, band_hi = sill - 0.04f;
        span(p, "Stripe", m_.stripe, {-w - kSkin, band_lo, -s_.half_length + 0.2f},
             {-w + kSkin, band_hi, s_.half_length - 0.2f});
        // On the kerb side the doors break it: their frames stand as proud.
        float from = -s_.half_length + 0.2f;
        std::vector<float> doors = doors_;
        std::sort(doors.begin(), doors.end());
        for (float d : doors) {
            const float to = d - kDoorWidth / 2;
            if (to > from)
                span(p, "Stripe", m_.stripe, {w - kSkin, band_lo, from}, {w + kSkin, band_hi, to});
            from = std::max(from, d + kDoorWidth / 2);
        }
        if (s_.half_length - 0.2f > from)
            span(p, "Stripe", m_.stripe, {w - kSkin, band_lo, from},
                 {w + kSkin, band_hi, s_.half_length - 0.2f});
        span(p, "Stripe", m_.stripe, {-w + 0.2f, band_lo, -s_.half_length - kSkin},
             {w - 0.2f, band_hi, -s_.half_length + 0.1f});
        if (s_.two_decks)
            span(p, "Body", m_.paint, {-w, s_.lower_top, -s_.half_length},
                 {w, s_.upper_sill, s_.half_length});
    }

    // Glass all round in a recess, with dark pillars between the side windows.
    void windows(MeshPieces& p) {
        band(p, s_.sill, s_.lower_top);
        if (s_.two_decks) band(p, s_.upper_sill, s_.window_top);
        // The wind screen reaches lower than the side windows.
        span(p, "Screen", m_.screen,
             {-s_.half_width + 0.12f, s_.screen_bottom, s_.half_length - 0.05f},
             {s_.half_width - 0.12f, s_.sill + 0.05f, s_.half_length + 0.01f});
    }

    void band(MeshPieces& p, float from, float to) {
        const float w = s_.half_width;
        span(p, "Glass", m_.glass, {-w + 0.04f, from, -s_.half_length + 0.04f},
             {w - 0.04f, to, s_.half_length - 0.04f});
        const int bays = std::max(2, static_cast<int>(s_.length / kBayLength));
        const float bay = s_.length / static_cast<float>(bays);
        for (int i = 0; i <= bays; ++i) {
            const float z = std::clamp(-s_.half_length + bay * static_cast<float>(i),
                                       -s_.half_length + 0.06f, s_.half_length - 0.06f);
            for (float side : {-1.0f, 1.0f}) {
                // The kerb side's doors reach up through the window band.
                if (side > 0 && from < s_.lower_top + 0.01f && from == s_.sill &&
                    in_door(doors_, z))
                    continue;
                span(p, "Trim", m_.trim, {side * w - (side > 0 ? 0.1f : 0), from, z - 0.06f},
                     {side * w + (side > 0 ? 0 : 0.1f), to, z + 0.06f});
            }
        }
        // The corners and the pillars either side of the wind screen.
        for (float side : {-1.0f, 1.0f})
            span(p, "Trim", m_.trim, {side * w - 0.12f, from, s_.half_length - 0.06f},
                 {side * w + 0.12f, to, s_.half_length + 0.02f});
    }

    void doors(MeshPieces& p) {
        const float x = s_.half_width;
        const float top = std::min(s_.lower_top, s_.clearance + 2.35f);
        for (float z : doors_) {
            span(p, "Trim", m_.trim, {x, s_.clearance + 0.12f, z - kDoorWidth / 2},
                 {x + kSkin, top, z + kDoorWidth / 2});
            for (float leaf : {-1.0f, 1.0f}) {
                const float from = z + (leaf < 0 ? -kDoorWidth / 2 + 0.06f : 0.03f);
                span(p, "Glass", m_.glass, {x + kSkin, s_.clearance + 0.22f, from},
                     {x + 2 * kSkin, top - 0.08f, from + kDoorWidth / 2 - 0.09f});
            }
        }
    }

    void front_and_back(MeshPieces& p) {
        const float w = s_.half_width, c = s_.clearance, front = s_.half_length,
                    back = -s_.half_length;
        // The back is painted up to the roof, over the engine, with a window
        // in its upper part (on each deck of a double-decker).
        rear_wall(p, s_.sill, s_.lower_top, 0.45f);
        if (s_.two_decks) rear_wall(p, s_.upper_sill, s_.window_top, 0.75f);
        rounded(p, "Skirt", m_.skirt, {-w + 0.02f, c - 0.05f, front - 0.06f},
                {w - 0.02f, c + 0.26f, front + 0.12f}, 0.06f, 1);
        rounded(p, "Skirt", m_.skirt, {-w + 0.02f, c - 0.05f, back - 0.12f},
                {w - 0.02f, c + 0.26f, back + 0.06f}, 0.06f, 1);
        const float lamp_y = c + 0.5f;
        for (float side : {-1.0f, 1.0f}) {
            const float x = side * (w - 0.36f);
            span(p, "HeadLenses", m_.head_lens, {x - 0.2f, lamp_y - 0.1f, front - 0.02f},
                 {x + 0.2f, lamp_y + 0.1f, front + 0.03f});
            const float ix = side * (w - 0.1f);
            span(p, "Indicators", m_.indicator, {ix - 0.06f, lamp_y - 0.08f, front - 0.02f},
                 {ix + 0.06f, lamp_y + 0.08f, front + 0.03f});
            const float tx = side * (w - 0.17f);
            span(p, "TailLenses", m_.tail_lens, {tx - 0.11f, c + 0.5f, back - 0.03f},
                 {tx + 0.11f, c + 1.0f, back + 0.02f});
        }
        // The grille between the headlamps, the engine's at the back, and
        // the wipers at the foot of the wind screen.
        span(p, "Trim", m_.trim, {-w * 0.4f, lamp_y - 0.07f, front - 0.02f},
             {w * 0.4f, lamp_y + 0.07f, front + 0.02f});
        // The engine's grille stands proud of the band across the back.
        span(p, "Trim", m_.trim, {-w + 0.35f, c + 0.45f, back - 0.025f},
             {w - 0.35f, c + 0.95f, back + 0.02f});
        for (float side : {-1.0f, 1.0f})
            p.add("Trim", m_.trim, box({0.75f, 0.025f, 0.025f}),
                  placed({side * w * 0.38f, s_.screen_bottom + 0.14f, front + 0.03f},
                         {0, 0, side * 12}));
    }

    // The rear wall from `from` to `to`, its top `glazed` share a window.
    void rear_wall(MeshPieces& p, float from, float to, float glazed) {
        const float w = s_.half_width, back = -s_.half_length;
        const float glass_from = to - (to - from) * glazed;
        span(p, "Body", m_.paint, {-w + 0.02f, from, back - 0.015f},
             {w - 0.02f, glass_from, back + 0.1f});
        span(p, "Body", m_.paint, {-w + 0.02f, glass_from, back - 0.015f},
             {-w + 0.2f, to, back + 0.1f});
        span(p, "Body", m_.paint, {w - 0.2f, glass_from, back - 0.015f},
             {w - 0.02f, to, back + 0.1f});
        span(p, "Screen", m_.screen, {-w + 0.2f, glass_from + 0.05f, back - 0.012f},
             {w - 0.2f, to - 0.02f, back});
    }

    // Mirrors on arms ahead of the front corners, as city buses carry them.
    void mirrors(MeshPieces& p) {
        const float y = s_.lower_top - 0.15f;
        for (float side : {-1.0f, 1.0f}) {
            const float x = side * (s_.half_width + 0.22f);
            span(p, "Trim", m_.trim,
                 {std::min(x, side * s_.half_width) - 0.02f, y - 0.03f, s_.half_length - 0.1f},
                 {std::max(x, side * s_.half_width) + 0.02f, y + 0.03f, s_.half_length - 0.04f});
            span(p, "Trim", m_.trim, {x - 0.02f, y - 0.03f, s_.half_length - 0.1f},
                 {x + 0.02f, y + 0.03f, s_.half_length + 0.3f});
            span(p, "Trim", m_.trim, {x - 0.06f, y - 0.5f, s_.half_length + 0.22f},
                 {x + 0.06f, y - 0.02f, s_.half_length + 0.4f});
            span(p, "Mirror", m_.chrome, {x - 0.05f, y - 0.46f, s_.half_length + 0.19f},
                 {x + 0.05f, y - 0.06f, s_.half_length + 0.22f});
        }
    }

    // The lit destination sign: over the wind screen (a double-decker's
    // between its decks), by the front door, and the route at the back.
    void signs(MeshPieces& p) {
        const float front = s_.half_length;
        const float y =
            s_.two_decks ? (s_.lower_top + s_.upper_sill) / 2 : s_.window_top + kBusRoofBand / 2;
        const float w = s_.width * 0.36f;
        span(p, "Trim", m_.trim, {-w - 0.04f, y - 0.16f, front - 0.02f},
             {w + 0.04f, y + 0.16f, front + 0.03f});
        span(p, "Sign", m_.sign, {-w, y - 0.11f, front + 0.03f}, {w, y + 0.11f, front + 0.04f});
        const float side_z = doors_.front() - kDoorWidth / 2 - 0.7f;
        const float side_y = s_.lower_top - 0.22f;
        span(p, "Sign", m_.sign, {s_.half_width + 0.002f, side_y - 0.1f, side_z - 0.45f},
             {s_.half_width + 0.012f, side_y + 0.1f, side_z + 0.45f});
        // The route at the back, proud of the rear window.
        span(p, "Sign", m_.sign, {-0.3f, s_.window_top - 0.22f, -s_.half_length - 0.022f},
             {0.3f, s_.window_top - 0.06f, -s_.half_length - 0.012f});
    }

    const BusData& bus_;
    const BusShape& s_;
    const BusMaterials& m_;
    std::vector<float> doors_;
};

// The roof and the band above the windows, with the cooling unit on top.
SceneObject& build_roof(SceneObject& root, const BusShape& s, const BusMaterials& m) {
    const float band = s.height - s.window_top;
    MeshBuilder mesh("Roof");
    mesh.add(*make_rounded_box_mesh({s.width, band, s.length}, 0.16f, 3),
             placed({0, s.window_top + band / 2, 0}));
    mesh.add(*make_rounded_box_mesh({s.width * 0.56f, 0.24f, s.length * 0.24f}, 0.08f, 1),
             placed({0, s.height + 0.1f, -s.half_length * 0.3f}));
    auto& roof = root.create_child("Roof");
    auto& r = roof.add<MeshRenderer>();
    r.mesh = mesh.build();
    r.material = m.roof;
    return roof;
}

void build_wheels(SceneObject& wheels, const BusShape& s, const BusMaterials& m, BusModel& model) {
    // One tyre and one hub for the four wheels: drawn in one call each.
    const MeshRef tyre = make_cylinder_mesh(s.wheel_radius, s.wheel_radius, kTyreWidth, 16);
    MeshBuilder hub_mesh("Hub");
    hub_mesh.add(
        *make_cylinder_mesh(s.wheel_radius * 0.6f, s.wheel_radius * 0.6f, kTyreWidth + 0.02f, 14));
    // Five nuts round the middle show the wheel turning.
    for (int i = 0; i < 5; ++i) {
        const float a = glm::radians(72.0f * static_cast<float>(i));
        const float r = s.wheel_radius * 0.3f;
        hub_mesh.add(*box({0.06f, kTyreWidth + 0.06f, 0.06f}),
                     placed({r * std::cos(a), 0, r * std::sin(a)}));
    }
    const MeshRef hub = hub_mesh.build();
    auto wheel = [&](SceneObject& parent, const std::string& name, const Vec3& at) {
        auto& w = parent.create_child(name);
        w.transform().set_local_position(at);
        model.wheels.push_back(&w);
        for (const auto& [part, mesh, material] :
             {std::tuple{"Tyre", tyre, m.tyre}, std::tuple{"Hub", hub, m.hub}}) {
            auto& o = w.create_child(part);
            // The meshes stand on their y axis: lay them on the axle (x).
            o.transform().set_local_euler_angles({0, 0, 90});
            auto& r = o.add<MeshRenderer>();
            r.mesh = mesh;
            r.material = material;
            model.outside.push_back(&o);
        }
    };
    for (float side : {-1.0f, 1.0f}) {
        const std::string lr = side < 0 ? "L" : "R";
        const float x = side * s.track / 2;
        auto& pivot = wheels.create_child("SteerFront" + lr);
        pivot.transform().set_local_position({x, s.wheel_radius, s.front_axle});
        model.steer_pivots.push_back(&pivot);
        wheel(pivot, "WheelFront" + lr, {0, 0, 0});
        wheel(wheels, "WheelRear" + lr, {x, s.wheel_radius, s.rear_axle});
    }
}

// "Lights (l)": child 0 the headlamps, child 1 the tail lamps. One light
// for each pair: at night every light costs a pass over what it reaches.
void build_lights(SceneObject& lights, const BusShape& s, const BusMaterials& m, BusModel& model) {
    const float y = s.clearance + 0.5f;
    auto& head = lights.create_child("Headlamps");
    head.transform().set_local_position({0, y, s.half_length + 0.05f});
    head.transform().set_local_euler_angles({7, 0, 0});
    auto& beam = head.add<Light>();
    beam.type = LightType::Spot;
    beam.color = Color::from_bytes(255, 240, 210, 255);
    beam.intensity = 1.6f;
    beam.range = 45;
    beam.spot_angle = 60;
    auto& tail = lights.create_child("TailLamps");
    tail.transform().set_local_position({0, s.clearance + 0.75f, -s.half_length - 0.05f});
    auto& red = tail.add<Light>();
    red.type = LightType::Point;
    red.color = Color::from_bytes(255, 40, 30, 255);
    red.intensity = 0.6f;
    red.range = 5;
    MeshPieces head_glow, tail_glow;
    for (float side : {-1.0f, 1.0f}) {
        head_glow.add("Glow", m.head_glow, box({0.38f, 0.17f, 0.02f}),
                      placed({side * (s.half_width - 0.36f), 0, -0.015f}));
        tail_glow.add("Glow", m.tail_glow, box({0.19f, 0.46f, 0.02f}),
                      placed({side * (s.half_width - 0.17f), 0, 0.02f}));
    }
    for (SceneObject* o : head_glow.build(head))
        model.outside.push_back(o);
    for (SceneObject* o : tail_glow.build(tail))
        model.outside.push_back(o);
    head.set_active(false);
    tail.set_active(false);
}

}  // namespace

BusModel build_bus_model(SceneObject& parent, const BusData& bus) {
    const BusShape shape(bus);
    const BusMaterials materials = bus_materials(bus);
    BusModel model;
    auto& root = parent.create_child(bus.name);
    model.root = &root;

    model.interior = &root.create_child("Interior");
    build_interior(*model.interior, shape, materials);
    model.interior->set_active(false);

    auto& shell = root.create_child("Shell");
    MeshPieces outside;
    Outside(bus, shape, materials).build(outside);
    for (SceneObject* o : outside.build(shell)) {
        model.outside.push_back(o);
        if (o->name() == "Body") model.paint = o;
    }

    model.roof = &build_roof(root, shape, materials);
    model.outside.push_back(model.roof);
    build_wheels(root.create_child("Wheels"), shape, materials, model);
    build_lights(root.create_child("Lights (l)"), shape, materials, model);

    model.cabin = &root.create_child("Cabin");
    build_cabin(*model.cabin, shape, materials, model);
    model.cabin->set_active(false);
    return model;
}

}  // namespace vm::content
