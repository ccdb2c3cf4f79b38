// The menu scenes' 3D look as the scenery behaviours give it: the splash's
// camera circling the bus at its stop, the menu's evening mood, and the
// buses on a turntable that turns them about the vertical without rolling.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/main_menu_scene.h"
#include "content/splash_scene.h"
#include "engine/core/world.h"
#include "engine/platform/headless_platform.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "menu/gui_manager.h"
#include "scenery/change_skybox.h"
#include "scenery/rg_rotate_around.h"
#include "support/memory_pref_store.h"
#include "support/scene_test.h"

namespace vm::content {
namespace {

// Only the services are set up here; each test loads the scene it needs, the splash or the menu,
// after that.
struct MenuLookTest : test::SceneTest {
    test::MemoryPrefStore store;
    HeadlessPlatform platform;
    void SetUp() override { world.set_services({&store, &platform}); }
    SceneObject& find(const char* path) {
        SceneObject* o = world.scene().find_path(path);
        if (!o) ADD_FAILURE() << "no " << path;
        return *o;
    }
};

// The point of triangle abc nearest to p (Ericson, Real-Time Collision
// Detection, 5.1.5).
Vec3 nearest_on_triangle(const Vec3& p, const Vec3& a, const Vec3& b, const Vec3& c) {
    const Vec3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const Vec3 bp = p - b;
    const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const Vec3 cp = p - c;
    const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float denom = 1 / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

void each_renderer(SceneObject& o, const std::function<void(SceneObject&)>& fn) {
    if (o.try_get<MeshRenderer>()) fn(o);
    for (auto& c : o.children())
        each_renderer(*c, fn);
}

// Heading about the vertical in degrees: 0 when facing +z, 90 when facing +x. The result lies
// between -180 and 180, so it jumps as the object turns through -z and differences have to be
// wrapped.
float heading(const SceneObject& o) {
    const Vec3 f = o.transform().forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

TEST_F(MenuLookTest, TheSplashCameraCirclesTheWaitingBusFacingIt) {
    load(build_splash);
    SceneObject& cam = find("/SplashCam");
    const Vec3 focus = find("/SplashFocus").transform().position();
    const Vec3 from = cam.transform().position();
    run(60);
    const Vec3 to = cam.transform().position();
    // Drops the height, so that radius and angle are measured in the horizontal plane around the
    // focus.
    auto flat = [&](Vec3 v) { return Vec3{v.x - focus.x, 0, v.z - focus.z}; };
    EXPECT_NEAR(glm::length(flat(to)), glm::length(flat(from)), 0.01f) << "round the bus";
    // The arc cosine gives the size of the angle without its sign, so the test accepts a turn
    // either way round.
    const float turned =
        glm::degrees(std::acos(glm::dot(glm::normalize(flat(from)), glm::normalize(flat(to)))));
    EXPECT_NEAR(turned, 20, 0.5f) << "20 degrees in a second";
    // A dot product above 0.999 means the camera looks within about 2.6 degrees of the focus,
    // height included.
    EXPECT_GT(glm::dot(cam.transform().forward(), glm::normalize(focus - to)), 0.999f);
}

TEST_F(MenuLookTest, TheMenuWakesInTheEveningMood) {
    load(build_main_menu);
    const auto* mood = world.find_behaviour<scenery::ChangeSkybox>();
    ASSERT_NE(mood, nullptr);
    EXPECT_EQ(world.scene().render_settings().sky, mood->skybox1);
    EXPECT_EQ(world.scene().render_settings().ambient, scenery::ChangeSkybox::kEveningAmbient);
    EXPECT_EQ(mood->directionLight->get<Light>().color, scenery::ChangeSkybox::kEveningLight);
}

TEST_F(MenuLookTest, TheTurntableTurnsTheBusAboutTheVerticalWithoutRolling) {
    load(build_main_menu);
    GuiManager& gui = *world.find_behaviour<GuiManager>();
    SceneObject& bus = *gui.Train[GuiManager::kMainPanelBus];
    const float before = heading(bus);
    const Vec3 where = bus.transform().position();
    // Checked before the turn too, so a bus that is authored tilted isn't mistaken for one that
    // rolls.
    EXPECT_GT(glm::dot(bus.transform().rotation() * kWorldUp, kWorldUp), 0.9999f);
    run(120);
    EXPECT_GT(glm::dot(bus.transform().rotation() * kWorldUp, kWorldUp), 0.9999f) << "upright";
    // At 60 frames a second, 120 frames are 2 seconds, and 2 * 8 = 16 degrees. The remainder
    // removes the jump at 180: from 170 to -174 the raw difference is -344, which becomes 16.
    EXPECT_NEAR(std::abs(std::remainder(heading(bus) - before, 360.0f)), 16, 0.5f)
        << "8 degrees a second";
    EXPECT_LT(glm::length(bus.transform().position() - where), 1e-3f) << "on the spot";
}

// What of `scene` under `root` comes nearer than `clear` metres to one of
// `cameras` (the first such part, said in words), leaving out what lies on
// the ground. Only what lies near the cameras' bounds is measured exactly.
std::string within(SceneObject& root, const std::vector<Vec3>& cameras, float clear,
                   std::size_t& measured) {
    Bounds reach;
    for (const Vec3& c : cameras)
        reach.add(c);
    reach.min -= Vec3(clear);
    reach.max += Vec3(clear);
    std::string found;
    each_renderer(root, [&](SceneObject& o) {
        if (!found.empty()) return;
        const Mesh& mesh = *o.get<MeshRenderer>().mesh;
        const Mat4 m = o.transform().world_matrix();
        for (std::size_t t = 0; t + 2 < mesh.indices.size() && found.empty(); t += 3) {
            Vec3 v[3];
            Bounds box;
            for (int k = 0; k < 3; ++k) {
                v[k] = Vec3(m * Vec4(mesh.positions[mesh.indices[t + k]], 1));
                box.add(v[k]);
            }
            if (box.max.y < 0.2f) continue;  // the ground and what is painted or laid on it
            if (glm::any(glm::lessThan(box.max, reach.min)) ||
                glm::any(glm::greaterThan(box.min, reach.max)))
                continue;
            ++measured;
            for (const Vec3& cam : cameras) {
                const float d = glm::length(cam - nearest_on_triangle(cam, v[0], v[1], v[2]));
                if (d >= clear) continue;
                std::ostringstream says;
                says << o.path() << " comes within " << d << " m of the camera at (" << cam.x
                     << ", " << cam.y << ", " << cam.z << ")";
                found = says.str();
                break;
            }
        }
    });
    return found;
}

// Wherever the player drags the garage's camera, and wherever it turns by
// itself, it keeps 3 m from the yard's lamps, parked buses, hall and fence.
TEST_F(MenuLookTest, TheGarageOrbitKeepsThreeMetresClearOfTheYard) {
    load(build_main_menu);
    const auto& orbit = find("/GarageCam").get<scenery::RG_RotateAround>();
    const Vec3 focus = orbit.target->transform().position();
    std::vector<Vec3> cameras;
    for (float pitch = orbit.yMinLimit; pitch <= orbit.yMaxLimit + 1e-3f; pitch += 2.5f)
        for (float yaw = 0; yaw < 360; yaw += 2)
            cameras.push_back(focus +
                              quat_from_euler({pitch, yaw, 0}) * Vec3{0, 0, -orbit.distance});
    std::size_t measured = 0;
    EXPECT_EQ(within(find("/Depot"), cameras, 3, measured), "");
    EXPECT_GT(measured, 0u) << "the lamps stand near enough to be measured";
}

// The buses parked in the depot draw with one material of each look
// between them (glass, signs, lamps) and their plain colours in the town's
// two finishes, so that each parked bus adds no draws of its own but its paint.
TEST_F(MenuLookTest, TheParkedBusesShareOneMaterialOfEachLook) {
    load(build_main_menu);
    std::map<std::string, std::set<const Material*>> looks;
    std::set<std::pair<float, float>> finishes;
    int parked = 0;
    for (auto& bay : find("/Depot").children()) {
        if (bay->name().rfind("Parked", 0) != 0) continue;
        ++parked;
        each_renderer(*bay, [&](SceneObject& o) {
            const Material& m = *o.get<MeshRenderer>().material;
            const bool plain = m.texture.pattern == Pattern::None && m.blend == Blend::Opaque &&
                               !m.unlit && m.emissive.r + m.emissive.g + m.emissive.b == 0;
            if (plain)
                finishes.insert({m.gloss, m.wettable});
            else
                looks[m.name].insert(&m);
        });
    }
    EXPECT_GE(parked, 3);
    EXPECT_LE(finishes.size(), 2u);
    for (const auto& [name, materials] : looks)
        EXPECT_EQ(materials.size(), 1u) << name;
    EXPECT_EQ(looks.count("BusGlass"), 1u);
}

// The splash's camera goes all the way round the bus at its stop without
// meeting a house, the shelter or the bus.
TEST_F(MenuLookTest, TheSplashCameraCirclesClearOfTheStreet) {
    load(build_splash);
    const Vec3 focus = find("/SplashFocus").transform().position();
    const Vec3 from = find("/SplashCam").transform().position();
    std::vector<Vec3> cameras;
    for (float yaw = 0; yaw < 360; yaw += 2)
        cameras.push_back(focus + angle_axis(yaw, kWorldUp) * (from - focus));
    std::size_t measured = 0;
    for (const char* part : {"/Street", "/Shelter", "/BusAtStop"})
        EXPECT_EQ(within(find(part), cameras, 2, measured), "");
    EXPECT_GT(measured, 0u);
}

}  // namespace
}  // namespace vm::content
