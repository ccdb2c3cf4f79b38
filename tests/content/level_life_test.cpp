// What lives in a level, in the real driving scene with its physics and
// animators: walkers walk to their way point and their walk stops in the
// "Object_stop" volume there; gliding props move; the street lamps follow
// the night look; an "Anim" trigger puts the animation camera where its
// cut-scene is seen, starts the cut-scene's cues, and its people cross.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "content/city/city_sounds.h"
#include "content/city/cut_scene_camera.h"
#include "content/level_table.h"
#include "driving/driving_fixture.h"
#include "driving/tags.h"
#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_system.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_library.h"
#include "scenery/character_move.h"
#include "scenery/move.h"
#include "scenery/sound_play_time.h"

namespace vm::content {
namespace {

// Drives a full driving scene. Each test enters a level, fetches its built objects through group()
// and holds them against data(), the table entry for the same level. Level numbers count from 1,
// and both lookups subtract 1, so n = 0 would index out of range.
struct LevelLifeTest : test::DrivingTest {
    void SetUp() override {
        // The base set-up runs first; the animator system is added to the world before any test
        // enters a level.
        DrivingTest::SetUp();
        world.add_system(std::make_shared<AnimatorSystem>());
    }
    SceneObject& level(int n) { return *levels().levels[n - 1]; }
    // The child is dereferenced unchecked, so the name must be one the level really has.
    SceneObject& group(int n, const char* name) { return *level(n).find_child(name); }
    const LevelData& data(int n) { return LevelTable::shipped().levels[n - 1]; }
};

TEST_F(LevelLifeTest, WalkersWalkToTheirWayPointAndStopWalkingThere) {
    enter(2, 0);
    SceneObject& walkers = group(2, "Walkers");
    float longest = 0;
    // Seconds each walker needs, distance over speed; the slowest sets the wait. A 6 m walk at 1.5
    // m/s takes 4 s, so the test would wait 5 s.
    for (const WalkerData& w : data(2).walkers)
        longest = std::max(longest, glm::length(w.to - w.from) / w.speed);
    // Without walkers the loops below would pass having checked nothing.
    ASSERT_GT(longest, 0);
    // Moving at first...
    std::size_t walking = 0;
    // try_get lets the group hold children without an Animation; the total must still equal the
    // number of walkers in the table.
    for (auto& o : walkers.children())
        if (auto* walk = o->try_get<Animation>()) walking += walk->is_playing() ? 1 : 0;
    EXPECT_EQ(walking, data(2).walkers.size());
    wait(longest + 1.0);
    for (std::size_t i = 0; i < data(2).walkers.size(); ++i) {
        SCOPED_TRACE("walker " + std::to_string(i));
        // Looked up by name, so the check does not depend on the order of the children or on
        // walkers being the only ones.
        SceneObject& w = *walkers.find_child("Walker" + std::to_string(i));
        const Vec3 to = data(2).walkers[i].to;
        EXPECT_LT(
            glm::length(Vec2(w.transform().position().x - to.x, w.transform().position().z - to.z)),
            0.05f);
        EXPECT_FALSE(w.get<Animation>().is_playing()) << "its stop stopped its walk";
    }
}

TEST_F(LevelLifeTest, GlidingPropsMoveAndTimedSoundsPlay) {
    // A harbour level: its boat, its tram, its ambience and timed sounds.
    int n = 0;
    // !n keeps the first match. If no level matches, n stays 0 and the assertion stops the test
    // before 0 is used as a level number.
    for (const LevelData& l : LevelTable::shipped().levels)
        if (!n && l.district == District::Harbour && l.movers.size() >= 2) n = l.number;
    ASSERT_NE(n, 0);
    enter(n, 0);
    SceneObject& movers = group(n, "Movers");
    // The loop after the wait pairs before[i] with child i, so the children must keep their order
    // in between.
    ASSERT_EQ(movers.child_count(), data(n).movers.size());
    std::vector<Vec3> before;
    for (auto& m : movers.children()) {
        EXPECT_NE(m->try_get<scenery::Move>(), nullptr);
        before.push_back(m->transform().position());
    }
    wait(3);
    // Net displacement, not path length: a prop that had returned to its starting place after 3 s
    // would fail.
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_GT(glm::length(movers.child(i).transform().position() - before[i]), 0.5f)
            << movers.child(i).name();
    int playing = 0;
    for (auto& s : group(n, "Sounds").children()) {
        EXPECT_NE(s->get<AudioSource>().clip, nullptr);
        // Every source needs a clip, but just one has to be playing at this moment.
        playing += s->get<AudioSource>().is_playing() ? 1 : 0;
    }
    EXPECT_GE(playing, 1) << "the harbour's ambience plays from the start";
}

TEST_F(LevelLifeTest, StreetLampsComeOnWithTheNightLook) {
    enter(1, 0);
    wait(0.1);
    EXPECT_FALSE(group(1, "StreetLamps").active_self()) << "level 1 is a day";
    // The same world goes on from level 1 to level 2, so the lamps are checked on both sides of
    // the change.
    enter(2, 0);
    wait(0.1);
    EXPECT_TRUE(levels().nightlight->active_self());
    EXPECT_TRUE(group(2, "StreetLamps").active_self()) << "level 2 is a rainy night";
    EXPECT_GT(group(2, "StreetLamps").child_count(), 10u);
}

TEST_F(LevelLifeTest, ACutSceneIsSeenFromItsCameraAndItsPeopleCross) {
    // Level 1's zebra crossing, touched as the bus touches it.
    enter(1, 0);
    start_driving();
    // The first stage belongs to the first cut-scene, which is why its span is read from
    // cut_scenes[0] at the end.
    SceneObject& place = group(1, CutSceneCamera::kStagesName).child(0);
    SceneObject& crowd = *place.find_child("Crowd");
    const CutSceneView& view = crowd.get<CutSceneView>();
    SceneObject& trigger = *crowd.find_child("Trigger");
    ASSERT_EQ(trigger.tag(), tag::kAnim);
    // The last child stands for the people; the trigger is a child of the crowd too, so it must
    // not come last.
    const Vec3 person_before = crowd.child(crowd.child_count() - 1).transform().position();
    touch(trigger.get<BoxVolume>());
    // Long enough for the touch to take effect, short enough that the cut-scene is still running.
    wait(0.05);
    ASSERT_TRUE(cameras().AnimCam->active_in_hierarchy());
    const Transform& cam = cameras().AnimCam->transform();
    EXPECT_LT(glm::length(cam.position() - view.camera), 0.01f);
    // A dot product of 0.999 allows about 2.5 degrees between the camera's direction and the line
    // to look_at.
    EXPECT_GT(glm::dot(cam.forward(), glm::normalize(view.look_at - view.camera)), 0.999f);
    // By now some 3.25 s have passed since the touch: the crossing must be over and the animation
    // camera switched off again.
    wait(3.2);
    const Vec3 person_after = crowd.child(crowd.child_count() - 1).transform().position();
    EXPECT_GT(glm::length(person_after - person_before), data(1).cut_scenes[0].span)
        << "the people crossed the road";
    EXPECT_FALSE(cameras().AnimCam->active_in_hierarchy()) << "the chase camera is back";
}

TEST_F(LevelLifeTest, ALevelCrossingsCutSceneLowersItsBarriersAndSoundsItsTrain) {
    int n = 0;
    for (const LevelData& l : LevelTable::shipped().levels)
        for (const CutSceneData& c : l.cut_scenes)
            if (!n && c.kind == CutSceneKind::Train) n = l.number;
    ASSERT_NE(n, 0);
    enter(n, 0);
    start_driving();
    SceneObject* train = nullptr;
    // A level may have several stages; the first one with a "Train" child is used.
    for (auto& place : group(n, CutSceneCamera::kStagesName).children())
        if (!train) train = place->find_child("Train");
    ASSERT_NE(train, nullptr);
    const CutSceneView& view = train->get<CutSceneView>();
    // The exact count also keeps the loop below from passing on an empty list.
    ASSERT_EQ(view.cues.size(), 4u) << "two barrier arms and two sounds";
    touch(train->find_child("Trigger")->get<BoxVolume>());
    wait(0.1);
    for (const ObjRef& cue : view.cues) {
        // Cues start in two ways: one with an Animator has that enabled, any other has its object
        // activated.
        if (auto* arm = cue->try_get<Animator>())
            EXPECT_TRUE(arm->enabled()) << cue->path();
        else
            EXPECT_TRUE(cue->active_self()) << cue->path();
    }
}

// A level's own clips are made when it is built and the rest at start-up:
// what a level plays is in one list or the other, and its own list holds
// nothing it does not play (a clip made for nothing is memory held for
// nothing).
TEST_F(LevelLifeTest, ALevelPlaysClipsMadeWithItOrAtStartUpAndMakesNoneItDoesNotPlay) {
    // The level must have both a train and timed sounds, since level_clips() draws on both.
    int n = 0;
    for (const LevelData& l : LevelTable::shipped().levels)
        for (const CutSceneData& c : l.cut_scenes)
            if (!n && c.kind == CutSceneKind::Train && !l.sounds.empty()) n = l.number;
    ASSERT_NE(n, 0);
    enter(n, 0);
    std::set<std::string> played;
    // Walks the whole tree with a stack instead of recursion. Inactive objects are visited as
    // well, so sources that wait for a cue count as played.
    std::vector<SceneObject*> todo{&level(n)};
    while (!todo.empty()) {
        SceneObject* o = todo.back();
        todo.pop_back();
        if (auto* source = o->try_get<AudioSource>(); source && source->clip)
            played.insert(source->clip->name());
        for (auto& kid : o->children())
            todo.push_back(kid.get());
    }
    const std::vector<std::string_view> own = level_clips(data(n));
    const std::vector<std::string_view> shared = clips_no_level_calls_for(LevelTable::shipped());
    // Three checks together: each clip of the level's own list is used in it, each clip used is in
    // one of the two lists, and no clip is in both.
    for (std::string_view clip : own)
        EXPECT_TRUE(played.count(std::string(clip))) << clip << " is made for level " << n;
    for (const std::string& clip : played)
        EXPECT_TRUE(std::find(own.begin(), own.end(), clip) != own.end() ||
                    std::find(shared.begin(), shared.end(), clip) != shared.end())
            << clip << " is made by neither";
    for (std::string_view clip : own)
        EXPECT_EQ(std::find(shared.begin(), shared.end(), clip), shared.end()) << clip;
}

TEST(LevelClipsTest, ALevelCallsForItsTimedSoundsAndItsCrossingsTrainsEachOnce) {
    LevelData level;
    // The repeated "church_bells" must be merged: three sounds give two names.
    for (const char* clip : {"church_bells", "dog_bark", "church_bells"})
        level.sounds.push_back(SoundData{.clip = clip});
    EXPECT_EQ(level_clips(level), (std::vector<std::string_view>{"church_bells", "dog_bark"}));
    level.cut_scenes.push_back({.kind = CutSceneKind::Zebra});
    EXPECT_EQ(level_clips(level).size(), 2u) << "people on a zebra crossing bring no sound";
    level.cut_scenes.push_back({.kind = CutSceneKind::Train});
    // A second train adds nothing: two sounds plus the horn and the pass make four names.
    level.cut_scenes.push_back({.kind = CutSceneKind::Train});
    EXPECT_EQ(level_clips(level), (std::vector<std::string_view>{"church_bells", "dog_bark",
                                                                 "train_horn", "train_pass"}));

    LevelTable table;
    // The empty level calls for nothing, so the table as a whole still calls for just those four
    // clips.
    table.levels = {level, LevelData{}};
    const std::vector<std::string_view> rest = clips_no_level_calls_for(table);
    // The size shows that exactly four names were left out; the loop shows that they are the right
    // ones.
    EXPECT_EQ(rest.size(), clips::names().size() - 4);
    for (std::string_view clip : {"church_bells", "dog_bark", "train_horn", "train_pass"})
        EXPECT_EQ(std::find(rest.begin(), rest.end(), clip), rest.end()) << clip;
    EXPECT_NE(std::find(rest.begin(), rest.end(), "engine_loop"), rest.end());
}

}  // namespace
}  // namespace vm::content
