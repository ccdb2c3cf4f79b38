/*
 * Checks which objects pressable_now offers on a canvas that holds one button for each reason to
 * be left out: inactive, without area, disabled or covered. MonkeyProbe gives the buttons
 * something to call, and PressableTest turns the result into paths, so that the list is compared
 * with its order. The same scene then shows which presses share a kind and which controls are
 * held.
 */
#include "app/monkey/pressable.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "content/scene_kit.h"
#include "engine/core/behaviour.h"
#include "engine/ui/button.h"
#include "support/scene_test.h"

namespace vm::app {
namespace {

// Its methods are empty because no button is pressed here; they only have to exist under the names
// the buttons are bound to.
class MonkeyProbe : public Behaviour {
    VM_BEHAVIOUR(MonkeyProbe)
public:
    void Pick(std::int32_t) {}
    void Back() {}
};

const ClassInfo& MonkeyProbe::static_class_info() {
    static const ClassInfo info = ClassInfo::define<MonkeyProbe>("MonkeyProbe")
                                      .op("Pick", &MonkeyProbe::Pick)
                                      .op("Back", &MonkeyProbe::Back)
                                      .build();
    return info;
}

struct PressableTest : test::SceneTest {
    std::vector<std::string> paths() {
        std::vector<std::string> out;
        for (const auto& p : pressable_now(world))
            out.push_back(p.object->path());
        return out;
    }
    // The result refers into all, so the caller has to keep that vector alive; a call on a
    // temporary would leave it dangling.
    const Pressable& find(const std::vector<Pressable>& all, const std::string& path) {
        auto it = std::find_if(all.begin(), all.end(),
                               [&](const Pressable& p) { return p.object->path() == path; });
        EXPECT_NE(it, all.end()) << path;
        return *it;
    }
};

TEST_F(PressableTest, OnlyWhatAPressAtItsCentreReaches) {
    load([](Scene& s) {
        using namespace content;
        auto& probe = s.create("Game").add<MonkeyProbe>();
        auto& canvas = make_canvas(s, "Canvas");
        // Positions are centres: Level1 spans x from 30 to 130 and Level2 from 150 to 250, so
        // neither lies over the other.
        make_button(canvas, "Level1", {anchor::kTopLeft, {100, 60}, {80, 60}}, "1", probe, "Pick",
                    1);
        make_button(canvas, "Level2", {anchor::kTopLeft, {100, 60}, {200, 60}}, "2", probe, "Pick",
                    2);
        make_button(canvas, "Hidden", {anchor::kTopLeft, {100, 60}, {320, 60}}, "", probe, "Back")
            .set_active(false);
        make_button(canvas, "NoArea", {anchor::kTopLeft, {0, 0}, {440, 60}}, "", probe, "Back");
        auto& off = make_button(canvas, "Disabled", {anchor::kTopLeft, {100, 60}, {560, 60}}, "",
                                probe, "Back");
        off.get<Button>().set_enabled(false);
        // Behind the cover, which a later sibling is drawn over.
        make_button(canvas, "Covered", {anchor::kCenter, {100, 60}}, "", probe, "Back");
        // Its 300 x 200 hide the whole 100 x 60 button at the same centre, and being half
        // transparent does not let a press through. The panel has no handler, so it is not offered
        // itself.
        make_panel(canvas, "Cover", {0, 0, 0, 0.5f}, {anchor::kCenter, {300, 200}});
        // A pad: a button that calls nothing, read while held down.
        auto& pad = make_panel(canvas, "Pad", {0, 1, 0, 1}, {anchor::kBottomRight, {120, 120}});
        pad.add<Button>();
        auto& brake = make_panel(canvas, "Brake", {1, 0, 0, 1}, {anchor::kBottomLeft, {120, 120}});
        // There is no Button on this one: a handler for the pointer going down is enough to be
        // offered.
        brake.add<PointerEvents>().on_down.add(probe, "Back");
    });
    EXPECT_EQ(paths(), (std::vector<std::string>{"/Canvas/Level1", "/Canvas/Level2", "/Canvas/Pad",
                                                 "/Canvas/Brake"}));
    auto all = pressable_now(world);
    // Both level buttons are one kind of press; the pads each their own, and held.
    EXPECT_EQ(find(all, "/Canvas/Level1").kind, find(all, "/Canvas/Level2").kind);
    EXPECT_FALSE(find(all, "/Canvas/Level1").held_control);
    EXPECT_TRUE(find(all, "/Canvas/Pad").held_control);
    EXPECT_TRUE(find(all, "/Canvas/Brake").held_control);
    EXPECT_NE(find(all, "/Canvas/Pad").kind, find(all, "/Canvas/Brake").kind);
}

}  // namespace
}  // namespace vm::app
