#include "content/splash_street.h"

#include <cmath>
#include <string>

#include "content/bus_model.h"
#include "content/bus_table.h"
#include "content/city/block_builder.h"
#include "content/city/city_materials.h"
#include "content/city/lamp_lights.h"
#include "content/city/models.h"
#include "content/city/street_builder.h"
#include "content/lettering.h"
#include "content/mesh_pieces.h"
#include "content/town_ring.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/mesh_renderer.h"

namespace vm::content {

namespace {

constexpr float kRoadWidth = 8;
constexpr float kPavement = 4.5f;
constexpr float kStreetEnd = 200;  // metres each way, into the fog
// The houses' fronts on either side: their shops' awnings reach 1.4 m out,
// and the camera passes within 16 m of the bus by the right-hand kerb.
constexpr float kRightFronts = 22.5f;
constexpr float kLeftFronts = -18;
constexpr float kFrontage = 28;  // a block of terraces along the street
constexpr float kBlockDepth = 16;
constexpr float kClear = 2.5f;  // metres the camera keeps from what stands

class Street {
public:
    Street(const SplashCircle& camera) : camera_(camera) {}

    // Whether something standing at `at`, reaching `reach` metres round
    // it, stays clear of the camera's circle.
    bool clear(const Vec3& at, float reach) const {
        const float d = glm::length(Vec2{at.x - camera_.centre.x, at.z - camera_.centre.z});
        return std::abs(d - camera_.radius) > reach + kClear;
    }

    void road() {
        RoadData road;
        road.points = {{0, 0, -kStreetEnd}, {0, 0, kStreetEnd}};
        road.width = kRoadWidth;
        road.lanes = 2;
        road.pavement = kPavement;
        build_lone_street(road, out);
        // Behind the pavements: a green with hedges before the right-hand
        // terraces, a paved forecourt before the left-hand ones.
        const CityMaterials& m = CityMaterials::get();
        const float kerb = kRoadWidth / 2 + kPavement;
        const float green = kRightFronts - 3;
        out.meshes.flat(m.grass, {{(kerb + green) / 2, 0.012f, 0}, 0},
                        {green - kerb, 2 * kStreetEnd});
        out.meshes.flat(m.plaza, {{(green + kRightFronts) / 2, 0.014f, 0}, 0},
                        {kRightFronts - green, 2 * kStreetEnd});
        out.meshes.flat(m.plaza, {{(kLeftFronts - kerb) / 2, 0.014f, 0}, 0},
                        {kLeftFronts + kerb, 2 * kStreetEnd});
        for (float x : {kerb + 0.45f, green - 0.45f})
            out.meshes.box(m.hedge, {{x, 0, 0}, 0}, {0.7f, 0.9f, 2 * kStreetEnd});
    }

    void terraces() {
        std::uint32_t seed = 17;
        for (float z = -kStreetEnd + 60; z < kStreetEnd - 60; z += kFrontage) {
            for (float side : {-1.0f, 1.0f}) {
                BlockData b;
                b.style = BlockStyle::Terrace;
                const float front = side > 0 ? kRightFronts : kLeftFronts;
                b.position = {front + side * (kBlockDepth / 2 - 0.5f), 0, z + kFrontage / 2};
                b.yaw = -90 * side;
                b.size = {kFrontage, 1, kBlockDepth};
                b.floors_min = 2;
                b.floors_max = 4;
                b.seed = seed++;
                build_block(b, out);
            }
        }
        // Towers beyond, either side of the street's far ends.
        for (float from : {12.0f, 192.0f})
            add_town_ring({.radius = 150, .blocks = 9, .from = from, .span = 156, .seed = 3}, out);
    }

    // Lamps by both kerbs, trees on the green and the forecourt.
    void furniture() {
        const float kerb = kRoadWidth / 2 + 0.45f;
        for (float z = -kStreetEnd + 20; z < kStreetEnd - 20; z += 24)
            for (float side : {-1.0f, 1.0f}) {
                PropData lamp;
                lamp.kind = PropKind::StreetLight;
                lamp.pose = {{side * kerb, 0, z + (side > 0 ? 0 : 12)}, -90 * side};
                if (clear(lamp.pose.position, 2)) add_prop(lamp, out);
            }
        std::uint32_t seed = 5;
        for (float z = -kStreetEnd + 10; z < kStreetEnd - 10; z += 10) {
            for (float x : {12.0f, 16.5f, -12.5f}) {
                const Vec3 at{x, 0, z + (x > 14 ? 5.0f : 0.0f)};
                const float height = 6.5f + std::fmod(std::abs(z) * 0.37f, 2.5f);
                if (clear(at, height * 0.34f)) add_tree(out, at, height, seed);
                ++seed;
            }
        }
    }

