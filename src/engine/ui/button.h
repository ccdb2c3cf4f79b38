#pragma once
// A button: a press and release over it calls its bound operations in order.
// It catches the pointer over its rectangle even without an image.

#include <optional>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/input/input.h"
#include "engine/ui/binding.h"

namespace vm {

class Button : public Component {
    VM_COMPONENT(Button)
public:
    // A button that is not interactable shows greyed out and ignores presses.
    bool interactable = true;
    BindingList on_click;
    // A key that presses this button while it is on screen and not covered
    // (Escape for back and pause, Enter for the default button, C for the
    // camera). When several are, the topmost one takes it.
    std::optional<Key> shortcut;
    // Further keys that press it as its shortcut does, without making it the
    // default button (a notice's OK takes Escape as well as Enter).
    std::vector<Key> more_shortcuts;
    // Keys that hold this control down while they are held, as a finger
    // would (Space on the brake pedal): its pointer handlers see the press
    // and the release, and it is pressed() meanwhile. Only while on screen
    // and not covered when the key goes down.
    std::vector<Key> hold_keys;

    // Held down by a pointer right now (the pedals and steer buttons read this).
    bool pressed() const { return pressed_by_ >= 0; }
    // Pressed, or pressed by a key less than a moment ago (`now` in real seconds).
    bool shows_pressed(double now) const { return pressed() || now < key_flash_until_; }

private:
    friend class UiSystem;
    int pressed_by_ = -1;  // pointer id
    double key_flash_until_ = -1;
};

// Pointer-enter, pointer-exit, press and release handlers of a widget, for
// touch areas and hold-to-use controls.
class PointerEvents : public Component {
    VM_COMPONENT(PointerEvents)
public:
    BindingList on_enter;
    BindingList on_exit;
    BindingList on_down;
    BindingList on_up;

    bool held() const { return held_by_ >= 0; }
    // The pointer holding it (UiSystem::kMousePointer, a touch id, or
    // UiSystem::kKeyPointer for a key), -1 when none.
    int held_by() const { return held_by_; }
    bool hovered() const { return hovered_count_ > 0; }

private:
    friend class UiSystem;
    int held_by_ = -1;
    int hovered_count_ = 0;
};

}  // namespace vm
