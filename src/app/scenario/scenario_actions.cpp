// The runner's actions: what a player (or the test set-up) does.

#include <cmath>

#include "app/player_press.h"
#include "app/scenario/scenario_runner.h"
#include "engine/anim/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/class_info.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/volume.h"
#include "engine/prefs/pref_store.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"

namespace vm::app {

// Each pass is one host frame, so a count of zero or less returns without running any.
void ScenarioRunner::run_frames(long long frames) {
    for (long long i = 0; i < frames; ++i)
        host_.frame();
}

// a[0] is read before any size is checked, so the caller must pass at least one argument. The
// exact counts are then checked per subcommand, before a key or value is read.
void ScenarioRunner::act_store(const Args& a) {
    if (a[0] == "set") {
        if (a.size() != 3) throw ScriptError("usage: store set KEY INT");
        host_.prefs().set_int(a[1], parse_int32(a[2]));
    } else if (a[0] == "delete") {
        if (a.size() != 2) throw ScriptError("usage: store delete KEY");
        host_.prefs().delete_key(a[1]);
    } else {
        throw ScriptError("store set or store delete, not '" + a[0] + "'");
    }
}

void ScenarioRunner::act_boot(const Args&) {
    host_.boot();
}

void ScenarioRunner::act_load(const Args& a) {
    // Asking for the scene first lets a misspelt name be reported apart from a known scene that
    // fails to load.
    if (!host_.world().scenes().has_scene(a[0])) throw ScriptError("no scene named '" + a[0] + "'");
    if (!host_.world().load_immediately(a[0]))
        throw ScriptError("scene '" + a[0] + "' did not load");
}

void ScenarioRunner::act_wait(const Args& a) {
    run_frames(parse_seconds_as_frames(a[0]));
}

void ScenarioRunner::act_frames(const Args& a) {
    run_frames(parse_frame_count(a[0]));
}

// The aim, with its verdict on whether the widget is reached, is taken before the pointer goes
// down, because the frames run by the press may change what is on top. A covered widget still lets
// the press through to whatever covers it; only afterwards does the action fail.
void ScenarioRunner::press_and_release(SceneObject& object, long long hold_frames) {
    // The press goes where a finger would go; whatever is on top there gets it.
    const PressAim aim = aim_target(object, true);
    press_pointer(host_.world().ui(), aim.at, hold_frames, [&] { host_.frame(); });
    if (!aim.reaches) throw ActionFailed(object.path() + " is covered by " + aim.cover());
}

// Turns both kinds of refusal into ActionFailed, so callers get a usable aim or none at all. With
// an interstitial up it throws before any pointer event is sent, unlike a covering widget, which
// the callers report after the press.
PressAim ScenarioRunner::aim_target(SceneObject& object, bool must_catch_pointer) {
    // An interstitial lies over the whole game and takes every press: the
    // game under it gets none.
    bool ad_on_show = false;
    try {
        ad_on_show = host_.interstitial_shown();
    } catch (const NotAvailable&) {
        // A host without ads has no interstitial to cover anything.
    }
    if (ad_on_show) throw ActionFailed(object.path() + " is covered by the interstitial on show");
    std::string why;
    auto aim = aim_at(host_.world().ui(), object, must_catch_pointer, why);
    if (!aim) throw ActionFailed(why);
    return *aim;
}

void ScenarioRunner::act_press(const Args& a) {
    // One frame held is the shortest press; press_pointer adds a frame for the release, so the
    // action takes two.
    press_and_release(resolve_button(a[0]), 1);
}

void ScenarioRunner::act_hold(const Args& a) {
    press_and_release(resolve_button(a[0]), parse_seconds_as_frames(a[1]));
}

void ScenarioRunner::act_drag(const Args& a) {
    SceneObject& object = resolve_button(a[0]);
    const Vec2 delta{static_cast<float>(parse_number(a[1])),
                     static_cast<float>(parse_number(a[2]))};
    // A duration of zero still needs one frame of movement. With the frame after going down and
    // the one after coming up, `drag 100 0` over 0 seconds takes three frames.
    const long long frames = std::max<long long>(1, parse_seconds_as_frames(a[3]));
    // Passing false lets a drag start on any visible object with an area, not just a button or
    // pointer area.
    const PressAim aim = aim_target(object, false);
    drag_pointer(host_.world().ui(), {UiSystem::kMousePointer, aim.at}, delta, frames,
                 [&] { host_.frame(); });
    if (!aim.reaches) throw ActionFailed(object.path() + " is covered by " + aim.cover());
}

// Splits at the first dot, so `Foo.bar 3` finds class `Foo`, operation `bar` and argument 3. The
// class, operation, argument count, live instance and number are all checked before dispatch, so a
// ScriptError from here means the operation has not run.
void ScenarioRunner::act_call(const Args& a) {
    auto dot = a[0].find('.');
    if (dot == std::string::npos) throw ScriptError("usage: call Class.operation [INT]");
    std::string class_name = a[0].substr(0, dot);
    std::string op_name = a[0].substr(dot + 1);
    const ClassInfo* info = ClassRegistry::global().find(class_name);
    if (!info) throw ScriptError("no behaviour class named '" + class_name + "'");
    const Operation* op = info->find_operation(op_name);
    if (!op) throw ScriptError(class_name + " has no operation '" + op_name + "'");
    if (op->takes_int && a.size() < 2) throw ScriptError(a[0] + " takes a number");
    if (!op->takes_int && a.size() > 1) throw ScriptError(a[0] + " takes no argument");
    Behaviour* live = host_.world().find_behaviour(*info);
    if (!live) throw ScriptError("no live " + class_name + " in the scene");
    int arg = op->takes_int ? parse_int32(a[1]) : 0;
    host_.world().dispatch(*live, op_name, [&] { op->call(*live, arg); });
    host_.world().settle();
}

void ScenarioRunner::act_contact(const Args& a) {
    SceneObject& bus = require_bus();
    const std::string& what = a[0];
    // A dot, slash or hash marks an object reference, as does the word `bus`; anything else is
    // taken as a tag. `/Road/Kerb` is looked up, while `Anim` makes a new volume, so a tag
    // containing one of those characters cannot be used here.
    bool is_ref = what == "bus" || what.find_first_of("./#") != std::string::npos;
    Volume* volume = nullptr;
    if (is_ref) {
        SceneObject& o = resolve_object(what);
        volume = o.try_get<Volume>();
        if (!volume) throw ScriptError(o.path() + " has no volume");
    } else {
        // A fresh trigger volume with that tag where the bus stands. Animation
        // triggers sit under an object whose animator starts disabled.
        Scene& scene = host_.world().scene();
        // The counter goes up before use, keeping names distinct across calls: from 0, the first
        // volume is `ScenarioVolume1` and its animated parent, if it has one,
        // `ScenarioVolume1Animated`.
        std::string name = "ScenarioVolume" + std::to_string(++volumes_made_);
        SceneObject* parent = nullptr;
        if (what == "Anim" || what == "Animate") {
            parent = &scene.create(name + "Animated");
            auto& animator = parent->add<Animator>();
            animator.set_enabled(false);
        }
        SceneObject& o = parent ? parent->create_child(name) : scene.create(name);
        o.set_tag(what);
        o.transform().set_position(bus.transform().position());
        auto& box = o.add<BoxVolume>();
        box.is_trigger = true;
        volume = &box;
        host_.world().settle();
    }
    // Both branches arrive with a volume that is not null. The contact is handed to the host
    // directly, so a referenced volume need not be anywhere near the bus. A volume made above is
    // not removed here.
    host_.begin_contact(bus, *volume);
}

void ScenarioRunner::act_drive(const Args& a) {
    // The default is the longest a level should ever take.
    double seconds = a.empty() ? 300.0 : parse_number(a[0]);
    host_.drive(seconds);
}

void ScenarioRunner::act_network(const Args& a) {
    host_.set_network(parse_bool(a[0], "on", "off"));
}

void ScenarioRunner::act_ads(const Args& a) {
    const std::string& what = a[0];
    if (what == "fill") {
        if (a.size() != 2) throw ScriptError("usage: ads fill on|off");
        host_.set_ads_fill(parse_bool(a[1], "on", "off"));
    } else if (what == "latency") {
        // Used when `ads latency` comes without a value.
        double s = 0.5;
        if (a.size() == 2) {
            parse_seconds_as_frames(a[1]);  // checks the range
            // The frame count from the check is thrown away: the host gets the seconds as written,
            // not rounded to frames.
            s = parse_number(a[1]);
        }
        host_.set_ads_latency(s);
    } else if (what == "close" || what == "leave") {
        if (a.size() != 1) throw ScriptError("usage: ads " + what);
        // Just one of the two host calls is made, and false from either means there was no
        // interstitial to act on.
        bool done = what == "close" ? host_.close_interstitial() : host_.leave_through_ad();
        if (!done) throw ActionFailed("no interstitial is on show");
    } else {
        throw ScriptError("ads fill, latency, close or leave, not '" + what + "'");
    }
}

void ScenarioRunner::act_screenshot(const Args& a) {
    host_.screenshot(a[0]);
}

void ScenarioRunner::act_mark(const Args&) {
    // A later mark replaces the earlier one.
    mark_ = require_bus().transform().position();
}

}  // namespace vm::app
