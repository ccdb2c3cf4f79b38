// The inside of a bus's model: the saloon and the driver's cabin.
#include <algorithm>
#include <string>

#include "content/bus_model_parts.h"
#include "content/bus_pieces.h"
#include "content/mesh_pieces.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"

namespace vm::content {

namespace {

constexpr float kSeatPitch = 0.82f;  // metres from one row of seats to the next
// Above the chase camera (0) and the fixed ones (1), below the cut-scene camera.
constexpr int kCabinCameraDepth = 3;

SceneObject& renderer(SceneObject& parent, const std::string& name, const MeshRef& mesh,
                      const MaterialRef& material) {
    auto& o = parent.create_child(name);
    auto& r = o.add<MeshRenderer>();
    r.mesh = mesh;
    r.material = material;
    return o;
}

void seat(MeshPieces& p, const BusMaterials& m, float x, float floor, float z) {
    span(p, "Seats", m.seat, {x - 0.4f, floor + 0.42f, z - 0.22f},
         {x + 0.4f, floor + 0.5f, z + 0.22f});
    span(p, "Seats", m.seat, {x - 0.4f, floor + 0.5f, z - 0.26f},
         {x + 0.4f, floor + 1.05f, z - 0.18f});
}

}  // namespace

void build_interior(SceneObject& interior, const BusShape& s, const BusMaterials& m) {
    MeshPieces p;
    const float floor = s.floor;
    span(p, "Floor", m.floor, {-s.half_width + 0.06f, floor - 0.04f, -s.half_length + 0.1f},
         {s.half_width - 0.06f, floor, s.half_length - 0.1f});
    const int rows = std::max(1, static_cast<int>((s.length - 3.2f) / kSeatPitch));
    for (int r = 0; r < rows; ++r) {
        const float z = s.driver_z - 1.4f - kSeatPitch * static_cast<float>(r);
        for (float side : {-1.0f, 1.0f})
            seat(p, m, side * (s.half_width - 0.5f), floor, z);
        if (r % 3 == 1)
            for (float side : {-1.0f, 1.0f})
                p.add("Poles", m.pole, make_cylinder_mesh(0.025f, 0.025f, s.lower_top - floor, 8),
                      placed({side * (s.half_width - 1.0f), (floor + s.lower_top) / 2, z + 0.4f}));
    }
    if (s.two_decks) {
        const float upper = kBusUpperDeckFloor;
        span(p, "Floor", m.floor, {-s.half_width + 0.06f, upper - 0.04f, -s.half_length + 0.1f},
             {s.half_width - 0.06f, upper, s.half_length - 0.1f});
        for (int r = 0; r < rows + 1; ++r)
            for (float side : {-1.0f, 1.0f})
                seat(p, m, side * (s.half_width - 0.5f), upper,
                     s.half_length - 0.9f - kSeatPitch * static_cast<float>(r));
    }
    // The driver at the wheel.
    span(p, "Driver", m.skin, {s.driver_x - 0.22f, s.driver_eye - 0.8f, s.driver_z - 0.2f},
         {s.driver_x + 0.22f, s.driver_eye - 0.15f, s.driver_z + 0.15f});
    p.add("Driver", m.skin, make_rounded_box_mesh({0.22f, 0.26f, 0.24f}, 0.1f, 2),
          placed({s.driver_x, s.driver_eye - 0.02f, s.driver_z}));
    p.build(interior);
}

void build_cabin(SceneObject& cabin, const BusShape& s, const BusMaterials& m, BusModel& model) {
    const float x = s.driver_x, z = s.driver_z, eye = s.driver_eye;
    // The driver looks over the dashboard and the wheel at the road.
    const float dash_top = eye - 0.62f;
    MeshPieces p;
    // The dashboard under the wind screen, the pillars either side of it
    // (leaning back with a raked one), and the header with the sign box
    // above it: what frames the view.
    const float screen = s.screen_z(dash_top), header = s.screen_z(s.lower_top);
    span(p, "Dashboard", m.dash, {-s.half_width + 0.08f, dash_top - 0.5f, s.half_length - 0.75f},
         {s.half_width - 0.08f, dash_top, std::min(s.half_length - 0.08f, screen - 0.05f)});
    span(p, "Dashboard", m.dash, {x - 0.45f, dash_top - 0.1f, z + 0.55f},
         {x + 0.45f, dash_top + 0.12f, z + 0.85f});
    for (float side : {-1.0f, 1.0f})
        bar(p, "Frame", m.trim, {side * s.half_width, dash_top, screen - 0.1f},
            {side * s.half_width, s.lower_top, header - 0.1f}, {0.1f, 0.09f});
    span(p, "Frame", m.trim, {-s.half_width, s.lower_top - 0.12f, header - 0.9f},
         {s.half_width, s.lower_top + 0.05f, header - 0.05f});
    p.build(cabin);

    // The steering column leans towards the driver; the wheel on it turns
    // about the column.
    auto& column = cabin.create_child("SteeringColumn");
    column.transform().set_local_position({x, dash_top + 0.08f, z + 0.5f});
    column.transform().set_local_euler_angles({55, 0, 0});
    auto& wheel = column.create_child("SteeringWheel");
    model.steering_column = &wheel;
    MeshBuilder rim("SteeringRim");
    constexpr int kRimPieces = 20;
    constexpr float kRimRadius = 0.24f;
    for (int i = 0; i < kRimPieces; ++i) {
        const float a = 360.0f * static_cast<float>(i) / kRimPieces;
        rim.add(*make_box_mesh({0.08f, 0.035f, 0.035f}),
                placed(angle_axis(a, {0, 0, 1}) * Vec3{0, kRimRadius, 0}, {0, 0, a}));
    }
    for (float a : {90.0f, 210.0f, 330.0f})
        rim.add(*make_box_mesh({0.03f, kRimRadius, 0.02f}),
                placed(angle_axis(a, {0, 0, 1}) * Vec3{0, kRimRadius / 2, 0}, {0, 0, a}));
    renderer(wheel, "Rim", rim.build(), m.trim);

    // The speedometer behind the wheel: a dial facing the driver, its needle
    // turning from the lower left.
    auto& gauge = cabin.create_child("Speedometer");
    // On the binnacle in front of the driver, right of the wheel.
    gauge.transform().set_local_position({x + 0.32f, dash_top + 0.25f, z + 0.7f});
    // Its face (towards -z) turned up at the driver's eye.
    gauge.transform().set_local_euler_angles({28, 0, 0});
    auto& dial = renderer(gauge, "Dial", make_cylinder_mesh(0.13f, 0.13f, 0.01f, 20), m.dial);
    dial.transform().set_local_euler_angles({90, 0, 0});
    // A tick every 10 km/h, from the needle's rest round to 100.
    MeshBuilder ticks("SpeedoTicks");
    for (int i = 0; i <= 10; ++i) {
        const float a = 135 - 22.5f * static_cast<float>(i);
        ticks.add(*make_box_mesh({0.008f, i % 5 == 0 ? 0.03f : 0.018f, 0.004f}),
                  placed(angle_axis(a, {0, 0, 1}) * Vec3{0, 0.105f, -0.008f}, {0, 0, a}));
    }
    renderer(gauge, "Ticks", ticks.build(), m.trim);
    auto& zero = gauge.create_child("NeedleZero");
    zero.transform().set_local_position({0, 0, -0.01f});
    zero.transform().set_local_euler_angles({0, 0, 135});
    auto& needle = zero.create_child("Needle");
    model.speed_needle = &needle;
    renderer(needle, "Pointer", make_box_mesh({0.012f, 0.11f, 0.006f}), m.needle)
        .transform()
        .set_local_position({0, 0.05f, 0});
    // Lit while the bus stands: the doors may open.
    model.door_lamp =
        &renderer(cabin, "DoorLamp", make_box_mesh({0.04f, 0.04f, 0.01f}), m.door_lamp);
    model.door_lamp->transform().set_local_position({x + 0.56f, dash_top + 0.12f, z + 0.84f});

    auto& camera_at = cabin.create_child("CabinCamera");
    camera_at.transform().set_local_position({x, eye, z});
    camera_at.transform().set_local_euler_angles({14, 0, 0});
    auto& camera = camera_at.add<Camera>();
    camera.depth = kCabinCameraDepth;
    camera.near_plane = 0.05f;
    camera.field_of_view = 72;
    model.cabin_camera = &camera_at;
}

}  // namespace vm::content
