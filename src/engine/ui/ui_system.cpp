#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace vm {

void UiSystem::pointer_down(int id, Vec2 position) {
    queue_.push_back({PointerEvent::Down, id, position});
}
void UiSystem::pointer_move(int id, Vec2 position) {
    queue_.push_back({PointerEvent::Move, id, position});
}
void UiSystem::pointer_up(int id, Vec2 position) {
    queue_.push_back({PointerEvent::Up, id, position});
}

void UiSystem::begin_frame() {
    gui_events_.clear();
}

std::vector<SceneObject*> UiSystem::canvases() const {
    std::vector<SceneObject*> out;
    world_.for_each_object([&](SceneObject& o) {
        if (o.try_get<UiCanvas>() && o.active_in_hierarchy()) out.push_back(&o);
    });
    std::stable_sort(out.begin(), out.end(), [](SceneObject* a, SceneObject* b) {
        return a->get<UiCanvas>().sort_order < b->get<UiCanvas>().sort_order;
    });
    return out;
}

std::optional<ScreenRect> UiSystem::screen_rect(const SceneObject& object) const {
    if (object.try_get<UiCanvas>()) return ScreenRect{0, 0, screen_size_.x, screen_size_.y};
    if (!object.parent()) return std::nullopt;
    auto parent = screen_rect(*object.parent());
    if (!parent) return std::nullopt;
    const UiRect* r = object.try_get<UiRect>();
    if (!r) return parent;
    float s = canvas_scale();
    float x0 = parent->x + r->anchor_min.x * parent->w + r->offset_min.x * s;
    float y0 = parent->y + r->anchor_min.y * parent->h + r->offset_min.y * s;
    float x1 = parent->x + r->anchor_max.x * parent->w + r->offset_max.x * s;
    float y1 = parent->y + r->anchor_max.y * parent->h + r->offset_max.y * s;
    return ScreenRect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool UiSystem::catches_pointer(const SceneObject& o) {
    if (auto* b = o.try_get<Button>(); b && b->enabled()) return true;
    if (auto* p = o.try_get<PointerEvents>(); p && p->enabled()) return true;
    if (auto* i = o.try_get<Image>(); i && i->enabled() && i->raycast_target) return true;
    if (auto* t = o.try_get<Text>(); t && t->enabled() && t->raycast_target) return true;
    return false;
}

namespace {
// Front to back: later siblings and children are drawn over earlier ones.
SceneObject* hit_in(const UiSystem& ui, SceneObject& o, Vec2 p,
                    bool (*catches)(const SceneObject&)) {
    if (!o.active_self() || o.destroyed()) return nullptr;
    const auto& kids = o.children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if (SceneObject* hit = hit_in(ui, **it, p, catches)) return hit;
    if (!catches(o)) return nullptr;
    auto rect = ui.screen_rect(o);
    return rect && rect->contains(p) ? &o : nullptr;
}
}  // namespace

SceneObject* UiSystem::hit_test(Vec2 position) const {
    auto list = canvases();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (SceneObject* hit = hit_in(*this, **it, position, &UiSystem::catches_pointer))
            return hit;
    return nullptr;
}

SceneObject* UiSystem::press_target(SceneObject* hit) const {
    for (SceneObject* o = hit; o; o = o->parent()) {
        if (auto* b = o->try_get<Button>(); b && b->enabled()) return o;
        if (auto* p = o->try_get<PointerEvents>(); p && p->enabled()) return o;
    }
    return nullptr;
}

UiSystem::PointerState& UiSystem::state(int id) {
    for (auto& s : pointers_)
        if (s.id == id) return s;
    pointers_.push_back({id, {}, {}, false});
    return pointers_.back();
}

void UiSystem::process_pointer_events() {
    // Handlers may queue more events (they should not, but a copy keeps the
    // walk safe) and may change what is on screen between events.
    auto events = std::move(queue_);
    queue_.clear();
    for (const auto& e : events)
        handle(e);
}

void UiSystem::update_hover(PointerState& s, SceneObject* hit) {
    std::vector<Handle<SceneObject>> chain;
    for (SceneObject* o = hit; o; o = o->parent())
        if (o->try_get<PointerEvents>()) chain.push_back(o->handle());
    auto contains = [](const std::vector<Handle<SceneObject>>& list, const Handle<SceneObject>& h) {
        return std::any_of(list.begin(), list.end(), [&](auto& x) { return x.same_as(h); });
    };
    auto old = std::move(s.hovered);
    s.hovered = chain;
    for (auto& h : old) {
        if (contains(chain, h)) continue;
        if (SceneObject* o = h.get())
            if (auto* p = o->try_get<PointerEvents>()) {
                p->hovered_count_ = std::max(0, p->hovered_count_ - 1);
                p->on_exit.invoke(world_);
            }
    }
    for (auto& h : chain) {
        if (contains(old, h)) continue;
        if (SceneObject* o = h.get())
            if (auto* p = o->try_get<PointerEvents>()) {
                ++p->hovered_count_;
                p->on_enter.invoke(world_);
            }
    }
}

void UiSystem::handle(const PointerEvent& e) {
    Input& input = world_.input();
    bool mouse = e.id == kMousePointer;
    if (mouse) {
        input.set_mouse_position(e.position);
        if (e.kind != PointerEvent::Move) input.set_mouse_button(0, e.kind == PointerEvent::Down);
    } else {
        auto touches = input.touches();
        auto it =
            std::find_if(touches.begin(), touches.end(), [&](auto& t) { return t.id == e.id; });
        if (it == touches.end())
            it = touches.insert(touches.end(), Touch{e.id, e.position, {0, 0}});
        it->delta += e.position - it->position;
        it->position = e.position;
        it->phase = e.kind == PointerEvent::Down ? TouchPhase::Began
                    : e.kind == PointerEvent::Up ? TouchPhase::Ended
                                                 : TouchPhase::Moved;
        input.set_touches(std::move(touches));
    }

    PointerState& s = state(e.id);
    SceneObject* hit = hit_test(e.position);
    update_hover(s, hit);

    switch (e.kind) {
        case PointerEvent::Down: {
            s.down = true;
            gui_events_.push_back({GuiEventType::MouseDown, e.position, 0});
            SceneObject* target = press_target(hit);
            s.pressed = target ? target->handle() : Handle<SceneObject>();
            if (!target) break;
            if (auto* b = target->try_get<Button>(); b && b->interactable) b->pressed_by_ = e.id;
            if (auto* p = target->try_get<PointerEvents>()) {
                p->held_by_ = e.id;
                p->on_down.invoke(world_);
            }
            break;
        }
        case PointerEvent::Move:
            if (s.down) gui_events_.push_back({GuiEventType::MouseDrag, e.position, 0});
            break;
        case PointerEvent::Up: {
            s.down = false;
            gui_events_.push_back({GuiEventType::MouseUp, e.position, 0});
            SceneObject* pressed = s.pressed.get();
            s.pressed.reset();
            if (!pressed) break;
            auto* p = pressed->try_get<PointerEvents>();
            if (p && p->held_by_ == e.id) {
                p->held_by_ = -1;
                p->on_up.invoke(world_);
            }
            auto* b = pressed->try_get<Button>();
            if (b && b->pressed_by_ == e.id) {
                b->pressed_by_ = -1;
                bool over = press_target(hit) == pressed;
                if (over && b->interactable && b->enabled() && pressed->active_in_hierarchy()) {
                    if (click_listener_ && !b->on_click.empty()) click_listener_(*pressed);
                    b->on_click.invoke(world_);
                }
            }
            break;
        }
    }
    if (!mouse && e.kind == PointerEvent::Up) {
        // A lifted finger leaves every area it was over.
        update_hover(s, nullptr);
        std::erase_if(pointers_, [&](auto& p) { return p.id == e.id; });
    }
}

}  // namespace vm
