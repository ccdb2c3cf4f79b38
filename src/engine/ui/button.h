#pragma once
// A button: a press and release over it calls its bound operations in order.
// It catches the pointer over its rectangle even without an image.

#include "engine/core/behaviour.h"
#include "engine/ui/binding.h"

namespace vm {

class Button : public Component {
    VM_COMPONENT(Button)
public:
    bool interactable = true;
    BindingList on_click;

    // Held down by a pointer right now (the pedals and steer buttons read this).
    bool pressed() const { return pressed_by_ >= 0; }

private:
    friend class UiSystem;
    int pressed_by_ = -1;  // pointer id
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
    // The pointer holding it (UiSystem::kMousePointer or a touch id), -1 when none.
    int held_by() const { return held_by_; }
    bool hovered() const { return hovered_count_ > 0; }

private:
    friend class UiSystem;
    int held_by_ = -1;
    int hovered_count_ = 0;
};

}  // namespace vm
