/*
 * Drives the UI with synthetic pointer, key and navigation input and checks what reaches the
 * buttons' handlers. The fixture loads a small scene with one recorder object, and the widgets are
 * wired to operations on it, so a click ends up as a text entry such as "h:Ping" in a shared
 * journal. Tests feed input to the UI system, step the world by a frame, then compare the journal
 * or ask for focus, pressed state and rectangles. Input has to be followed by a step before its
 * effect is checked. The key tests build on the same scene with more buttons.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"
#include "support/recorder.h"

namespace vm {
namespace {

using test::Journal;
using test::Recorder;

constexpr double kFrame = 1.0 / 60.0;

// GoogleTest builds a fresh fixture for each test, so world, journal and scene never carry over.
// The raw pointers refer to objects the scene owns and are filled in while it loads.
struct UiTest : ::testing::Test {
    World world;
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    Recorder* handler = nullptr;
    SceneObject* canvas = nullptr;
    SceneObject* button = nullptr;

    void SetUp() override {
        // The scene is built inside this callback, so handler, canvas and button are null until
        // the load below has run it.
        world.scenes().register_scene("S", [&](Scene& s) {
            handler = &s.create("Handler").add<Recorder>();
            handler->label = "h";
            handler->journal = journal;
            canvas = &s.create("Canvas");
            canvas->add<UiCanvas>();
            button = &canvas->create_child("Play");
            // Anchored at the middle of the screen: at scale 1 the button spans x 540 to 740 and y
            // 320 to 400, which is why the tests click at (640, 360).
            UiRect::place(*button, {0.5f, 0.5f}, {200, 80});
            button->add<Image>();
            button->add<Button>().on_click.add(*handler, "Ping");
        });
        ASSERT_TRUE(world.load_immediately("S"));
        // Drops whatever the recorder wrote during loading, so tests can compare the whole journal
        // with what their own input caused.
        journal->clear();
    }
    // Press and release fall in separate frames, so the button goes through a held frame before
    // the click.
    void click(Vec2 p) {
        world.ui().pointer_down(UiSystem::kMousePointer, p);
        world.step(kFrame);
        world.ui().pointer_up(UiSystem::kMousePointer, p);
        world.step(kFrame);
    }
};

TEST_F(UiTest, LayoutScalesTheCanvasToTheScreenHeight) {
    // Twice the 1280 reference width gives scale 2: the 200 by 80 button becomes 400 by 160, and
    // its left edge lies half of that left of the centre at 1280.
    world.ui().set_screen_size({2560, 1440});
    auto r = world.ui().screen_rect(*button);
    ASSERT_TRUE(r.has_value());
    EXPECT_FLOAT_EQ(r->x, 1280 - 200);
    EXPECT_FLOAT_EQ(r->w, 400);
    EXPECT_FLOAT_EQ(r->h, 160);
}

TEST_F(UiTest, PressAndReleaseOverAButtonCallsItsHandler) {
    click({640, 360});
    EXPECT_EQ(*journal, (Journal{"h:Ping"}));
    // (10, 10) is outside the button, so the journal keeps its single entry.
    click({10, 10});
    EXPECT_EQ(journal->size(), 1u);
}

TEST_F(UiTest, AWidgetOnTopTakesThePointer) {
    // Created after the button under the same canvas, so it lies on top of it.
    auto& cover = canvas->create_child("Cover");
    UiRect::stretch(cover);
    cover.add<Image>();
    click({640, 360});
    EXPECT_TRUE(journal->empty());
    // The cover is still there and still drawn over the button, but it no longer takes pointers,
    // so the same click now gets through.
    cover.get<Image>().raycast_target = false;
    click({640, 360});
    EXPECT_EQ(*journal, (Journal{"h:Ping"}));
}

TEST_F(UiTest, HiddenButtonAndReleaseElsewhereDoNothing) {
    button->set_active(false);
    click({640, 360});
    button->set_active(true);
    world.ui().pointer_down(UiSystem::kMousePointer, {640, 360});
    // The release lands off the button that was pressed, so the press does not become a click.
    world.ui().pointer_up(UiSystem::kMousePointer, {5, 5});
    world.step(kFrame);
    EXPECT_TRUE(journal->empty());
}

TEST_F(UiTest, ButtonReportsPressedWhileHeld) {
    // A pointer id other than the mouse's counts as a finger, hence the one entry in touches().
    world.ui().pointer_down(7, {640, 360});
    world.step(kFrame);
    EXPECT_TRUE(button->get<Button>().pressed());
    EXPECT_EQ(world.input().touches().size(), 1u);
    world.ui().pointer_up(7, {640, 360});
    world.step(kFrame);
    EXPECT_FALSE(button->get<Button>().pressed());
    EXPECT_EQ(*journal, (Journal{"h:Ping"}));
}

TEST_F(UiTest, PointerEventsAreaGetsEnterAndExit) {
    auto& area = canvas->create_child("TouchArea");
    // The offset moves the centre, so the area covers 0 to 100 on both axes: (20, 20) and (30, 30)
    // are inside, (600, 600) is not.
    UiRect::place(area, {0, 0}, {100, 100}, {50, 50});
    auto& events = area.add<PointerEvents>();
    events.on_enter.add(*handler, "Ping");
    events.on_exit.add(*handler, "Repeat");
    world.ui().pointer_move(UiSystem::kMousePointer, {20, 20});
    // A move within the area must not report a second enter.
    world.ui().pointer_move(UiSystem::kMousePointer, {30, 30});
    world.ui().pointer_move(UiSystem::kMousePointer, {600, 600});
    world.step(kFrame);
    EXPECT_EQ(*journal, (Journal{"h:Ping", "h:Repeat"}));
}

TEST_F(UiTest, GuiPassSeesPressDragAndRelease) {
    handler->record_gui = true;
    // Given a frame of its own so that the next frame's mouse delta starts at (10, 10) and comes
    // to 40 - 10 = 30.
    world.ui().pointer_move(UiSystem::kMousePointer, {10, 10});
    world.step(kFrame);
    world.ui().pointer_down(UiSystem::kMousePointer, {10, 10});
    world.ui().pointer_move(UiSystem::kMousePointer, {40, 10});
    world.ui().pointer_up(UiSystem::kMousePointer, {40, 10});
    world.step(kFrame);
    EXPECT_EQ(std::count(journal->begin(), journal->end(), "h:gui"), 3);
    EXPECT_FLOAT_EQ(world.input().mouse_delta().x, 30);
}

TEST_F(UiTest, LayoutFitsTheReferenceIntoANarrowScreen) {
    // 4:3: the 1280 units must fit the width, so the scale follows it.
    world.ui().set_screen_size({1024, 768});
    // 1024 / 1280 = 0.8, so the 200 wide button shrinks to 160, while its centre stays at half the
    // height, 768 / 2 = 384.
    EXPECT_FLOAT_EQ(world.ui().canvas_scale(), 0.8f);
    auto r = world.ui().screen_rect(*button);
    EXPECT_FLOAT_EQ(r->w, 160);
    EXPECT_FLOAT_EQ(r->center().y, 384);
}

// Keys and focus: a second row of buttons, one a shortcut for Escape.
struct UiKeyTest : UiTest {
    SceneObject* back = nullptr;
    SceneObject* right = nullptr;
    void SetUp() override {
        // Must come first: it creates the canvas and the handler that add_button uses.
        UiTest::SetUp();
        button->get<Button>().shortcut = Key::Enter;
        back = &add_button("Back", {-300, 200}, "Repeat");
        back->get<Button>().shortcut = Key::Escape;
        // Level with the first button and 300 units to its right, which makes it the neighbour for
        // a move to the right. Its argument shows up in the journal as "h:Take 7".
        right = &add_button("Right", {300, 0}, "Take", 7);
    }
    // The button is owned by the canvas; the returned reference is good as long as the scene keeps
    // the object.
    SceneObject& add_button(const char* name, Vec2 offset, const char* op,
                            std::optional<int> arg = {}) {
        auto& b = canvas->create_child(name);
        UiRect::place(b, {0.5f, 0.5f}, {160, 80}, offset);
        b.add<Image>();
        b.add<Button>().on_click.add(*handler, op, arg);
        return b;
    }
    void key(Key k) {
        world.ui().key_down(k);
        world.step(kFrame);
        world.ui().key_up(k);
        world.step(kFrame);
    }
};

TEST_F(UiKeyTest, AShortcutPressesTheTopmostButtonThatNothingCovers) {
    key(Key::Escape);
    EXPECT_EQ(*journal, (Journal{"h:Repeat"}));
    // A second Escape button on a canvas above takes it.
    auto& top = world.scene().create("Dialog");
    top.add<UiCanvas>().sort_order = 5;
    auto& close = top.create_child("Close");
    // Sits in the corner, well clear of the Back button, so it wins Escape by its canvas's sort
    // order and not by covering the other.
    UiRect::place(close, {0, 0}, {100, 60}, {60, 40});
    close.add<Image>();
    close.add<Button>().on_click.add(*handler, "Ping");
    close.get<Button>().shortcut = Key::Escape;
    key(Key::Escape);
    EXPECT_EQ(journal->back(), "h:Ping");
    // A dimmed backdrop of that dialog covers the first one: only the dialog's reacts.
    close.get<Button>().interactable = false;
    auto& dim = top.create_child("Dim");
    UiRect::stretch(dim);
    dim.add<Image>();
    journal->clear();
    key(Key::Escape);
    // Close is not interactable and Back lies under the backdrop, so Escape finds no button to
    // press.
    EXPECT_TRUE(journal->empty());
}

TEST_F(UiKeyTest, EnterPressesTheFocusedButtonElseTheDefault) {
    key(Key::Enter);
    EXPECT_EQ(*journal, (Journal{"h:Ping"}));
    // The first navigation focuses the default button; right moves to its neighbour.
    world.ui().navigate(NavDirection::Right);
    world.step(kFrame);
    EXPECT_EQ(world.ui().focused(), button);
    world.ui().navigate(NavDirection::Right);
    world.step(kFrame);
    EXPECT_EQ(world.ui().focused(), right);
    EXPECT_TRUE(world.ui().focus_visible());
    // Enter is the first button's shortcut, yet the focused one takes it.
    key(Key::Enter);
    EXPECT_EQ(journal->back(), "h:Take 7");
    // The mouse hides the ring; a hidden focused button is no focus.
    world.ui().pointer_move(UiSystem::kMousePointer, {5, 5});
    world.step(kFrame);
    EXPECT_FALSE(world.ui().focus_visible());
    right->set_active(false);
    // Asked without a step in between: a button that has just been hidden stops being the focus at
    // once.
    EXPECT_EQ(world.ui().focused(), nullptr);
}

TEST_F(UiKeyTest, FocusStaysOffCanvasesThatAreNotNavigable) {
    canvas->get<UiCanvas>().navigable = false;
    world.ui().navigate(NavDirection::Next);
    world.step(kFrame);
    EXPECT_EQ(world.ui().focused(), nullptr);
    // Shortcuts still work there: the HUD's pause button answers Escape.
    key(Key::Escape);
    EXPECT_EQ(*journal, (Journal{"h:Repeat"}));
}

// A panel of options over back and continue, as far to either side of the
// middle option: picking it and going down reaches continue, the way on,
// whichever of the two the panel made first.
TEST_F(UiKeyTest, FromBetweenBackAndTheWayOnTheArrowsGoOn) {
    // Takes the fixture's buttons, with their Enter and Escape shortcuts, out of play.
    canvas->set_active(false);
    for (const bool back_first : {true, false}) {
        SCOPED_TRACE(back_first ? "back made first" : "continue made first");
        auto& panel = world.scene().create("Panel");
        panel.add<UiCanvas>();
        auto place = [&](const char* name, Vec2 offset, std::optional<Key> shortcut) {
            auto& b = panel.create_child(name);
            UiRect::place(b, {0.5f, 0.5f}, {160, 80}, offset);
            b.add<Image>();
            b.add<Button>().on_click.add(*handler, "Ping");
            if (shortcut) b.get<Button>().shortcut = *shortcut;
            return &b;
        };
        SceneObject* option = place("Option", {0, -150}, std::nullopt);
        SceneObject* back = nullptr;
        SceneObject* on = nullptr;
        if (back_first) back = place("Back", {-200, 150}, Key::Escape);
        on = place("Continue", {200, 150}, Key::Enter);
        if (!back_first) back = place("Back", {-200, 150}, Key::Escape);
        auto navigate = [&](NavDirection d) {
            world.ui().navigate(d);
            world.step(kFrame);
            return world.ui().focused();
        };
        // With nothing focused yet, the first move goes to the default button, the one with Enter,
        // whatever the direction.
        EXPECT_EQ(navigate(NavDirection::Up), on);
        EXPECT_EQ(navigate(NavDirection::Up), option);
        // Both lower buttons are 200 across and 300 down from the option, so distance cannot
        // decide; the result must be the same in both passes of the loop.
        EXPECT_EQ(navigate(NavDirection::Down), on);
        EXPECT_EQ(navigate(NavDirection::Left), back);
        // Hides this pass's buttons, including the focused one, so the next pass starts without a
        // focus.
        panel.set_active(false);
    }
}

// A prompt over a driving HUD: while a HUD control can be pressed, the
// arrows steer and move no focus; Tab does. A backdrop that covers the HUD
// (a pause panel) gives the arrows back to the focus.
TEST_F(UiKeyTest, WhileTheDrivingControlsCanBePressedOnlyTabMovesTheFocus) {
    canvas->get<UiCanvas>().navigable = false;
    auto& prompts = world.scene().create("Prompts");
    prompts.add<UiCanvas>().sort_order = 5;
    // Made before the choices so that it lies beneath them: once shown, it covers the HUD's canvas
    // below but leaves the choices free. It has no image yet.
    auto& backdrop = prompts.create_child("Backdrop");
    UiRect::stretch(backdrop);
    backdrop.set_active(false);
    std::vector<SceneObject*> choices;
    for (const float x : {-150.0f, 150.0f}) {
        auto& b = prompts.create_child("Choice");
        // Anchored to the bottom edge and lifted by 100 units; y grows downwards. The first choice
        // is the left one.
        UiRect::place(b, {0.5f, 1.0f}, {160, 80}, {x, -100});
        b.add<Image>();
        b.add<Button>().on_click.add(*handler, "Ping");
        choices.push_back(&b);
    }
    auto navigate = [&](NavDirection d) {
        world.ui().navigate(d);
        world.step(kFrame);
        return world.ui().focused();
    };
    EXPECT_EQ(navigate(NavDirection::Up), nullptr);
    EXPECT_FALSE(world.ui().focus_visible());
    EXPECT_EQ(navigate(NavDirection::Next), choices[0]);
    // Even with a focus in place, the arrow leaves it where it is.
    EXPECT_EQ(navigate(NavDirection::Right), choices[0]);
    // Covered, the HUD has nothing to press: the arrows choose again.
    backdrop.add<Image>();
    backdrop.set_active(true);
    EXPECT_EQ(navigate(NavDirection::Right), choices[1]);
    EXPECT_EQ(navigate(NavDirection::Left), choices[0]);
}

TEST_F(UiKeyTest, HoldKeysHoldAControlAsAFingerWouldWhileItIsOnScreen) {
    auto& pad = right->get<Button>();
    pad.hold_keys = {Key::Space, Key::S};
    // On the same object as the button, so its down and up events show when the hold begins and
    // ends.
    auto& area = right->add<PointerEvents>();
    area.on_down.add(*handler, "Ping");
    area.on_up.add(*handler, "Repeat");
    world.ui().key_down(Key::Space);
    world.ui().key_down(Key::S);
    world.step(kFrame);
    EXPECT_TRUE(pad.pressed());
    EXPECT_EQ(area.held_by(), UiSystem::kKeyPointer);
    // Held until the last of its keys lets go; no click either way.
    world.ui().key_up(Key::Space);
    world.step(kFrame);
    EXPECT_TRUE(pad.pressed());
    world.ui().key_up(Key::S);
    world.step(kFrame);
    EXPECT_FALSE(pad.pressed());
    // One down and one up for two keys. A click would have added "h:Take 7".
    EXPECT_EQ(*journal, (Journal{"h:Ping", "h:Repeat"}));
    // Covered, it is not held.
    auto& cover = canvas->create_child("Cover");
    UiRect::stretch(cover);
    cover.add<Image>();
    key(Key::Space);
    // Still the two entries from before: Space caused neither a down nor an up.
    EXPECT_EQ(journal->size(), 2u);
}

TEST_F(UiTest, ACancelledPointerLetsGoWithoutClicking) {
    world.ui().pointer_down(3, {640, 360});
    world.step(kFrame);
    ASSERT_TRUE(button->get<Button>().pressed());
    // Cancelled where a release would have clicked, since the pointer is still over the button.
    world.ui().pointer_cancel(3);
    world.step(kFrame);
    EXPECT_FALSE(button->get<Button>().pressed());
    EXPECT_TRUE(journal->empty());
}

TEST_F(UiTest, WiringAnUnknownOperationIsAnError) {
    auto sink = std::make_shared<MemorySink>();
    // Has to be in place before the wiring below, which logs its error during the call.
    ScopedLogSink scoped(sink);
    EXPECT_FALSE(button->get<Button>().on_click.add(*handler, "OnNextClik"));
    EXPECT_TRUE(sink->contains(LogLevel::Error, "cannot wire Recorder.OnNextClik"));
}

TEST_F(UiTest, TheClickListenerHearsEachClickThatReachesHandlers) {
    std::vector<std::string> heard;
    world.ui().set_click_listener([&](const SceneObject& b) { heard.push_back(b.name()); });
    // A button without handlers is a held control (a steer button): no click.
    auto& bare = canvas->create_child("Bare");
    UiRect::place(bare, {0.1f, 0.1f}, {100, 80});
    bare.add<Button>();
    // Lets the new button settle into the scene for a frame before its rectangle is used.
    world.step(kFrame);
    click({640, 360});
    click(world.ui().screen_rect(bare)->center());
    // The third click meets a button that is not interactable, so it reaches neither the listener
    // nor the handler, and "Play" is heard once.
    button->get<Button>().interactable = false;
    click({640, 360});
    EXPECT_EQ(heard, (std::vector<std::string>{"Play"}));
    EXPECT_EQ(*journal, (Journal{"h:Ping"}));
}

}  // namespace
}  // namespace vm