    // Cars parked along the left-hand kerb and behind the stop.
    void parked_cars(SceneObject& street) {
        std::uint32_t seed = 40;
        auto park = [&](float x, float z, float yaw) {
            const Vec3 at{x, 0, z};
            if (!clear(at, 2.4f)) return;
            auto& car = street.create_child("Car");
            car.transform().set_position(at);
            car.transform().set_euler_angles({0, yaw, 0});
            attach(car, obstacle_model(ObstacleKind::ParkedCar, {1.8f, 1.5f, 4.3f}, seed++), true);
        };
        for (float z = -60; z <= 60; z += 6.5f)
            if (std::abs(z) > 6) park(-kRoadWidth / 4 - 0.7f, z, 180);
        for (float z : {-14.0f, -20.5f, 16.0f, 22.5f})
            park(kRoadWidth / 4 + 0.7f, z, 0);
    }

    // The stop's box painted on the road along the kerb, its name ahead.
    void stop_markings(const Vec3& stop) {
        const CityMaterials& m = CityMaterials::get();
        const float lift = kPaintLift;
        const float x0 = 0.6f, x1 = kRoadWidth / 2 - 0.3f, half = 9;
        for (float x : {x0, x1})
            out.meshes.flat(m.paint_yellow, {{x, lift, stop.z}, 0}, {0.16f, 2 * half});
        for (float z : {-half, half})
            out.meshes.flat(m.paint_yellow, {{(x0 + x1) / 2, lift, stop.z + z}, 0},
                            {x1 - x0, 0.16f});
        // Tall, narrow letters, as roads have them, read from a driver's seat.
        const Color paint = StaticMeshes::tinted(m.paint_yellow, kWhite);
        const float mid = (x0 + x1) / 2;
        add_lettering(out.meshes.at(m.paint_yellow), "BUS",
                      placed({mid, lift + 0.002f, stop.z + half + 1.8f}, {90, 0, 0}, {0.6f, 1, 1}),
                      1.5f, paint);
        add_lettering(out.meshes.at(m.paint_yellow), "STOP",
                      placed({mid, lift + 0.002f, stop.z + half + 4.2f}, {90, 0, 0}, {0.5f, 1, 1}),
                      1.5f, paint);
    }

    LevelGeometry out;

private:
    SplashCircle camera_;
};

}  // namespace

void build_splash_street(Scene& scene, const Vec3& stop, std::size_t bus_index,
                         const SplashCircle& camera) {
    Street street(camera);
    street.road();
    street.terraces();
    street.furniture();
    street.stop_markings(stop);
    auto& root = scene.create("Street");
    // Merged once for drawing, and nothing joins it later: the merged copy
    // alone keeps the triangles.
    root.add<StaticGroup>().release_meshes = true;
    street.parked_cars(root);
    street.out.meshes.emit(root);
    build_lamp_lights(root, street.out.lamps, "Lamps");

    // The shelter on the pavement behind the bus, people waiting at it.
    LevelGeometry shelter;
    BusStopData data;
    data.pose = {{kRoadWidth / 2 + 2.6f, 0, stop.z + 1.5f}, -90};
    add_bus_stop(data, shelter);
    auto& at_shelter = scene.create("Shelter");
    shelter.meshes.emit(at_shelter);
    build_lamp_lights(at_shelter, shelter.lamps, "Lamps");
    const Vec3 waiting[] = {{kRoadWidth / 2 + 1.6f, 0, stop.z - 1.2f},
                            {kRoadWidth / 2 + 2.1f, 0, stop.z + 2.6f},
                            {kRoadWidth / 2 + 1.2f, 0, stop.z + 3.4f}};
    for (std::size_t i = 0; i < std::size(waiting); ++i) {
        auto& person_at = at_shelter.create_child("Waiting");
        person_at.transform().set_position(waiting[i]);
        person_at.transform().set_euler_angles({0, -90.0f + 25.0f * static_cast<float>(i), 0});
        attach(person_at, person(static_cast<std::uint32_t>(i * 13 + 2)), true);
    }

    const BusData& bus = BusTable::shipped().buses[bus_index];
    auto& at_stop = scene.create("BusAtStop");
    at_stop.transform().set_position(stop);
    build_bus_model(at_stop, bus);
    at_stop.add<BlobShadow>().size = bus_shadow(bus);
}

}  // namespace vm::content
