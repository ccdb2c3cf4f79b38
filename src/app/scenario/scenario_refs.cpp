// How the runner turns references into scene objects, fields and buttons.

#include <algorithm>

#include "app/scenario/scenario_runner.h"
#include "engine/core/behaviour.h"
#include "engine/core/class_info.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"

namespace vm::app {

namespace {

// "LevelManager.Skybox[1]" -> class "LevelManager", field "Skybox", index 1.
struct FieldRef {
    std::string class_name;
    std::string member;
    // Empty when the reference has no brackets, which differs from an index of 0.
    std::optional<long long> index;
};

FieldRef split_field_ref(const std::string& ref) {
    auto dot = ref.find('.');
    // Both sides of the first dot must be non-empty, so ".field" and "Class." are refused. Later
    // dots stay in the member name.
    if (dot == std::string::npos || dot == 0 || dot + 1 == ref.size())
        throw ScriptError("'" + ref + "' is not a Class.field reference");
    FieldRef r{ref.substr(0, dot), ref.substr(dot + 1), std::nullopt};
    auto open = r.member.find('[');
    if (open != std::string::npos) {
        if (r.member.back() != ']') throw ScriptError("'" + ref + "': unclosed '['");
        // For "Skybox[1]" the size is 9 and `open` is 6, so one character (9 - 6 - 2) is taken
        // from position 7. Empty brackets give an empty string, which parse_integer rejects. The
        // index must be read before the resize below cuts it off.
        r.index = parse_integer(r.member.substr(open + 1, r.member.size() - open - 2));
        r.member.resize(open);
    }
    return r;
}

const ClassInfo& find_class(const std::string& name) {
    const ClassInfo* info = ClassRegistry::global().find(name);
    if (!info) throw ScriptError("no behaviour class named '" + name + "'");
    return *info;
}

}  // namespace

// Turns "Class.field" into access to the field itself. `index` is how a caller says that it
// accepts arrays: when given, it receives the index or nullopt, and the caller must check it
// against the array; when null, an index in the reference is an error.
FieldAccess ScenarioRunner::resolve_field(const std::string& ref, std::optional<long long>* index) {
    FieldRef r = split_field_ref(ref);
    const ClassInfo& info = find_class(r.class_name);
    const Field* field = info.find_field(r.member);
    if (!field) throw ScriptError(r.class_name + " has no field '" + r.member + "'");
    Behaviour* live = nullptr;
    // Only instance fields need a live behaviour. For a static field `live` stays null, so such a
    // field can be read when no object of the class is in the scene.
    if (!field->is_static) {
        live = host_.world().find_behaviour(info);
        if (!live) throw ScriptError("no live " + r.class_name + " in the scene");
    }
    if (index)
        *index = r.index;
    else if (r.index)
        throw ScriptError("'" + ref + "': this field is not an array");
    return field->access(live);
}

SceneObject& ScenarioRunner::require_bus() {
    // A host without this capability throws NotAvailable here, which passes through and is
    // reported as a failed check; null means that there is a host but no bus at the moment.
    SceneObject* bus = host_.bus();
    if (!bus) throw ScriptError("there is no bus in play");
    return *bus;
}

SceneObject& ScenarioRunner::resolve_object(const std::string& ref) {
    // Child steps: "GameManager.GasBtn#1#0".
    auto hash = ref.find('#');
    // Without a '#' `hash` is npos, and substr then returns the whole reference.
    std::string base = ref.substr(0, hash);
    SceneObject* object = nullptr;
    if (base == "bus") {
        object = &require_bus();
    } else if (!base.empty() && base.front() == '/') {
        object = host_.world().find_path(base);
        if (!object) throw ScriptError("no object at " + base);
    } else {
        std::optional<long long> index;
        FieldAccess access = resolve_field(base, &index);
        // Points at the handle inside the field, so the object it refers to is looked up once,
        // below, for arrays and single fields alike.
        const ObjRef* handle = nullptr;
        if (auto* array = access.as<ObjArray>()) {
            if (!index) throw ScriptError("'" + base + "' is an array: give an index");
            if (*index < 0 || *index >= array->size())
                throw ScriptError("'" + base + "': index outside an array of " +
                                  std::to_string(array->size()));
            handle = &(*array)[*index];
        } else if (auto* single = access.as<ObjRef>()) {
            if (index) throw ScriptError("'" + base + "' is not an array");
            handle = single;
        } else {
            throw ScriptError("'" + base + "' is not a scene-object field");
        }
        object = handle->get();
        // A null object has two causes, and the handle remembers whether it was ever set, so the
        // message can tell them apart.
        if (!object)
            throw ScriptError("'" + base + "' is " + (handle->was_set() ? "destroyed" : "not set"));
    }
    // Walks down one child per step. For "bus#1#0", `hash` is 3 and `next` is 5, giving child 1;
    // then `hash` is 5 and `next` is npos, giving child 0 of that child. On the last step the
    // length is far too large and substr clips it to the end. An empty step, as in "bus#", is
    // rejected by parse_integer.
    while (hash != std::string::npos) {
        auto next = ref.find('#', hash + 1);
        long long k = parse_integer(ref.substr(hash + 1, next - hash - 1));
        if (k < 0 || k >= static_cast<long long>(object->child_count()))
            throw ScriptError(object->path() + " has no child " + std::to_string(k));
        object = &object->child(static_cast<std::size_t>(k));
        hash = next;
    }
    return *object;
}

SceneObject& ScenarioRunner::resolve_button(const std::string& ref) {
    // "Class.operation": the first visible button wired to that handler.
    auto dot = ref.find('.');
    // Paths, child steps and indexed fields cannot name an operation, so they go straight to
    // resolve_object.
    if (dot != std::string::npos && ref.front() != '/' && ref.find('#') == std::string::npos &&
        ref.find('[') == std::string::npos) {
        std::string class_name = ref.substr(0, dot);
        std::string member = ref.substr(dot + 1);
        const ClassInfo& info = find_class(class_name);
        // A field wins over an operation of the same name, so such a reference means the object
        // held in the field.
        if (!info.find_field(member) && info.find_operation(member)) {
            SceneObject* found = nullptr;
            host_.world().for_each_object([&](SceneObject& o) {
                // The walk is not stopped at a match, so `found` keeps later buttons from
                // replacing the first one.
                if (found || !o.active_in_hierarchy()) return;
                auto* b = o.try_get<Button>();
                if (b && b->enabled() && b->on_click.calls(class_name, member)) found = &o;
            });
            // The reference is valid but nothing can be pressed now, so this counts as a failed
            // check and not as a script error.
            if (!found) throw ActionFailed("no visible button is wired to " + ref);
            return *found;
        }
    }
    return resolve_object(ref);
}

MaterialRef ScenarioRunner::resolve_material(const std::string& ref) {
    std::optional<long long> index;
    FieldAccess access = resolve_field(ref, &index);
    if (auto* array = access.as<MaterialArray>()) {
        if (!index) throw ScriptError("'" + ref + "' is an array: give an index");
        if (*index < 0 || *index >= array->size())
            throw ScriptError("'" + ref + "': index outside an array of " +
                              std::to_string(array->size()));
        return (*array)[*index];
    }
    // The reference is returned as it stands and may be unset; the caller has to test it, as
    // expect_sky does with its own sky.
    if (auto* single = access.as<MaterialRef>()) return *single;
    throw ScriptError("'" + ref + "' is not a material field");
}

}  // namespace vm::app
