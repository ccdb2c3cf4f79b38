// A bus's model: the outside from its parts (bus_body.cpp, bus_sides.cpp,
// bus_ends.cpp), and here the roof, the wheels and the lamps; the inside
// (seats, cabin) in bus_model_inside.cpp.
#include "content/bus_model.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/bus_materials.h"
#include "content/bus_model_parts.h"
#include "content/bus_shape.h"
#include "content/loft_mesh.h"
#include "content/mesh_pieces.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"

namespace vm::content {

namespace {

constexpr float kTyreWidth = 0.32f;
constexpr float kRoofEdge = 0.16f;  // the roof's rounding along its sides
constexpr int kRoofEndSteps = 3;

// How far the roof's ends curve down: a coach's and a midi bus's are domed.
float roof_end_radius(const BusShape& s) {
    switch (s.style) {
        case BusStyle::Midi:
            return 0.2f;
        case BusStyle::Coach:
            return 0.26f;
        case BusStyle::City:
            break;
    }
    return 0.1f;
}

// The roof band above the windows, rounded along its sides and over its
// ends; in plan it follows the body, its front set back over a raked
// wind screen.
MeshRef roof_band(const BusShape& s) {
    const float back = -s.half_length, front = s.roof_front, set_back = s.half_length - front;
    const float drop = roof_end_radius(s);
    std::vector<float> zs;
    for (float z : s.plan_stations(back, 0))
        if (z < 0) zs.push_back(z);
    for (float z : s.plan_stations(0, s.half_length))
        if (z - set_back > 0) zs.push_back(z - set_back);
    for (int i = 1; i <= kRoofEndSteps; ++i) {
        const float a = 1.5707963f * static_cast<float>(i) / kRoofEndSteps;
        zs.push_back(back + drop - drop * std::cos(a));
        zs.push_back(front - drop + drop * std::cos(a));
    }
    std::sort(zs.begin(), zs.end());
    zs.erase(
        std::unique(zs.begin(), zs.end(), [](float a, float b) { return std::abs(a - b) < 1e-3f; }),
        zs.end());
    std::vector<LoftStation> st;
    for (float z : zs) {
        const float into = std::max({back + drop - z, z - (front - drop), 0.0f});
        const float top = s.height - drop + std::sqrt(std::max(drop * drop - into * into, 0.0f));
        st.push_back({z, s.half_width_at(z > 0 ? z + set_back : z), s.window_top, top});
    }
    const float band = s.height - s.window_top;
    return make_loft_mesh(loft_rounded_top_outline(kRoofEdge / s.half_width, kRoofEdge / band, 2),
                          st);
}

// The roof with the cooling unit on top (a double-decker's has none: it
// must pass under low bridges).
SceneObject& build_roof(SceneObject& root, const BusShape& s, const BusMaterials& m) {
    MeshBuilder mesh("Roof");
    mesh.add(*roof_band(s));
    if (!s.two_decks) {
        const bool coach = s.style == BusStyle::Coach;
        const float long_ = s.length * (coach ? 0.3f : 0.22f), high = coach ? 0.16f : 0.24f;
        const float middle = -s.half_length * (coach ? 0.45f : 0.3f);
        const auto pod = rounded_run(middle - long_ / 2, middle + long_ / 2, s.width * 0.28f,
                                     s.height - 0.02f, s.height + high, 0.14f, 0.14f, 2);
        mesh.add(*make_loft_mesh(loft_rounded_top_outline(0.3f, 0.6f, 2), pod));
    }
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
        hub_mesh.add(*make_box_mesh({0.06f, kTyreWidth + 0.06f, 0.06f}),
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
// Their glows lie just over the lamps' glass.
void build_lights(SceneObject& lights, const BusShape& s, const BusMaterials& m, BusModel& model) {
    const LampPlace head_at = head_lamp(s, 1), tail_at = tail_lamp(s, 1);
    auto& head = lights.create_child("Headlamps");
    head.transform().set_local_position({0, head_at.centre.y, s.half_length + 0.05f});
    head.transform().set_local_euler_angles({7, 0, 0});
    auto& beam = head.add<Light>();
    beam.type = LightType::Spot;
    beam.color = Color::from_bytes(255, 240, 210, 255);
    beam.intensity = 1.6f;
    beam.range = 45;
    beam.spot_angle = 60;
    auto& tail = lights.create_child("TailLamps");
    tail.transform().set_local_position({0, tail_at.centre.y, -s.half_length - 0.05f});
    auto& red = tail.add<Light>();
    red.type = LightType::Point;
    red.color = Color::from_bytes(255, 40, 30, 255);
    red.intensity = 0.6f;
    red.range = 5;
    MeshPieces head_glow, tail_glow;
    for (float side : {-1.0f, 1.0f}) {
        head_glow.add("Glow", m.head_glow,
                      make_box_mesh({head_at.size.x + 0.02f, head_at.size.y + 0.01f, 0.02f}),
                      placed({side * head_at.centre.x, 0, -0.015f}));
        tail_glow.add("Glow", m.tail_glow,
                      make_box_mesh({tail_at.size.x - 0.01f, tail_at.size.y - 0.02f, 0.02f}),
                      placed({side * tail_at.centre.x, 0, 0.02f}));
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
    const std::vector<DoorPlace> doors = door_places(shape, bus.body.doors);
    build_body(outside, shape, materials);
    build_sides(outside, shape, materials, doors);
    build_ends(outside, shape, materials, doors);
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

Vec2 bus_shadow(const BusData& bus) {
    return {bus.body.width + 0.4f, bus.body.length + 0.6f};
}

}  // namespace vm::content
