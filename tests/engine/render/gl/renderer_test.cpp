// The renderer on a small fixture scene of known geometry, in a real GL
// context (SDL's offscreen driver): what it draws where the camera maths
// says, what hiding and camera switches do, night, lamps, rain, and the
// same picture through OpenGL ES.

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/gl/gl_scaled_view.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/rain_effect.h"
#include "support/offscreen_gl.h"

namespace vm {
namespace {

constexpr int kWidth = 320, kHeight = 180;

bool reddish(const Color& c) {
    return c.r > 0.35f && c.r > 2 * c.g && c.r > 2 * c.b;
}
bool bluish(const Color& c) {
    return c.b > 0.3f && c.b > 2 * c.r && c.b > 1.5f * c.g;
}
float luminance(const Color& c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = test::open_test_window(kWidth, kHeight);
        renderer_ = std::make_unique<gl::Renderer>(false);
        world_.scenes().register_scene("Fixture", [this](Scene& s) { build(s); });
        ASSERT_TRUE(world_.load_immediately("Fixture"));
    }

    // A town of two boxes on a plane: a red box that moves (drawn on its
    // own), a blue one that is static (merged with the ground).
    void build(Scene& s) {
        s.render_settings().sky =
            make_material("Sky", {0.2f, 0.4f, 0.9f, 1}, {0.7f, 0.8f, 0.95f, 1});
        s.render_settings().ambient = {1, 1, 1, 1};
        camera = &s.create("Camera");
        camera->transform().set_position({0, 2, -10});
        camera->transform().look_at({0, 0.5f, 0});
        camera->add<Camera>();
        sun = &s.create("Sun");
        sun->transform().set_euler_angles({50, 30, 0});
        sun->add<Light>();

        town = &s.create("Town");
        town->add<StaticGroup>();
        ground = &make(*town, "Ground", make_plane_mesh({100, 100}, {5, 5}),
                       make_material(Material{
                           .name = "Grass", .color = {0.3f, 0.5f, 0.25f, 1}, .wettable = 1}),
                       {0, 0, 0}, true);
        blue = &make(*town, "Blue", make_box_mesh({1, 1, 1}),
                     make_material("Blue", {0.1f, 0.2f, 0.9f, 1}), {3, 0.5f, 0}, true);
        red = &make(s.create("Props"), "Red", make_box_mesh({1, 1, 1}),
                    make_material("Red", {0.9f, 0.1f, 0.1f, 1}), {0, 0.5f, 0}, false);
    }

    SceneObject& make(SceneObject& parent, const char* name, MeshRef mesh, MaterialRef material,
                      Vec3 at, bool is_static) {
        auto& o = parent.create_child(name);
        o.transform().set_local_position(at);
        auto& r = o.add<MeshRenderer>();
        r.mesh = std::move(mesh);
        r.material = std::move(material);
        r.is_static = is_static;
        return o;
    }

    test::Frame draw() {
        last_stats = renderer_->draw(world_, {0, 0, kWidth, kHeight});
        return test::read_frame(kWidth, kHeight);
    }
    // Where the engine's own camera maths puts a world point on screen.
    Vec2 projected(const Vec3& p) const {
        View v =
            make_view(camera->get<Camera>(), camera->transform().world_matrix(), kWidth, kHeight);
        return *project_to_pixels(v, p);
    }

