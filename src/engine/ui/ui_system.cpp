/*
 * Turns queued pointer, key and navigation input into hover, press, click, hold and focus changes
 * on a tree of UI objects. The input methods just append to queue_; process_pointer_events replays
 * it in order, and the handlers run from there. A pointer event goes through hit_test, which finds
 * the front object at a point, then press_target, which climbs to the button or event area that
 * owns it. Keys and navigation work on reachable_buttons, listed back to front. Pointers, held
 * keys and focus keep objects as handles, since a handler may destroy them between events.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace vm {

void UiSystem::pointer_down(int id, Vec2 position) {
    queue_.push_back({QueuedEvent::Down, id, position});
}
void UiSystem::pointer_move(int id, Vec2 position) {
    queue_.push_back({QueuedEvent::Move, id, position});
}
void UiSystem::pointer_up(int id, Vec2 position) {
    queue_.push_back({QueuedEvent::Up, id, position});
}
// A cancel carries no position; handle_pointer puts in the last known one.
void UiSystem::pointer_cancel(int id) {
    queue_.push_back({QueuedEvent::Cancel, id});
}
void UiSystem::key_down(Key key) {
    queue_.push_back({.kind = QueuedEvent::KeyDown, .key = key});
}
void UiSystem::key_up(Key key) {
    queue_.push_back({.kind = QueuedEvent::KeyUp, .key = key});
}
void UiSystem::navigate(NavDirection direction) {
    queue_.push_back({.kind = QueuedEvent::Navigate, .direction = direction});
}

// Events pile up over every process_pointer_events call until this clears them, so call it before
// the frame's processing, or that frame's events are lost.
void UiSystem::begin_frame() {
    gui_events_.clear();
}

float UiSystem::canvas_scale() const {
    return std::min(screen_size_.x / UiCanvas::kReferenceWidth,
                    screen_size_.y / UiCanvas::kReferenceHeight);
}

// Active canvases from back to front. The sort is stable, so canvases of equal sort_order keep the
// order in which the world visits them; callers wanting the topmost walk the list in reverse.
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

// Anchors scale with the parent, offsets with the canvas. On a 1920x1080 screen the scale is 1.5,
// so both x anchors at 0.5 with offsets -100 and 100 give 960 - 150 = 810 to 960 + 150 = 1110, a
// width of 300. Corners that cross give size 0, which contains no point. Without a UiRect the
// child takes the parent's whole rectangle.
ScreenRect UiSystem::child_rect(const ScreenRect& parent, const UiRect* r) const {
    if (!r) return parent;
    const float s = canvas_scale();
    const float x0 = parent.x + r->anchor_min.x * parent.w + r->offset_min.x * s;
    const float y0 = parent.y + r->anchor_min.y * parent.h + r->offset_min.y * s;
    const float x1 = parent.x + r->anchor_max.x * parent.w + r->offset_max.x * s;
    const float y1 = parent.y + r->anchor_max.y * parent.h + r->offset_max.y * s;
    return ScreenRect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Recurses up to the nearest canvas, which always fills the screen, then applies each UiRect on
// the way back down. An object with no canvas at or above it has no rectangle.
std::optional<ScreenRect> UiSystem::screen_rect(const SceneObject& object) const {
    if (object.try_get<UiCanvas>()) return ScreenRect{0, 0, screen_size_.x, screen_size_.y};
    if (!object.parent()) return std::nullopt;
    auto parent = screen_rect(*object.parent());
    if (!parent) return std::nullopt;
    return child_rect(*parent, object.try_get<UiRect>());
}

// A button that is enabled but not interactable still catches the pointer, so a greyed button
// blocks what lies behind it.
bool UiSystem::catches_pointer(const SceneObject& o) {
    if (auto* b = o.try_get<Button>(); b && b->enabled()) return true;
    if (auto* p = o.try_get<PointerEvents>(); p && p->enabled()) return true;
    if (auto* i = o.try_get<Image>(); i && i->enabled() && i->raycast_target) return true;
    if (auto* t = o.try_get<Text>(); t && t->enabled() && t->raycast_target) return true;
    return false;
}

namespace {
// Front to back: later siblings and children are drawn over earlier ones.
SceneObject* hit_in(const UiSystem& ui, SceneObject& o, const ScreenRect& rect, Vec2 p,
                    bool (*catches)(const SceneObject&)) {
    // Skipping here drops the whole subtree, so the children of an inactive object can't be hit
    // either.
    if (!o.active_self() || o.destroyed()) return nullptr;
    const auto& kids = o.children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        SceneObject& kid = **it;
        if (SceneObject* hit =
                hit_in(ui, kid, ui.child_rect(rect, kid.try_get<UiRect>()), p, catches))
            return hit;
    }
    // The object is tested after its children and its rectangle does not clip them: a child that
    // sticks out of its parent can still be hit there.
    return catches(o) && rect.contains(p) ? &o : nullptr;
}
}  // namespace

SceneObject* UiSystem::hit_test(Vec2 position) const {
    auto list = canvases();
    const ScreenRect screen{0, 0, screen_size_.x, screen_size_.y};
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (SceneObject* hit = hit_in(*this, **it, screen, position, &UiSystem::catches_pointer))
            return hit;
    return nullptr;
}

// The front object is often a label or picture inside a button, so this climbs to the nearest
// enabled Button or PointerEvents. A button that is not interactable also ends the climb, which
// keeps its presses from reaching an ancestor.
SceneObject* UiSystem::press_target(SceneObject* hit) const {
    for (SceneObject* o = hit; o; o = o->parent()) {
        if (auto* b = o->try_get<Button>(); b && b->enabled()) return o;
        if (auto* p = o->try_get<PointerEvents>(); p && p->enabled()) return o;
    }
    return nullptr;
}

// Finds the pointer's record or adds one that is not down. Adding or erasing records may
// invalidate the returned reference.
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
    // A moved-from vector has unspecified contents, so it is emptied explicitly. Events queued by
    // handlers land here and wait for the next call.
    queue_.clear();
    for (const auto& e : events)
        handle(e);
}

// Compares the event areas above the new hit with those of the last one. Going from child A to
// child B of the same area P turns {A, P} into {B, P}: A gets on_exit, B gets on_enter and P gets
// neither. Exits run before enters.
void UiSystem::update_hover(PointerState& s, SceneObject* hit) {
    std::vector<Handle<SceneObject>> chain;
    for (SceneObject* o = hit; o; o = o->parent())
        if (o->try_get<PointerEvents>()) chain.push_back(o->handle());
    auto contains = [](const std::vector<Handle<SceneObject>>& list, const Handle<SceneObject>& h) {
        return std::any_of(list.begin(), list.end(), [&](auto& x) { return x.same_as(h); });
    };
    auto old = std::move(s.hovered);
    // Stored before any handler runs, so the record already describes the new hover.
    s.hovered = chain;
    for (auto& h : old) {
        if (contains(chain, h)) continue;
        if (SceneObject* o = h.get())
            if (auto* p = o->try_get<PointerEvents>()) {
                // The count is the number of pointers over the area: with two fingers on it,
                // lifting one leaves 1. on_exit still fires for each pointer that leaves.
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

void UiSystem::handle(const QueuedEvent& e) {
    switch (e.kind) {
        case QueuedEvent::KeyDown:
            handle_key_down(e.key);
            return;
        case QueuedEvent::KeyUp:
            // Input is updated first, so an on_up handler run by the release already sees the key
            // as up.
            world_.input().set_key(e.key, false);
            release_by_key(e.key);
            return;
        case QueuedEvent::Navigate:
            handle_navigate(e.direction);
            return;
        default:
            handle_pointer(e);
    }
}

// Works in a fixed order: the world's input state, then hover, then press and release, so handlers
// see input that matches the event.
void UiSystem::handle_pointer(const QueuedEvent& e) {
    Input& input = world_.input();
    const bool mouse = e.id == kMousePointer;
    const bool cancel = e.kind == QueuedEvent::Cancel;
    PointerState& s = state(e.id);
    // Cancelling a pointer that isn't down has no effect on input, hover or the visible focus.
    if (cancel && !s.down) return;
    focus_visible_ = false;
    Vec2 position = e.position;
    if (mouse) {
        if (cancel)
            position = input.mouse_position();
        else
            input.set_mouse_position(position);
        // Down sets the button; Up and Cancel both clear it.
        if (e.kind != QueuedEvent::Move) input.set_mouse_button(0, e.kind == QueuedEvent::Down);
    } else {
        auto touches = input.touches();
        auto it =
            std::find_if(touches.begin(), touches.end(), [&](auto& t) { return t.id == e.id; });
        if (cancel && it != touches.end()) position = it->position;
        if (it == touches.end()) it = touches.insert(touches.end(), Touch{e.id, position, {0, 0}});
        // Movement adds up over several events: from x 10 to 14 and then 20 adds 4 + 6 = 10. A
        // touch just inserted starts at this position, so it adds 0.
        it->delta += position - it->position;
        it->position = position;
        it->phase = e.kind == QueuedEvent::Down ? TouchPhase::Began
                    : e.kind == QueuedEvent::Up ? TouchPhase::Ended
                    : cancel                    ? TouchPhase::Canceled
                                                : TouchPhase::Moved;
        input.set_touches(std::move(touches));
    }

    // A cancel hits nothing, so the hover update below makes the pointer leave every area and no
    // click can follow.
    SceneObject* hit = cancel ? nullptr : hit_test(position);
    update_hover(s, hit);

    switch (e.kind) {
        case QueuedEvent::Down: {
            s.down = true;
            gui_events_.push_back({GuiEventType::MouseDown, position, 0});
            SceneObject* target = press_target(hit);
            // Remembered even when the button is not interactable; pressed_by_ then isn't set to
            // this pointer, and the release checks that before it clicks.
            s.pressed = target ? target->handle() : Handle<SceneObject>();
            if (!target) break;
            // The latest pointer takes the button over. If finger 1 and then finger 2 press it,
            // lifting 1 does nothing and lifting 2 over it clicks.
            if (auto* b = target->try_get<Button>(); b && b->interactable) b->pressed_by_ = e.id;
            if (auto* p = target->try_get<PointerEvents>()) {
                p->held_by_ = e.id;
                p->on_down.invoke(world_);
            }
            break;
        }
        case QueuedEvent::Move:
            if (s.down) gui_events_.push_back({GuiEventType::MouseDrag, position, 0});
            break;
        case QueuedEvent::Up:
        case QueuedEvent::Cancel: {
            s.down = false;
            if (!cancel) gui_events_.push_back({GuiEventType::MouseUp, position, 0});
            SceneObject* pressed = s.pressed.get();
            // Cleared before the handlers below, so the record no longer refers to a finished
            // press.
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
                // A click needs the release to land on the same target as the press; sliding off
                // and lifting lets go without clicking.
                const bool over = !cancel && press_target(hit) == pressed;
                // Checked again at release, because on_up or an earlier event may have disabled or
                // hidden the button since the press.
                if (over && b->interactable && b->enabled() && pressed->active_in_hierarchy()) {
                    if (click_listener_ && !b->on_click.empty()) click_listener_(*pressed);
                    b->on_click.invoke(world_);
                }
            }
            break;
        }
        default:
            break;
    }
    // The mouse keeps its record and hover after a release, since it still points at something; a
    // finger does not.
    if (!mouse && (e.kind == QueuedEvent::Up || cancel)) {
        // A lifted finger leaves every area it was over.
        update_hover(s, nullptr);
        // This ends the life of the record s refers to, so s must not be used after it.
        std::erase_if(pointers_, [&](auto& p) { return p.id == e.id; });
    }
}

// --- Keys and focus

bool UiSystem::reaches(SceneObject& button) const {
    auto rect = screen_rect(button);
    if (!rect || rect->w <= 0 || rect->h <= 0) return false;
    // Judged by the centre alone: a button covered at its edges still counts, one whose centre
    // goes to another target does not.
    return pointer_target(rect->center()) == &button;
}

// Collects parents before children and lower canvases first, so the last entry is the topmost.
// With focusable set, it keeps just buttons that have a click handler and sit on navigable
// canvases. Each candidate then costs a hit test.
std::vector<SceneObject*> UiSystem::reachable_buttons(bool focusable) const {
    std::vector<SceneObject*> out;
    std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
        if (!o.active_self() || o.destroyed()) return;
        if (auto* b = o.try_get<Button>();
            b && b->enabled() && b->interactable && (!focusable || !b->on_click.empty()))
            out.push_back(&o);
        for (auto& kid : o.children())
            walk(*kid);
    };
    for (SceneObject* canvas : canvases())
        if (!focusable || canvas->get<UiCanvas>().navigable) walk(*canvas);
    std::erase_if(out, [&](SceneObject* o) { return !reaches(*o); });
    return out;
}

// Returns null while the focused button is hidden, covered or disabled but leaves focus_ as it is,
// so focus comes back when a dialog over it closes, unless navigation has picked another button
// meanwhile.
SceneObject* UiSystem::focused() const {
    SceneObject* o = focus_.get();
    if (!o || !o->active_in_hierarchy()) return nullptr;
    auto* b = o->try_get<Button>();
    if (!b || !b->enabled() || !b->interactable || !reaches(*o)) return nullptr;
    return o;
}

// Clicks at once, with no press or release, in the same order as a pointer click: the listener,
// then on_click. Callers pass buttons that are already known to be reachable and interactable.
void UiSystem::click_by_key(SceneObject& o) {
    auto& b = o.get<Button>();
    b.key_flash_until_ = world_.clock().unscaled_time() + kKeyFlashSeconds;
    if (click_listener_ && !b.on_click.empty()) click_listener_(o);
    b.on_click.invoke(world_);
}

// Keeps one KeyHold per control with the keys that hold it. If Left and A both hold a button,
// pressing both gives {Left, A}; releasing Left leaves {A} and the hold goes on until A is
// released.
void UiSystem::hold_by_key(Key key) {
    for (SceneObject* o : reachable_buttons(false)) {
        auto& b = o->get<Button>();
        if (std::find(b.hold_keys.begin(), b.hold_keys.end(), key) == b.hold_keys.end()) continue;
        auto it = std::find_if(key_holds_.begin(), key_holds_.end(),
                               [&](const KeyHold& h) { return h.control.get() == o; });
        if (it != key_holds_.end()) {
            if (std::find(it->keys.begin(), it->keys.end(), key) == it->keys.end())
                it->keys.push_back(key);
            // A second key, or a repeated key_down of the same one, joins the existing hold
            // without another on_down.
            continue;
        }
        key_holds_.push_back({o->handle(), {key}});
        // A finger already on it keeps it; the key only adds its hold.
        if (b.pressed_by_ < 0) b.pressed_by_ = kKeyPointer;
        if (auto* p = o->try_get<PointerEvents>(); p && p->enabled() && p->held_by_ < 0) {
            p->held_by_ = kKeyPointer;
            p->on_down.invoke(world_);
        }
    }
}

void UiSystem::release_by_key(Key key) {
    for (auto it = key_holds_.begin(); it != key_holds_.end();) {
        std::erase(it->keys, key);
        if (!it->keys.empty()) {
            ++it;
            continue;
        }
        // Read before the erase destroys the entry. The entry goes before on_up runs, and a
        // control destroyed while held is simply dropped.
        SceneObject* o = it->control.get();
        it = key_holds_.erase(it);
        if (!o) continue;
        // Lets go only of what the key itself holds; a finger that has taken the button over keeps
        // it.
        if (auto* b = o->try_get<Button>(); b && b->pressed_by_ == kKeyPointer) b->pressed_by_ = -1;
        if (auto* p = o->try_get<PointerEvents>(); p && p->held_by_ == kKeyPointer) {
            p->held_by_ = -1;
            p->on_up.invoke(world_);
        }
    }
}

void UiSystem::handle_key_down(Key key) {
    world_.input().set_key(key, true);
    hold_by_key(key);
    if (key == Key::Enter) {
        if (SceneObject* f = focused()) {
            click_by_key(*f);
            // Stops here so that Enter doesn't also click a button that has it as its shortcut.
            return;
        }
    }
    // The topmost button with this shortcut that nothing covers.
    auto buttons = reachable_buttons(false);
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
        auto& b = (*it)->get<Button>();
        if (b.shortcut == key || std::find(b.more_shortcuts.begin(), b.more_shortcuts.end(), key) !=
                                     b.more_shortcuts.end()) {
            click_by_key(**it);
            return;
        }
    }
}

// True while a button on a canvas that isn't navigable can be reached. Once a dialog covers the
// centres of all such buttons, the arrow keys move focus again.
bool UiSystem::driving_controls_on_screen() const {
    for (SceneObject* o : reachable_buttons(false)) {
        const SceneObject* canvas = o;
        while (canvas && !canvas->try_get<UiCanvas>())
            canvas = canvas->parent();
        if (canvas && !canvas->get<UiCanvas>().navigable) return true;
    }
    return false;
}

void UiSystem::handle_navigate(NavDirection direction) {
    const bool spatial = direction != NavDirection::Next && direction != NavDirection::Previous;
    // Next and Previous pass even while driving controls show.
    if (spatial && driving_controls_on_screen()) return;
    auto buttons = reachable_buttons(true);
    if (buttons.empty()) return;
    // The rectangle is dereferenced unchecked: use it just for buttons that passed reaches, which
    // requires one.
    auto centre = [&](SceneObject* o) { return screen_rect(*o)->center(); };
    SceneObject* from = focused();
    focus_visible_ = true;
    if (!from) {
        // First the default button, else the one nearest the top-left corner.
        SceneObject* pick = nullptr;
        for (auto it = buttons.rbegin(); it != buttons.rend() && !pick; ++it)
            if ((*it)->get<Button>().shortcut == Key::Enter) pick = *it;
        if (!pick)
            pick = *std::min_element(buttons.begin(), buttons.end(), [&](auto* a, auto* b) {
                const Vec2 pa = centre(a), pb = centre(b);
                // Height counts four times as much as the distance from the left: (400, 100)
                // scores 200 and (100, 150) scores 175, so the second wins.
                return pa.y + pa.x * 0.25f < pb.y + pb.x * 0.25f;
            });
        focus_ = pick->handle();
        // The first step just shows where focus is; moving starts with the next one.
        return;
    }
    if (direction == NavDirection::Next || direction == NavDirection::Previous) {
        // Reading order: rows top to bottom, left to right within a row.
        std::stable_sort(buttons.begin(), buttons.end(), [&](auto* a, auto* b) {
            const Vec2 pa = centre(a), pb = centre(b);
            if (std::abs(pa.y - pb.y) > 8) return pa.y < pb.y;
            return pa.x < pb.x;
        });
        auto at = std::find(buttons.begin(), buttons.end(), from);
        const auto n = static_cast<std::ptrdiff_t>(buttons.size());
        std::ptrdiff_t i = at - buttons.begin();
        // Wraps at both ends. Adding n keeps the left side of % from going negative: with 3
        // buttons, Previous from 0 gives (0 + 3 - 1) % 3 = 2.
        i = direction == NavDirection::Next ? (i + 1) % n : (i + n - 1) % n;
        focus_ = buttons[static_cast<std::size_t>(i)]->handle();
        return;
    }
    // Screen y grows downwards, so up is negative.
    const Vec2 dir = direction == NavDirection::Up     ? Vec2{0, -1}
                     : direction == NavDirection::Down ? Vec2{0, 1}
                     : direction == NavDirection::Left ? Vec2{-1, 0}
                                                       : Vec2{1, 0};
    const Vec2 p0 = centre(from);
    SceneObject* best = nullptr;
    float best_score = std::numeric_limits<float>::max();
    for (SceneObject* o : buttons) {
        if (o == from) continue;
        const Vec2 d = centre(o) - p0;
        const float along = d.x * dir.x + d.y * dir.y;
        // Drops buttons behind, level with or barely ahead of the focused one.
        if (along <= 1) continue;
        const float across = std::abs(d.x * dir.y - d.y * dir.x);
        // Straight ahead beats nearer but far to the side.
        const float score = along + 2.5f * across;
        // Between two as good (back and continue either side of the middle
        // option above them), the way on: the button Enter would press.
        const bool tie = best && std::abs(score - best_score) < 0.5f;
        if (tie ? o->get<Button>().shortcut == Key::Enter &&
                      best->get<Button>().shortcut != Key::Enter
                : score < best_score)
            best_score = std::min(score, best_score), best = o;
    }
    // With nothing in that direction, focus stays where it was.
    if (best) focus_ = best->handle();
}

}  // namespace vm
