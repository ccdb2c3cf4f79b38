// The runner's expectations: each is one check.

#include <algorithm>
#include <cmath>
#include <sstream>

#include "app/scenario/scenario_runner.h"
#include "engine/anim/animator.h"
#include "engine/audio/master_volume.h"
#include "engine/core/class_info.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/rigid_body.h"
#include "engine/prefs/pref_store.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace vm::app {

namespace {

// The margin is absolute, not relative to the size of the value. It is needed because a decimal
// from a script seldom equals a stored float: 0.3 read as double and 0.3f differ by about 1e-8.
constexpr double kTolerance = 1e-4;

// Default stream precision keeps six significant digits, so 1234.5678 prints as 1234.57. The text
// goes only into the reports; comparisons use the unrounded value.
std::string fmt(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

std::string fmt(const Color& c) {
    return fmt(c.r) + " " + fmt(c.g) + " " + fmt(c.b) + " " + fmt(c.a);
}

bool near(double a, double b) {
    return std::abs(a - b) <= kTolerance;
}

// Reads four entries of `want` without checking its size. The argument counts in the command table
// guarantee them: ambient takes exactly four arguments, and light and paint take five, the first
// being the object reference that numbers() is told to skip.
bool color_near(const Color& c, const std::vector<double>& want) {
    return near(c.r, want[0]) && near(c.g, want[1]) && near(c.b, want[2]) && near(c.a, want[3]);
}

// Converts the tokens from index `from` to the end, so the size of the result depends on the
// argument count alone. The first token that is not a number throws ScriptError.
std::vector<double> numbers(const std::vector<std::string>& tokens, std::size_t from) {
    std::vector<double> out;
    for (std::size_t i = from; i < tokens.size(); ++i)
        out.push_back(parse_number(tokens[i]));
    return out;
}

// "< 5" / "> 5"
bool compare(const std::string& op, double value, double bound) {
    // Both comparisons are strict and use no tolerance: a value of exactly 5 fails "< 5" as well
    // as "> 5".
    if (op == "<") return value < bound;
    if (op == ">") return value > bound;
    // No argument check covers the operator, so a wrong one is found only when the line runs, and
    // stops that line as a script error.
    throw ScriptError("expected < or >, found '" + op + "'");
}

const char* on_off(bool on) {
    return on ? "on" : "off";
}

}  // namespace

void ScenarioRunner::expect_scene(const Args& a) {
    const std::string& name = host_.world().scene().name();
    // The wanted name is looked up in canonical form first and then compared exactly. A null
    // result means no match, so the check fails instead of throwing; testing `want` first also
    // keeps the dereference from happening on null.
    const std::string* want = host_.world().scenes().canonical_name(a[0]);
    check(want && *want == name, "scene " + (name.empty() ? std::string("(none)") : name));
}

// Looks at the object's own flag only, so an active object under an inactive parent passes here
// and still fails expect_visible. expect_inactive is the exact opposite and ignores parents too.
void ScenarioRunner::expect_active(const Args& a) {
    SceneObject& o = resolve_object(a[0]);
    check(o.active_self(), o.path() + " is inactive");
}

void ScenarioRunner::expect_inactive(const Args& a) {
    SceneObject& o = resolve_object(a[0]);
    check(!o.active_self(), o.path() + " is active");
}

void ScenarioRunner::expect_visible(const Args& a) {
    SceneObject& o = resolve_object(a[0]);
    // Visibility needs the object and its parents to be active. The failure text tells the two
    // causes apart: if the object's own flag is on, a parent must be the one switched off. The
    // text is built on success too, where check() drops it.
    check(o.active_in_hierarchy(),
          o.path() + (o.active_self() ? " is under an inactive parent" : " is inactive"));
}

void ScenarioRunner::expect_hidden(const Args& a) {
    SceneObject& o = resolve_object(a[0]);
    check(!o.active_in_hierarchy(), o.path() + " is visible");
}

void ScenarioRunner::expect_text(const Args& a) {
    SceneObject& o = resolve_object(a[0]);
    auto* t = o.try_get<Text>();
    // A missing component is an error in the script, not a failed comparison, so it is thrown and
    // run() reports it as an error. The other component expectations follow the same rule.
    if (!t) throw ScriptError(o.path() + " has no text");
    check(t->text == a[1], "\"" + t->text + "\"");
}

void ScenarioRunner::expect_store(const Args& a) {
    PrefStore& store = host_.prefs();
    bool has = store.has_key(a[0]);
    // Stored values are read as integers only. The absent case gets its own word, so a report can
    // tell a missing key from a stored 0.
    std::string found = has ? std::to_string(store.get_int(a[0])) : "missing";
    // "missing" is a reserved word here and must be tested before the integer parse, which would
    // reject it.
    if (a[1] == "missing") {
        check(!has, found);
        return;
    }
    long long want = parse_integer(a[1]);
    // `has` keeps an absent key from passing on whatever get_int gives for it, for instance when
    // the script wants 0.
    check(has && store.get_int(a[0]) == want, found);
}

// The type of the field decides how the wanted text is read, so "1" suits an integer or a float
// but is an error for a boolean. Floats and doubles are compared with the tolerance, the other
// types exactly. Passing nullptr for the index makes resolve_field reject a bracketed reference.
void ScenarioRunner::expect_field(const Args& a) {
    FieldAccess f = resolve_field(a[0], nullptr);
    const std::string& want = a[1];
    if (auto* b = f.as<bool>()) {
        check(*b == parse_bool(want, "true", "false"), *b ? "true" : "false");
    } else if (auto* i = f.as<std::int32_t>()) {
        // The comparison is done in long long, so a wanted 3000000000 is a plain mismatch and is
        // not wrapped into the 32-bit range.
        check(*i == parse_integer(want), std::to_string(*i));
    } else if (auto* x = f.as<float>()) {
        check(near(*x, parse_number(want)), fmt(*x));
    } else if (auto* d = f.as<double>()) {
        check(near(*d, parse_number(want)), fmt(*d));
    } else if (auto* s = f.as<std::string>()) {
        check(*s == want, "\"" + *s + "\"");
    } else {
        throw ScriptError("'" + a[0] + "' is not an integer, boolean, number or text field");
    }
}

void ScenarioRunner::expect_event(const Args& a) {
    auto events = host_.analytics_events();
    // Counts whole-name matches; a name that merely contains the wanted one does not count.
    const auto n = std::count(events.begin(), events.end(), a[0]);
    // check_event has already limited the arguments to one or three and required the word "count",
    // so the size alone selects the form. A count of 0 is valid and passes when the event was not
    // recorded.
    if (a.size() == 3) {
        // `expect event NAME count N`: exactly N times.
        check(n == parse_integer(a[2]), a[0] + " recorded " + std::to_string(n) + " time(s)");
        return;
    }
    std::string list;
    // The names are joined with single spaces in recording order, so a failed check shows what was
    // recorded instead.
    for (auto& e : events)
        list += (list.empty() ? "" : " ") + e;
    check(n > 0, list.empty() ? "no events" : "events: " + list);
}

void ScenarioRunner::expect_no_event(const Args& a) {
    auto events = host_.analytics_events();
    auto n = std::count(events.begin(), events.end(), a[0]);
    check(n == 0, a[0] + " recorded " + std::to_string(n) + " time(s)");
}

void ScenarioRunner::expect_log(const Args& a) {
    const LogLevel level = parse_log_level(a[0]);
    bool ok = log_->contains(level, a[1]);
    std::string found = "no such line";
    // On failure the same text is looked for at whatever level, to tell a line logged at the wrong
    // level from one not logged at all. This changes only the report, not the result.
    if (!ok) {
        auto records = log_->records();
        // Goes from the back, so the level reported is that of the latest matching record.
        for (auto it = records.rbegin(); it != records.rend(); ++it)
            if (it->text.find(a[1]) != std::string::npos) {
                found = "the line is at level " + std::string(to_string(it->level));
                break;
            }
    }
    check(ok, found);
}

void ScenarioRunner::expect_no_log(const Args& a) {
    const LogLevel level = parse_log_level(a[0]);
    // Serves as both flag and report: a formatted match begins with '[' and so is not empty, which
    // lets the final check test for emptiness alone.
    std::string found;
    for (const LogRecord& r : log_->records()) {
        // The level must be equal, not merely as severe: an error line with this text does not
        // fail a check for warning.
        if (r.level == level && r.text.find(a[1]) != std::string::npos) {
            // Through a stream: building this from string literals makes GCC 12
            // at -O3 report a false -Wrestrict.
            std::ostringstream line;
            line << '[' << to_string(r.level) << "] " << r.tag << ": " << r.text;
            found = line.str();
            break;
        }
    }
    check(found.empty(), found);
}

void ScenarioRunner::expect_position(const Args& a) {
    SceneObject& o = resolve_object(a[0]);
    const Vec3 want(parse_number(a[1]), parse_number(a[2]), parse_number(a[3]));
    const Vec3 at = o.transform().position();
    // Straight-line distance, not a margin per axis. For a wanted 1 2 3, an object at 1 2 3.5 is
    // 0.5 off and passes with a tolerance of 0.5, since the bound is inclusive.
    const double off = glm::length(at - want);
    check(off <= parse_number(a[4]),
          fmt(at.x) + " " + fmt(at.y) + " " + fmt(at.z) + " (" + fmt(off) + " m away)");
}

void ScenarioRunner::expect_timescale(const Args& a) {
    float s = host_.world().clock().time_scale();
    check(near(s, parse_number(a[0])), fmt(s));
}

void ScenarioRunner::expect_volume(const Args& a) {
    float v = MasterVolume::get();
    check(near(v, parse_number(a[0])), fmt(v));
}

void ScenarioRunner::expect_kinematic(const Args& a) {
    SceneObject& bus = require_bus();
    auto* body = bus.try_get<RigidBody>();
    if (!body) throw ScriptError("the bus has no rigid body");
    bool want = parse_bool(a[0], "true", "false");
    check(body->kinematic() == want, body->kinematic() ? "kinematic" : "not kinematic");
}

void ScenarioRunner::expect_engine(const Args& a) {
    auto [idle, max] = host_.engine_volumes();
    // The script gives idle first and then max, in the order of the host's pair, and both must
    // match for the line to pass.
    check(near(idle, parse_number(a[0])) && near(max, parse_number(a[1])),
          fmt(idle) + " " + fmt(max));
}

void ScenarioRunner::expect_speed(const Args& a) {
    float v = host_.bus_speed();
    check(compare(a[0], v, parse_number(a[1])), fmt(v) + " m/s");
}

// Measures the straight line from the stored mark to the present position, not the length of the
// path: a bus that drives a loop back to its mark has travelled 0 m. Without a mark there is
// nothing to measure from, so the line is a script error.
void ScenarioRunner::expect_travelled(const Args& a) {
    if (!mark_) throw ScriptError("no mark: use `mark` first");
    double d = glm::length(require_bus().transform().position() - *mark_);
    check(compare(a[0], d, parse_number(a[1])), fmt(d) + " m");
}

void ScenarioRunner::expect_scheme(const Args& a) {
    int s = host_.input_scheme();
    check(s == parse_integer(a[0]), "scheme " + std::to_string(s));
}

void ScenarioRunner::expect_orbit(const Args& a) {
    bool o = host_.chase_camera_orbit();
    check(o == parse_bool(a[0], "true", "false"), o ? "true" : "false");
}

void ScenarioRunner::expect_renderer(const Args& a) {
    SceneObject& o = resolve_object(a[0]);
    auto* r = o.try_get<MeshRenderer>();
    if (!r) throw ScriptError(o.path() + " has no mesh renderer");
    // Tests the component's own enabled flag, not whether the object is active, so a renderer on
    // an inactive object can still be "on". The image and animator checks work the same way.
    check(r->enabled() == parse_bool(a[1], "on", "off"), on_off(r->enabled()));
}

void ScenarioRunner::expect_image(const Args& a) {
    SceneObject& o = resolve_object(a[0]);
    auto* i = o.try_get<Image>();
    if (!i) throw ScriptError(o.path() + " has no image");
    check(i->enabled() == parse_bool(a[1], "on", "off"), on_off(i->enabled()));
}

void ScenarioRunner::expect_animator(const Args& a) {
    SceneObject& o = resolve_object(a[0]);
    auto* an = o.try_get<Animator>();
    if (!an) throw ScriptError(o.path() + " has no animator");
    check(an->enabled() == parse_bool(a[1], "on", "off"), on_off(an->enabled()));
}

void ScenarioRunner::expect_animstate(const Args& a) {
    SceneObject& o = resolve_object(a[0]);
    auto* an = o.try_get<Animator>();
    if (!an) throw ScriptError(o.path() + " has no animator");
    // An animator with no last state is reported in words, since a pair of empty quotes would be
    // hard to read as a result.
    check(an->last_state() == a[1],
          an->last_state().empty() ? "no state played" : "\"" + an->last_state() + "\"");
}

void ScenarioRunner::expect_sky(const Args& a) {
    // The wanted sky is named through a class field that holds a material, not by the material's
    // own name; the name appears only in the report.
    MaterialRef want = resolve_material(a[0]);
    const MaterialRef& sky = host_.world().scene().render_settings().sky;
    // An unset sky fails even when the referenced field is unset as well; `sky &&` keeps two empty
    // references from counting as a match.
    check(sky && sky == want, sky ? "sky \"" + sky->name + "\"" : "no sky");
}

void ScenarioRunner::expect_ambient(const Args& a) {
    const Color& c = host_.world().scene().render_settings().ambient;
    check(color_near(c, numbers(a, 0)), fmt(c));
}

void ScenarioRunner::expect_light(const Args& a) {
    SceneObject& o = resolve_object(a[0]);
    auto* l = o.try_get<Light>();
    if (!l) throw ScriptError(o.path() + " has no light");
    check(color_near(l->color, numbers(a, 1)), fmt(l->color));
}

void ScenarioRunner::expect_paint(const Args& a) {
    SceneObject& o = resolve_object(a[0]);
    auto* r = o.try_get<MeshRenderer>();
    // Both parts are required, and the renderer is tested first because the material is read
    // through it.
    if (!r || !r->material) throw ScriptError(o.path() + " has no mesh renderer with a material");
    check(color_near(r->material->color, numbers(a, 1)), fmt(r->material->color));
}

void ScenarioRunner::expect_banner(const Args& a) {
    bool want = parse_bool(a[1], "shown", "hidden");
    auto shown = host_.banner_shown(a[0]);
    // An empty optional means the slot name is unknown. It is thrown, so that a misspelt slot does
    // not pass as "hidden".
    if (!shown)
        throw ScriptError("no banner slot '" + a[0] +
                          "' (smallTL, smallTR, largeBL, largeBR, smallBL)");
    check(*shown == want, *shown ? "shown" : "hidden");
}

void ScenarioRunner::expect_interstitial(const Args& a) {
    bool want = parse_bool(a[0], "shown", "hidden");
    bool shown = host_.interstitial_shown();
    check(shown == want, shown ? "shown" : "hidden");
}

void ScenarioRunner::expect_opened(const Args& a) {
    auto opened = host_.last_opened_page();
    // "none" is a reserved word: the line passes only if no page was opened since the script
    // began. Other values must equal the last page exactly.
    if (a[0] == "none") {
        check(!opened, opened ? "\"" + *opened + "\"" : "none");
        return;
    }
    check(opened && *opened == a[0], opened ? "\"" + *opened + "\"" : "none");
}

}  // namespace vm::app
