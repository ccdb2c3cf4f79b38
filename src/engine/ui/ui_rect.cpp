/*
 * Gives an object a UiRect for two common layouts: a box of fixed size about an anchor point, or a
 * stretched area with an even inset.
 */
#include "engine/ui/ui_rect.h"

#include "engine/core/scene_object.h"

namespace vm {

UiRect& UiRect::place(SceneObject& object, Vec2 anchor, Vec2 size, Vec2 offset) {
    auto& r = object.add<UiRect>();
    r.anchor_min = r.anchor_max = anchor;
    // Size 40 by 20 without offset gives (-20, -10) and (20, 10).
    r.offset_min = offset - size * 0.5f;
    r.offset_max = offset + size * 0.5f;
    return r;
}

UiRect& UiRect::stretch(SceneObject& object, float inset) {
    auto& r = object.add<UiRect>();
    r.offset_min = {inset, inset};
    r.offset_max = {-inset, -inset};
    return r;
}

}  // namespace vm
