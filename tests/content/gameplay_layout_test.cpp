// The driving scene's layout in each phase of a level: every control the
// player is meant to press next is on screen, nothing covers its centre,
// and it lies clear of the banners that the phase may show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driving/driving_fixture.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_renderer.h"
#include "engine/ui/ui_system.h"
#include "sdk/ads/ad_layout.h"
#include "support/text_fit.h"

namespace vm::content {
namespace {

// One place where a banner may stand; with the screen, this is what banner_rect needs to work out
// the area it covers.
struct BannerSlot {
    AdSize size;
    AdPosition position;
};
// The menu may leave its two small top banners up; the end panels and the
// pause panel bring the large bottom-right and the small bottom-left ones.
const std::vector<BannerSlot> kDrivingBanners{{AdSize::Banner, AdPosition::TopLeft},
                                              {AdSize::Banner, AdPosition::TopRight}};
const std::vector<BannerSlot> kPanelBanners{{AdSize::Banner, AdPosition::TopLeft},
                                            {AdSize::Banner, AdPosition::TopRight},
                                            {AdSize::MediumRectangle, AdPosition::BottomRight},
                                            {AdSize::Banner, AdPosition::BottomLeft}};

struct GamePlayLayoutTest : test::DrivingTest {
    UiRenderer ui;  // the game's fonts, for laying the texts out

    // Throws on a wrong path, so the test ends with the path in its message instead of going on
    // with a null object.
    SceneObject& named(const std::string& path) {
        SceneObject* o = world.find_path(path);
        if (!o) throw std::runtime_error("no object at " + path);
        return *o;
    }

    void check(const std::string& phase, const std::vector<std::string>& controls,
               const std::vector<BannerSlot>& banners) {
        SCOPED_TRACE(phase);
        world.settle();
        const AdScreen screen{1280, 720, 1.0f};
        for (const std::string& path : controls) {
            SceneObject& o = named(path);
            ASSERT_TRUE(o.try_get<Button>() || o.try_get<PointerEvents>()) << path;
            EXPECT_TRUE(o.active_in_hierarchy()) << path << " is not on screen";
            const ScreenRect r = *world.ui().screen_rect(o);
            SceneObject* hit = world.ui().hit_test(r.center());
            bool reaches = false;
            for (SceneObject* p = hit; p; p = p->parent())
                reaches = reaches || p == &o;
            EXPECT_TRUE(reaches) << path << " is covered by " << (hit ? hit->path() : "nothing");
            for (const BannerSlot& b : banners) {
                const OverlayRect ad = banner_rect(b.size, b.position, screen);
                const bool under = r.x < ad.x + ad.width && ad.x < r.x + r.w &&
                                   r.y < ad.y + ad.height && ad.y < r.y + r.h;
                EXPECT_FALSE(under)
                    << path << " lies under the banner at " << to_string(b.position);
            }
        }
        // Every text of the phase reads as authored, inside what it sits on.
        EXPECT_EQ(test::text_fit_faults(world, ui.fonts()), std::vector<std::string>{});
    }
};

// The controls expected whichever steering scheme is chosen; the tests add those of the scheme in
// use.
const std::vector<std::string> kHud{"/HUD/Controls/PauseBtn",    "/HUD/Controls/CameraBtn",
                                    "/HUD/Controls/CabinBtn",    "/HUD/Controls/OutsideBtn",
                                    "/HUD/Controls/SettingsBtn", "/HUD/Controls/GasBtn",
                                    "/HUD/Controls/BrakeBtn"};

// Takes the first list by value, so kHud itself stays unchanged and calls can be nested.
std::vector<std::string> with(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(GamePlayLayoutTest, TheStartSequenceAndDriving) {
    enter(5, 0);
    wait(0.15);
    const std::vector<std::string> steer{"/HUD/Controls/ButtonsScheme/LeftBtn",
                                         "/HUD/Controls/ButtonsScheme/RightBtn"};
    check("engine off", with(with(kHud, steer), {"/Prompts/EngineOff/StartEngineBtn"}),
          kDrivingBanners);
    game().StartEngine();
    check("engine on", with(with(kHud, steer), {"/Prompts/SeatBeltOn/SeatBeltBtn"}),
          kDrivingBanners);
    game().StartBus();
    check("driving", with(kHud, steer), kDrivingBanners);
    controls().selectSteering();
    check("driving with the wheel", with(kHud, {"/HUD/Controls/WheelScheme/SterrWheel"}),
          kDrivingBanners);
    // Tilt has nothing to press, only its words.
    controls().selectTilt();
    check("driving by tilt", kHud, kDrivingBanners);
}

TEST_F(GamePlayLayoutTest, ThePanelsOfTheLevel) {
    enter(5, 0);
    start_driving();
    game().OnPauseClick();
    check("paused",
          {"/Panels/PauseMenu/Dialog/ResumeBtn", "/Panels/PauseMenu/Dialog/RestartBtn",
           "/Panels/PauseMenu/Dialog/HomeBtn"},
          kPanelBanners);
    // The game has to be resumed before the finish line is touched, as the wait that follows runs
    // on to the end panel.
    game().OnResumeClick();
    touch("finishline");
    wait(4.5);
    ASSERT_TRUE(shown(game().goodJobMenu));
    check("complete", {"/Panels/LevelComplete/NextBtn", "/Panels/LevelComplete/RestartBtn"},
          kPanelBanners);

    // Level 50 is the last one, so the panel is expected to offer Home where level 5 offers Next.
    enter(50, 1);
    start_driving();
    touch("finishline");
    wait(4.5);
    check("complete, last level",
          {"/Panels/LevelComplete/HomeBtn", "/Panels/LevelComplete/RestartBtn"}, kPanelBanners);

    enter(6, 2);
    start_driving();
    // Fails the level by a direct call, and the panel is checked with no wait in between.
    game().CallFail();
    check("failed", {"/Panels/LevelFail/RestartBtn", "/Panels/LevelFail/HomeBtn"}, kPanelBanners);
}

TEST_F(GamePlayLayoutTest, TheControlChooserOfTheThirdLevel) {
    enter(3, 0);
    wait(0.15);
    const std::vector<std::string> chooser{
        "/Panels/SelectControls/Dialog/ButtonsOption", "/Panels/SelectControls/Dialog/TiltOption",
        "/Panels/SelectControls/Dialog/WheelOption",   "/Panels/SelectControls/Dialog/LeftHandBtn",
        "/Panels/SelectControls/Dialog/RightHandBtn",  "/Panels/SelectControls/Dialog/BackBtn"};
    check("chooser", chooser, kDrivingBanners);
    controls().Back();
    check("after the chooser", with(kHud, {"/Prompts/EngineOff/StartEngineBtn"}), kDrivingBanners);
}

// A pedal's word sits on its own chip under the pedal; a thumb that lands on
// the word still holds the pedal down, and lets it go when lifted.
TEST_F(GamePlayLayoutTest, APressOnAPedalsWordHoldsThePedal) {
    enter(5, 0);
    start_driving();
    for (const char* pedal : {"GasBtn", "BrakeBtn"}) {
        SCOPED_TRACE(pedal);
        SceneObject& button = named(std::string("/HUD/Controls/") + pedal);
        const Vec2 word = world.ui()
                              .screen_rect(named(std::string("/HUD/Controls/") + pedal + "Label"))
                              ->center();
        world.ui().pointer_down(7, word);
        run(1);
        EXPECT_TRUE(button.get<Button>().pressed());
        world.ui().pointer_up(7, word);
        run(1);
        EXPECT_FALSE(button.get<Button>().pressed());
    }
}

}  // namespace
}  // namespace vm::content
