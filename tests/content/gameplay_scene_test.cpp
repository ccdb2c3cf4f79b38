// The driving scene as authored (built, not yet woken) and as wired.
#include "content/gameplay_scene.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/city/level_builder.h"
#include "driving/camera_change.h"
#include "driving/controls.h"
#include "driving/dashboard_view.h"
#include "driving/game_manager.h"
#include "driving/level_manager.h"
#include "driving/player_collision.h"
#include "driving/tags.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/volume.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/vehicle/chase_camera.h"
#include "engine/vehicle/drive_route.h"
#include "engine/vehicle/vehicle_controller.h"
#include "services/analytics.h"

namespace vm::content {
namespace {

// Builds the scene without running it, so the tests see the authored state before any behaviour
// has woken. The log sink is declared before the scene: it is in place while the scene is built
// and, as members are destroyed in reverse order, until the scene is gone.
struct GamePlaySceneTest : ::testing::Test {
    std::shared_ptr<MemorySink> log = std::make_shared<MemorySink>();
    ScopedLogSink scope{log};
    Scene scene{"GamePlay", nullptr};
    SceneObject* managers = nullptr;

    void SetUp() override {
        build_gameplay_scene(scene);
        managers = scene.find_path("/GameManagers");
        // A fatal failure in SetUp makes gtest skip the test body, so behaviour() can use
        // `managers` without checking it.
        ASSERT_NE(managers, nullptr);
    }
    template <class T>
    T& behaviour() {
        return managers->get<T>();
    }
    // Calls `fn` on each object of the scene, parents before their children. It does not look at
    // the active state, so hidden panels are visited too.
    void walk(const std::function<void(SceneObject&)>& fn) {
        // A lambda cannot call itself by name, so it goes through this std::function, captured by
        // reference.
        std::function<void(SceneObject&)> visit = [&](SceneObject& o) {
            fn(o);
            for (auto& c : o.children())
                visit(*c);
        };
        for (auto& r : scene.roots())
            visit(*r);
    }
};

TEST_F(GamePlaySceneTest, BuildsWithoutAnErrorAndTheAnalyticsSenderComesFirst) {
    // The text after << is evaluated only when the expectation fails, so front() is not called on
    // an empty log.
    EXPECT_TRUE(log->records().empty()) << log->records().front().text;
    ASSERT_FALSE(scene.roots().empty());
    EXPECT_NE(scene.roots().front()->try_get<ANALYTICS>(), nullptr)
        << "it must wake before the level set-up sends the level-start event";
}

// Each level's contents are built when it is first shown (their volumes
// are tested level by level in level_layout_test.cpp).
TEST_F(GamePlaySceneTest, EveryLevelIsHiddenWithItsMarker) {
    auto& l = behaviour<LevelManager>();
    // The sizes are asserted first because the loop indexes both arrays.
    ASSERT_EQ(l.levels.size(), 50);
    ASSERT_EQ(l.startPos.size(), 50);
    // Levels count from 1 and the arrays from 0, so level 50 is levels[49].
    for (int n = 1; n <= 50; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        SceneObject& shell = *l.levels[n - 1];
        EXPECT_FALSE(shell.active_self());
        // The marker must be a child of the level's shell, so that showing or hiding the level
        // takes the marker along.
        EXPECT_EQ(l.startPos[n - 1]->parent(), &shell);
        EXPECT_EQ(shell.child_count(), 1u) << "only its marker until it is first shown";
        EXPECT_FALSE(shell.get<LevelBuilder>().built());
    }
}

TEST_F(GamePlaySceneTest, TheBusesHullsAreSolidAndTheWorldsEdgesToo) {
    auto& l = behaviour<LevelManager>();
    for (int b = 0; b < 4; ++b) {
        const BoxVolume* hull = l.players[b]->try_get<BoxVolume>();
        ASSERT_NE(hull, nullptr);
        EXPECT_FALSE(hull->is_trigger);
        const BoxVolume& shell =
            l.players[b]->get<PlayerCollision>().Bus_Body_Trigger->get<BoxVolume>();
        // The solid hull stops the bus and the trigger of Bus_Body_Trigger notices the contact.
        // Both must be the same box, or one would meet an obstacle before the other.
        EXPECT_EQ(hull->size, shell.size);
        EXPECT_EQ(hull->center, shell.center);
    }
    for (const char* path :
         {"/Environment/Ground", "/Environment/DayWalls/North", "/Environment/NightWalls/West"}) {
        SceneObject* o = scene.find_path(path);
        ASSERT_NE(o, nullptr) << path;
        EXPECT_FALSE(o->get<BoxVolume>().is_trigger) << path;
    }
}

TEST_F(GamePlaySceneTest, EachBusIsHiddenWithItsLightsBodyAndPartsInPlace) {
    auto& l = behaviour<LevelManager>();
    auto& cams = behaviour<CameraChange>();
    ASSERT_EQ(l.players.size(), 4);
    // Twelve cameras are three for each of the four buses.
    ASSERT_EQ(cams.Camera.size(), 12);
    ASSERT_EQ(cams.BusBody.size(), 4);
    for (int b = 0; b < 4; ++b) {
        SCOPED_TRACE("bus " + std::to_string(b));
        SceneObject& bus = *l.players[b];
        EXPECT_FALSE(bus.active_self());
        EXPECT_FALSE(bus.child(0).active_self()) << "the first child, which the switcher hides";
        SceneObject* lights = bus.find_child(LevelManager::kBusLightsName);
        ASSERT_NE(lights, nullptr);
        // Asserted before the loop, which takes the first two children without a check.
        ASSERT_GE(lights->child_count(), 2u);
        for (int k = 0; k < 2; ++k) {
            EXPECT_FALSE(lights->child(k).active_self()) << "lamps off";
            EXPECT_NE(lights->child(k).try_get<Light>(), nullptr);
        }
        EXPECT_NE(bus.try_get<RigidBody>(), nullptr);
        EXPECT_NE(bus.try_get<VehicleController>(), nullptr);
        auto& collision = bus.get<PlayerCollision>();
        EXPECT_TRUE(collision.Bus_Body_Trigger->get<BoxVolume>().is_trigger);
        EXPECT_EQ(cams.BusBody[b]->parent(), &bus);
        // active_self reads the object's own flag and not its parents', so the body can be on
        // while its bus is hidden; showing the bus is then enough to show the body.
        EXPECT_TRUE(cams.BusBody[b]->active_self());
        // The cameras lie in one flat array: two per bus in slots 0 to 7, then one per bus in 8 to
        // 11. Bus 0 has 0, 1 and 8, and bus 3 has 6, 7 and 11, so the four buses together cover
        // each slot once.
        for (long long k : {2LL * b, 2LL * b + 1, 8LL + b}) {
            EXPECT_EQ(cams.Camera[k]->parent(), &bus);
            EXPECT_FALSE(cams.Camera[k]->active_self());
            EXPECT_NE(cams.Camera[k]->try_get<Camera>(), nullptr);
        }
    }
    EXPECT_NE(cams.VehicleMainCamera->try_get<ChaseCamera>(), nullptr);
    EXPECT_TRUE(cams.VehicleMainCamera->child(0).active_self());
    // Both behaviours must hold the very same camera object, or switching views in one would leave
    // the other working on a different camera.
    EXPECT_TRUE(cams.VehicleMainCamera.same_as(behaviour<GameManager>().VehicleCamera));
    EXPECT_FALSE(cams.AnimCam->active_self());
}

TEST_F(GamePlaySceneTest, TheDayLookIsAuthoredAndTheNightPiecesStartHidden) {
    auto& l = behaviour<LevelManager>();
    // In both arrays index 0 is the day entry and index 1 the night one; the scene starts with the
    // day sky and walls.
    ASSERT_EQ(l.Walls.size(), 2);
    EXPECT_TRUE(l.Walls[0]->active_self());
    EXPECT_FALSE(l.Walls[1]->active_self());
    ASSERT_EQ(l.Skybox.size(), 2);
    EXPECT_EQ(scene.render_settings().sky, l.Skybox[0]);
    EXPECT_NE(l.Skybox[0], l.Skybox[1]);
    EXPECT_TRUE(l.DirLight->active_self());
    EXPECT_NE(l.DirLight->try_get<Light>(), nullptr);
    EXPECT_FALSE(l.nightlight->active_self());
    EXPECT_FALSE(l.Rain->active_self());
    EXPECT_EQ(l.HitsCout->get<Text>().text, "0");
}

TEST_F(GamePlaySceneTest, EverythingTheCodeOpensStartsHidden) {
    auto& g = behaviour<GameManager>();
    auto& c = behaviour<Controls>();
    auto& l = behaviour<LevelManager>();
    auto& p = l.players[0]->get<PlayerCollision>();
    // The list holds pointers to the fields, so no reference is copied. Of the buses, only the
    // first one's PlayerCollision is looked at here.
    for (const ObjRef* o :
         {&g.completeSound, &g.levelCompleteMenu, &g.goodJobMenu, &g.levelFailMenu, &g.loadingPanel,
          &g.pauseMenu, &g.BrakeAudio, &g.ReverseAudio, &g.HomeBtn, &g.EngineOff, &g.EngineOn,
          &g.SeatBeltOn, &g.SeatBeltOff, &g.SelectControls, &l.hitSound, &p.fadepanel, &p.failsound,
          &p.compsound, &p.fadeImage})
        EXPECT_FALSE((*o)->active_self()) << (*o)->path();
    // Next is on and Home is off inside the hidden end panel, which suits each level but the last.
    EXPECT_TRUE(g.NextBtn->active_self());
    EXPECT_TRUE(p.Controls->active_self());
    // The scheme a first run starts with is on show; the wheel sits in its own scheme.
    EXPECT_TRUE(c.btn->active_self());
    EXPECT_TRUE(c.btn1->active_self());
    EXPECT_FALSE(c.tilt->active_self());
    EXPECT_FALSE(c.steering->active_self());
    // The wheel's own flag is on although it cannot be seen: its parent scheme is off, so turning
    // the scheme on is enough to show it.
    EXPECT_TRUE(g.SterrWheel->active_self());
    EXPECT_EQ(g.SterrWheel->parent(), c.steering.get());
    // The settings panel and the control chooser are one object, reached through two behaviours.
    EXPECT_TRUE(c.settingpanel.same_as(g.SelectControls));
    // Child 1 is off on the left-hand button and on on the right-hand one, so the scene starts
    // with the right hand chosen.
    EXPECT_FALSE(c.leftHandBtn->child(1).active_self());
    EXPECT_TRUE(c.Right_handBtn->child(1).active_self());
    for (const ObjRef* sound : {&g.completeSound, &g.BrakeAudio, &l.hitSound, &p.failsound})
        EXPECT_NE((*sound)->try_get<AudioSource>(), nullptr);
}

TEST_F(GamePlaySceneTest, TheGasButtonHasItsStatesAndItsHintAsSecondChild) {
    auto& g = behaviour<GameManager>();
    auto& animator = g.GasBtn->get<Animator>();
    // States are found by name, so renaming one in the scene alone would break the code that plays
    // it.
    EXPECT_NE(std::find(animator.states.begin(), animator.states.end(), "startrace"),
              animator.states.end());
    EXPECT_NE(std::find(animator.states.begin(), animator.states.end(), "stoprace"),
              animator.states.end());
    // The hint is switched through its Image and not its object, and it is reached by position:
    // another child placed before it would shift the index.
    EXPECT_FALSE(g.GasBtn->child(1).get<Image>().enabled());
    EXPECT_NE(g.GasBtn->try_get<Button>(), nullptr);
}

TEST_F(GamePlaySceneTest, EverySceneObjectFieldOfTheDrivingBehavioursIsWired) {
    auto& l = behaviour<LevelManager>();
    // The fields are found through each behaviour's class info, so a new object field is covered
    // without a change here. If code fills it at run time, its name has to go into set_by_code.
    std::vector<Behaviour*> all = {&l, &behaviour<GameManager>(), &behaviour<CameraChange>(),
                                   &behaviour<DashboardView>(), &behaviour<Controls>()};
    // Each bus carries its own PlayerCollision, so the four of them are added to the five shared
    // behaviours.
    for (const ObjRef& bus : l.players)
        all.push_back(&bus->get<PlayerCollision>());
    // Set by the level set-up itself, when the scene wakes and starts.
    const std::set<std::string> set_by_code = {"player", "BusLights"};
    for (Behaviour* b : all) {
        for (const Field& f : b->class_info().fields()) {
            // A static field belongs to the class and not to this scene's object, so it is passed
            // over.
            if (f.is_static || set_by_code.count(f.name)) continue;
            FieldAccess a = f.access(b);
            SCOPED_TRACE(b->class_info().name() + "." + f.name);
            // as<T>() gives null for a field of another type, so numbers and texts pass through
            // both checks untouched.
            if (auto* one = a.as<ObjRef>()) {
                EXPECT_TRUE(one->alive());
            }
            if (auto* many = a.as<ObjArray>()) {
                // Checked on its own, because the loop below would pass on an empty array without
                // testing anything.
                EXPECT_FALSE(many->empty());
                for (const ObjRef& o : *many)
                    EXPECT_TRUE(o.alive());
            }
        }
    }
    // VehicleController is not in the list above, so the controls and the sound it needs are named
    // by hand for each bus.
    for (const ObjRef& bus : l.players) {
        auto& v = bus->get<VehicleController>();
        for (const ObjRef* o : {&v.gas_pedal, &v.brake_pedal, &v.steer_left, &v.steer_right,
                                &v.steering_wheel, &v.engine_sound})
            EXPECT_TRUE(o->alive()) << bus->name();
    }
}

TEST_F(GamePlaySceneTest, EveryHandlerOfTheScenesControlsIsWiredToAButton) {
    // Holds each wired handler as "Class.operation". Presses and releases get the prefix "down "
    // or "up ", so a handler bound to a click cannot stand in for one that must follow the
    // pointer.
    std::set<std::string> wired;
    walk([&](SceneObject& o) {
        if (auto* b = o.try_get<Button>()) {
            for (const Binding& binding : b->on_click.bindings())
                wired.insert(binding.target->class_info().name() + "." + binding.operation);
        }
        if (auto* p = o.try_get<PointerEvents>()) {
            for (const Binding& binding : p->on_down.bindings())
                wired.insert("down " + binding.target->class_info().name() + "." +
                             binding.operation);
            for (const Binding& binding : p->on_up.bindings())
                wired.insert("up " + binding.target->class_info().name() + "." + binding.operation);
        }
    });
    // Asks only that each handler is bound somewhere in the scene, not to which control. Handlers
    // wired beyond this list do not fail the test, so a new one has to be added here to be
    // covered.
    for (const char* handler :
         {"GameManager.StartEngine", "GameManager.StartBus", "GameManager.OnPauseClick",
          "GameManager.OnResumeClick", "GameManager.OnRestartClick", "GameManager.OnNextClick",
          "GameManager.OnHomeClick", "CameraChange.ChangeCamera", "DashboardView.openDashboard",
          "DashboardView.closeDashboard", "Controls.selectBtns", "Controls.selectTilt",
          "Controls.selectSteering", "Controls.lefthandControl", "Controls.OffBtn", "Controls.Back",
          "ObjectToggle.Show", "down GameManager.reverseAudioDown",
          "up GameManager.reverseSoundOff"})
        EXPECT_TRUE(wired.count(handler)) << handler;
}

}  // namespace
}  // namespace vm::content
