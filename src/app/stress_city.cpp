/*
 * Fills an empty scene with a fixed night city, using no random numbers, so each build gives the
 * same layout. The sky, moon and rain come first, then the shared materials and meshes, the street
 * grid, and the blocks between the streets. The still geometry is made through put() below one
 * "City" object, while the bus stands apart with its own lamps and the camera.
 */
#include "app/stress_city.h"

#include <string>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/rain_effect.h"

namespace vm::app {

namespace {

constexpr float kHalf = 240;  // metres from the centre to the edge
constexpr float kBlock = 48;  // metres between street centres
constexpr float kRoad = 10;

// Adds one still mesh below the parent. The position is local to the parent, the object takes its
// name from the mesh, and the renderer is marked static, so nothing that has to move should be
// made here.
SceneObject& put(SceneObject& parent, const MeshRef& mesh, const MaterialRef& m, Vec3 at,
                 Color tint = {}) {
    auto& o = parent.create_child(mesh->name);
    o.transform().set_local_position(at);
    auto& r = o.add<MeshRenderer>();
    r.mesh = mesh;
    r.material = m;
    r.tint = tint;
    r.is_static = true;
    return o;
}

}  // namespace

void build_stress_city(Scene& s) {
    s.render_settings().sky = make_material(Material{.name = "Night",
                                                     .color = {0.03f, 0.04f, 0.12f, 1},
                                                     .horizon_color = {0.14f, 0.16f, 0.3f, 1},
                                                     .unlit = true,
                                                     .stars = 0.8f});
    s.render_settings().ambient = {0.7f, 0.72f, 0.76f, 1};
    auto& moon = s.create("Moon");
    moon.transform().set_euler_angles({60, -40, 0});
    auto& moonlight = moon.add<Light>();
    moonlight.color = {0.43f, 0.5f, 0.78f, 1};
    moonlight.intensity = 0.35f;
    s.create("Rain").add<RainEffect>();

    auto& city = s.create("City");
    // The group sits on the parent of everything put() makes below; the bus is created outside it.
    city.add<StaticGroup>();
    const MaterialRef grass = make_material(Material{
        .name = "Grass", .color = {0.3f, 0.45f, 0.25f, 1}, .texture = {.pattern = Pattern::Grass}});
    const MaterialRef asphalt = make_material(Material{.name = "Road",
                                                       .color = {0.3f, 0.3f, 0.32f, 1},
                                                       .texture = {.pattern = Pattern::RoadMarkings,
                                                                   .accent = {0.9f, 0.9f, 0.85f, 1},
                                                                   .tile = {kRoad, 9}},
                                                       .wettable = 1});
    const MaterialRef kerb = make_material(Material{
        .name = "Kerb", .color = {0.6f, 0.6f, 0.6f, 1}, .texture = {.pattern = Pattern::Kerb}});
    const MaterialRef facade = make_material(Material{.name = "Facade",
                                                      .color = {0.75f, 0.65f, 0.55f, 1},
                                                      .texture = {.pattern = Pattern::WindowFacade,
                                                                  .accent = {0.2f, 0.25f, 0.3f, 1},
                                                                  .tile = {3, 3.2f},
                                                                  .amount = 0.4f},
                                                      .emissive = {1, 0.8f, 0.5f, 1},
                                                      .emissive_when_dark = true});
    const MaterialRef bark = make_material("Bark", {0.3f, 0.2f, 0.12f, 1});
    const MaterialRef leaves = make_material("Leaves", {0.2f, 0.4f, 0.18f, 1});
    const MaterialRef pole = make_material("Pole", {0.25f, 0.25f, 0.28f, 1});

    put(city, make_plane_mesh({2 * kHalf, 2 * kHalf}, {4, 4}), grass, {0, 0, 0});
    // One trunk, crown and post mesh serves every tree and lamp, so these are made once, outside
    // the loops.
    const MeshRef trunk = make_cylinder_mesh(0.2f, 0.15f, 3, 8);
    const MeshRef crown = make_cylinder_mesh(1.8f, 0, 4, 12);
    const MeshRef post = make_cylinder_mesh(0.1f, 0.1f, 6, 8);
    int index = 0;
    // Street centres run from -240 + 24 = -216 to 216 in steps of 48: ten lines, each used once
    // along z and once along x, so twenty roads.
    for (float line = -kHalf + kBlock / 2; line < kHalf; line += kBlock) {
        for (bool along_x : {false, true}) {
            std::vector<Vec3> path;
            for (float t = -kHalf; t <= kHalf; t += kBlock)
                path.push_back(along_x ? Vec3{t, 0.02f, line} : Vec3{line, 0.02f, t});
            put(city, make_ribbon_mesh(path, {.width = kRoad, .max_step = 4}), asphalt, {});
            // The kerb's centre lies 10 / 2 + 0.15 = 5.15 m from the middle of the road; at 0.3 m
            // wide, its inner edge meets the road's edge at 5 m.
            for (float side : {-1.0f, 1.0f})
                put(city,
                    make_ribbon_mesh(path, {.width = 0.3f,
                                            .offset = side * (kRoad / 2 + 0.15f),
                                            .height = 0.15f,
                                            .max_step = 8}),
                    kerb, {});
        }
    }
    // Block centres run from -192 to 192, halfway between streets: nine each way, 81 blocks. The
    // -1 keeps the city's edge at 240 out of the loop.
    for (float x = -kHalf + kBlock; x < kHalf - 1; x += kBlock) {
        for (float z = -kHalf + kBlock; z < kHalf - 1; z += kBlock) {
            // Four houses a block, in several tints, a tree and a lamp at a corner.
            for (int k = 0; k < 4; ++k) {
                // The index runs on across blocks. Its first four values give 9.6, 19.2, 16 and
                // 12.8 m, and with four houses to a block that set repeats in each one; the tint's
                // cycle of five is what varies between blocks.
                const float h = 9.6f + static_cast<float>((index * 7) % 4) * 3.2f;
                // Bit 0 of k picks the side in x and bit 1 the side in z: k = 2 stands at (-9,
                // +9). Houses 14 m wide at 9 m from the centre leave a 4 m gap between them. The
                // box is centred on its position, so h / 2 puts its foot on the ground.
                const Vec3 at{x + ((k & 1) ? 9.0f : -9.0f), h / 2, z + ((k & 2) ? 9.0f : -9.0f)};
                const Color tint{0.8f + 0.2f * static_cast<float>(k % 2), 0.85f,
                                 0.8f + 0.05f * static_cast<float>(index % 5), 1};
                put(city, make_box_mesh({14, h, 14}), facade, at, tint);
                ++index;
            }
            for (int t = 0; t < 6; ++t) {
                // Six trees in a row, from x - 17 to x + 17.
                const Vec3 at{x - 17 + static_cast<float>(t) * 6.8f, 0, z - 21};
                put(city, trunk, bark, at + Vec3{0, 1.5f, 0});
                // The crown is 4 m high around 4.5, so it starts at 2.5 and hides the top of the 3
                // m trunk.
                put(city, crown, leaves, at + Vec3{0, 4.5f, 0});
            }
            put(city, post, pole, {x - 21, 3, z - 21});
            auto& lamp = city.create_child("Lamp");
            // At the top of the 6 m post. A range of 16 m against 48 m between lamps keeps their
            // pools of light apart.
            lamp.transform().set_local_position({x - 21, 6, z - 21});
            auto& light = lamp.add<Light>();
            light.type = LightType::Point;
            light.color = {1, 0.85f, 0.6f, 1};
            light.range = 16;
            light.intensity = 1.2f;
        }
    }

    // A bus-sized box driving down a street, its headlamps on.
    auto& bus = s.create("Bus");
    // x is -240 + 24 - 2.5 = -218.5: on the first street along z, 2.5 m to one side of its centre
    // line.
    bus.transform().set_position({-kHalf + kBlock / 2 - 2.5f, 0, -150});
    // Built by hand instead of with put(), so the body is not marked static.
    auto& body = bus.create_child("Body").add<MeshRenderer>();
    body.mesh = make_rounded_box_mesh({2.55f, 3, 12}, 0.3f, 3);
    body.material = make_material("Paint", {0.9f, 0.7f, 0.1f, 1});
    body.object().transform().set_local_position({0, 1.9f, 0});
    for (float side : {-0.9f, 0.9f}) {
        auto& lamp = bus.create_child("Headlamp");
        // Just ahead of the body's front face, which is at 12 / 2 = 6 m.
        lamp.transform().set_local_position({side, 1, 6.1f});
        auto& light = lamp.add<Light>();
        light.type = LightType::Spot;
        light.range = 40;
        light.intensity = 1.5f;
    }
    auto& cam = bus.create_child("Camera");
    // As a child of the bus, the camera keeps its place 14 m behind and 6 m above if the bus is
    // moved.
    cam.transform().set_local_position({0, 6, -14});
    cam.transform().set_local_euler_angles({12, 0, 0});
    cam.add<Camera>();
}

}  // namespace vm::app
