// The driving scene's motions, on game time: the gas pedal pulses from the
// seat belt on and rests after the brake; the first level's hint taps until
// the gas is held, then fades; the fade fades in; the end panels pop in and
// settle.
#include <gtest/gtest.h>

#include <algorithm>

#include "driving/driving_fixture.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_system.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"

namespace vm::content {
namespace {

struct GameplayMotionTest : test::DrivingTest {
    void SetUp() override {
        DrivingTest::SetUp();
        world.add_system(std::make_shared<AnimatorSystem>());
    }
    // The smallest and largest value of `what` over `seconds` of frames.
    template <class F>
    std::pair<float, float> range_over(double seconds, F what) {
        float lo = 1e9f, hi = -1e9f;
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            run(1);
            lo = std::min(lo, what()), hi = std::max(hi, what());
        }
        return {lo, hi};
    }
    static const AnimPose& pose(const ObjRef& o) { return o->get<Animator>().pose(); }
};

TEST_F(GameplayMotionTest, TheGasPedalPulsesUntilTheBrakeAndTheHintTaps) {
    enter(1, 0);
    start_driving();
    auto [lo, hi] = range_over(1.0, [&] { return pose(game().GasBtn).scale; });
    EXPECT_NEAR(lo, 1.0f, 0.01f);
    EXPECT_GT(hi, 1.06f);
    // The hint of the first level is on and moves.
    SceneObject& hint = game().GasBtn->child(1);
    EXPECT_TRUE(hint.get<Image>().enabled());
    auto [top, bottom] = range_over(1.2, [&] { return hint.get<Animator>().pose().offset.y; });
    EXPECT_GT(bottom - top, 10);

    game().reverseAudioDown();
    game().reverseSoundOff();
    wait(0.5);
    EXPECT_EQ(game().GasBtn->get<Animator>().last_state(), GameManager::kGasStopState);
    EXPECT_FLOAT_EQ(pose(game().GasBtn).scale, 1);
}

// The hint has done its work once the player holds the pedal: it fades and
// stays gone, even when the controls are hidden and shown again, while its
// image stays enabled as the level flow left it.
TEST_F(GameplayMotionTest, TheHintFadesTheFirstTimeTheGasIsHeldAndStaysGone) {
    enter(1, 0);
    start_driving();
    SceneObject& hint = game().GasBtn->child(1);
    wait(0.5);
    EXPECT_FLOAT_EQ(pose(hint.handle()).alpha, 1);
    const Vec2 gas = world.ui().screen_rect(*game().GasBtn)->center();
    world.ui().pointer_down(1, gas);
    wait(0.2);
    const float fading = pose(hint.handle()).alpha;
    EXPECT_GT(fading, 0);
    EXPECT_LT(fading, 1);
    wait(0.5);
    world.ui().pointer_up(1, gas);
    wait(1.5);
    EXPECT_FLOAT_EQ(pose(hint.handle()).alpha, 0);
    SceneObject& controls = *game().GasBtn->parent();
    controls.set_active(false);
    wait(0.1);
    controls.set_active(true);
    auto [lo, hi] = range_over(1.2, [&] { return pose(hint.handle()).alpha; });
    EXPECT_FLOAT_EQ(hi, 0);
    EXPECT_TRUE(hint.get<Image>().enabled());
}

TEST_F(GameplayMotionTest, TheFadeFadesInAndTheEndPanelsPopIn) {
    enter(5, 0);
    start_driving();
    collision().fadepanel->set_active(true);
    run(1);
    EXPECT_LT(pose(collision().fadepanel).alpha, 0.1f);
    wait(1);
    EXPECT_FLOAT_EQ(pose(collision().fadepanel).alpha, 1);

    for (const ObjRef* panel : {&game().levelCompleteMenu, &game().levelFailMenu}) {
        (*panel)->set_active(true);
        run(1);
        EXPECT_LT(pose(*panel).scale, 0.9f);
        auto [lo, hi] = range_over(0.5, [&] { return pose(*panel).scale; });
        EXPECT_GT(hi, 1.0f);  // a small overshoot
        EXPECT_FLOAT_EQ(pose(*panel).scale, 1);
        (*panel)->set_active(false);
    }
}

}  // namespace
}  // namespace vm::content
