/*
 * Finds the controls a press would reach by asking the UI rather than by looking at the objects
 * alone. Each object with a live button or pointer area is aimed at, and the topmost thing at that
 * point is traced up its parents. The object is listed only if that trace ends at itself.
 */
#include "app/monkey/pressable.h"

#include <string>

#include "app/player_press.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"

namespace vm::app {

namespace {

// The widget a press that lands on `hit` goes to, as the UI routes it: the
// nearest enabled button or pointer area of it and its parents.
SceneObject* press_target(SceneObject* hit) {
    for (SceneObject* o = hit; o; o = o->parent()) {
        // Only enabled() is asked here, so a button that is not interactable still ends the search
        // instead of passing the press to a parent.
        if (auto* b = o->try_get<Button>(); b && b->enabled()) return o;
        if (auto* p = o->try_get<PointerEvents>(); p && p->enabled()) return o;
    }
    return nullptr;
}

void add_calls(std::string& kind, const BindingList& list) {
    for (const auto& b : list.bindings())
        kind += b.operation + " ";
}

std::string kind_of(SceneObject& o, const Button* button, const PointerEvents* area) {
    std::string kind;
    if (button) add_calls(kind, button->on_click);
    if (area) {
        add_calls(kind, area->on_down);
        add_calls(kind, area->on_up);
    }
    return kind.empty() ? o.path() : kind;
}

}  // namespace

std::vector<Pressable> pressable_now(World& world) {
    UiSystem& ui = world.ui();
    std::vector<Pressable> out;
    world.for_each_object([&](SceneObject& o) {
        auto* button = o.try_get<Button>();
        auto* area = o.try_get<PointerEvents>();
        bool live_button = button && button->enabled() && button->interactable;
        bool live_area = area && area->enabled();
        if (!(live_button || live_area) || !o.active_in_hierarchy()) return;
        std::string why;
        auto aim = aim_at(ui, o, true, why);
        // If a child with its own button lies on top at the aimed point, the trace ends at the
        // child and this object is left out.
        if (!aim || !aim->reaches || press_target(aim->top) != &o) return;
        // Without a live area the button must be live, so it is not null here.
        bool held = live_area || button->on_click.empty();
        out.push_back({&o, aim->at, held, kind_of(o, button, area)});
    });
    return out;
}

}  // namespace vm::app