    World world_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<gl::Renderer> renderer_;
    gl::FrameStats last_stats;
    SceneObject *camera = nullptr, *sun = nullptr, *town = nullptr, *ground = nullptr,
                *blue = nullptr, *red = nullptr;
};

TEST_F(RendererTest, DrawsWhereTheCameraMathsSays) {
    test::Frame f = draw();
    EXPECT_TRUE(reddish(f.at(projected({0, 0.5f, 0}))));
    EXPECT_TRUE(bluish(f.at(projected({3, 0.5f, 0}))));
    // The red box's front face, corner by corner: a few pixels inside is
    // red, a few pixels outside is not.
    for (Vec3 corner : {Vec3{-0.5f, 1, -0.5f}, Vec3{0.5f, 1, -0.5f}}) {
        Vec2 c = projected(corner);
        Vec2 inward = glm::normalize(projected({0, 0.5f, -0.5f}) - c);
        EXPECT_TRUE(reddish(f.at(c + inward * 3.0f))) << c.x << "," << c.y;
        EXPECT_FALSE(reddish(f.at(c - inward * 3.0f))) << c.x << "," << c.y;
    }
    // Above the horizon the sky; the static ground and box are one draw.
    Color sky = f.at(kWidth / 2, 3);
    EXPECT_GT(sky.b, sky.r);
    EXPECT_LE(last_stats.draw_calls, 4);  // static town, red box, sky
}

TEST_F(RendererTest, BackFacesAreLeftOutUnlessDoubleSided) {
    // A red sign above the town, turned to face away from the camera.
    auto& sign = make(world_.scene().create("Signs"), "Sign", make_plane_mesh({4, 2}, {4, 2}),
                      make_material("Red", {0.9f, 0.1f, 0.1f, 1}), {-3, 3, 2}, false);
    sign.transform().set_local_euler_angles({90, 0, 0});
    const Vec2 at = projected({-3, 3, 2});
    EXPECT_FALSE(reddish(draw().at(at)));
    sign.get<MeshRenderer>().material = make_material(
        Material{.name = "Flag", .color = {0.9f, 0.1f, 0.1f, 1}, .double_sided = true});
    EXPECT_TRUE(reddish(draw().at(at)));
}

TEST_F(RendererTest, HiddenRenderersAndObjectsLeaveThePicture) {
    struct Case {
        const char* what;
        std::function<void(bool)> show;
        Vec3 at;
        bool (*looks)(const Color&);
    };
    const Case cases[] = {
        {"red renderer",
         [&](bool on) { red->get<MeshRenderer>().set_enabled(on); },
         {0, 0.5f, 0},
         reddish},
        {"red object", [&](bool on) { red->set_active(on); }, {0, 0.5f, 0}, reddish},
        {"static renderer",
         [&](bool on) { blue->get<MeshRenderer>().set_enabled(on); },
         {3, 0.5f, 0},
         bluish},
        {"static object", [&](bool on) { blue->set_active(on); }, {3, 0.5f, 0}, bluish},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.show(false);
        EXPECT_FALSE(c.looks(draw().at(projected(c.at))));
        c.show(true);
        EXPECT_TRUE(c.looks(draw().at(projected(c.at))));
    }
}

TEST_F(RendererTest, AStaticGroupShownAgainDrawsFromTheCopyItKept) {
    // Its batch gave back its colours after the first upload: the blue box
    // would come back white from a second one.
    const test::Frame before = draw();
    town->set_active(false);
    EXPECT_FALSE(bluish(draw().at(projected({3, 0.5f, 0}))));
    town->set_active(true);
    const test::Frame after = draw();
    EXPECT_TRUE(bluish(after.at(projected({3, 0.5f, 0}))));
    EXPECT_LT(before.difference(after), 0.005f);
}

TEST_F(RendererTest, ANewSceneKeepsOnlyItsOwnPatternsAndMakesAnOldOneAgain) {
    // A shared material lives on after its scene, as the town's do; a scene
    // without it does not hold its texture, and the next scene that draws
    // it makes it again (not the texture left behind, which draws black).
    const MaterialRef chequer = make_material(Material{
        .name = "Chequer",
        .color = {0.9f, 0.8f, 0.1f, 1},
        .texture = {.pattern = Pattern::Checker, .accent = {0.9f, 0.5f, 0.1f, 1}, .tile = {4, 4}}});
    world_.scenes().register_scene("Chequered", [&](Scene& s) {
        build(s);
        ground->get<MeshRenderer>().material = chequer;
    });
    ASSERT_TRUE(world_.load_immediately("Chequered"));
    const Vec2 grass = projected({-3, 0, -4});
    const test::Frame first = draw();
    EXPECT_EQ(renderer_->texture_count(), 1u);
    ASSERT_TRUE(world_.load_immediately("Fixture"));
    draw();
    EXPECT_EQ(renderer_->texture_count(), 0u);
    ASSERT_TRUE(world_.load_immediately("Chequered"));
    const test::Frame again = draw();
    EXPECT_EQ(renderer_->texture_count(), 1u);
    EXPECT_GT(luminance(again.at(grass)), 0.3f);
    EXPECT_LT(first.difference(again), 0.005f);
}

TEST_F(RendererTest, TheLiveCameraOfHighestDepthDraws) {
    const Vec2 red_at = projected({0, 0.5f, 0});
    auto& other = world_.scene().create("SkyCamera");
    other.transform().set_position({0, 2, -10});
    other.transform().set_euler_angles({-60, 0, 0});  // up at the sky
    other.add<Camera>().depth = 1;
    test::Frame up = draw();
    EXPECT_FALSE(reddish(up.at(red_at)));
    EXPECT_LT(up.luminance_spread(), 0.1f);  // sky only

    other.set_active(false);
    const test::Frame front = draw();
    EXPECT_TRUE(reddish(front.at(red_at)));
    // No live camera (a pause takes the chase camera away): the last view stays.
    camera->get<Camera>().set_enabled(false);
    red->transform().set_position({0, 0.5f, 1});
    EXPECT_TRUE(reddish(draw().at(projected({0, 0.5f, 1}))));
    // A scene that never had one is black.
    world_.scenes().register_scene("Empty", [](Scene&) {});
    ASSERT_TRUE(world_.load_immediately("Empty"));
    EXPECT_LT(draw().mean_luminance(), 0.01f);
}

TEST_F(RendererTest, NightLampsAndRain) {
    const test::Frame day = draw();
    sun->set_active(false);
    const test::Frame night = draw();
    EXPECT_LT(night.mean_luminance(), day.mean_luminance() * 0.8f);

    // A street lamp over the ground, 4 m to the left of the red box: baked
    // into the static ground, it lights the ground under it.
    auto& lamp = world_.scene().create("Lamp");
    lamp.transform().set_position({-4, 3, 0});
    auto& light = lamp.add<Light>();
    light.type = LightType::Point;
    light.range = 8;
    light.intensity = 1.5f;
    const test::Frame lit = draw();
    const Vec2 under = projected({-4, 0, 0}), away = projected({-14, 0, 8});
    EXPECT_GT(luminance(lit.at(under)), luminance(night.at(under)) + 0.1f);
    EXPECT_NEAR(luminance(lit.at(away)), luminance(night.at(away)), 0.02f);

    // A pair of headlamps aimed down (drawn as one, per pixel): their cone
    // lights the ground under them and nothing beside it.
    lamp.set_active(false);
    for (float side : {-0.5f, 0.5f}) {
        auto& head = world_.scene().create("Headlamp");
        head.transform().set_position({5 + side, 4, -3});
        head.transform().set_euler_angles({90, 0, 0});
        auto& spot = head.add<Light>();
        spot.type = LightType::Spot;
        spot.range = 10;
        spot.spot_angle = 40;
    }
    const test::Frame spotlit = draw();
    const Vec2 cone = projected({5, 0, -3}), beside = projected({-4, 0, -3});
    EXPECT_GT(luminance(spotlit.at(cone)), luminance(night.at(cone)) + 0.1f);
    EXPECT_NEAR(luminance(spotlit.at(beside)), luminance(night.at(beside)), 0.02f);

    // Rain: streaks over the picture and a darker wet ground.
    sun->set_active(true);
    lamp.set_active(false);
    world_.scene().create("Rain").add<RainEffect>().streaks = 0;
    const test::Frame wet = draw();
    const Vec2 grass = projected({-3, 0, -4});
    EXPECT_LT(luminance(wet.at(grass)), luminance(day.at(grass)) * 0.8f);
}

TEST_F(RendererTest, AViewBelowTheWindowsResolutionShowsTheSameScene) {
    const test::Frame full = draw();
    gl::ScaledView scaled(false);
    renderer_->draw(world_, scaled.begin({0, 0, kWidth, kHeight}, 0.5f));
    scaled.end({0, 0, kWidth, kHeight});
    const test::Frame half = test::read_frame(kWidth, kHeight);
    EXPECT_TRUE(reddish(half.at(projected({0, 0.5f, 0}))));
    EXPECT_TRUE(bluish(half.at(projected({3, 0.5f, 0}))));
    EXPECT_LT(full.difference(half), 0.03f);
}

TEST_F(RendererTest, OpenGlEsDrawsTheSamePicture) {
    const test::Frame gl = draw();
    renderer_.reset();
    window_.reset();
    window_ = test::open_test_window(kWidth, kHeight, true);
    renderer_ = std::make_unique<gl::Renderer>(true);
    const test::Frame es = draw();
    EXPECT_LT(gl.difference(es), 0.01f);
    EXPECT_TRUE(reddish(es.at(projected({0, 0.5f, 0}))));
}

}  // namespace
}  // namespace vm
