#pragma once
// Small helpers that scene builders use to author objects: UI canvases,
// panels, buttons, texts and images, and simple solid props. They keep the
// builders short and make every scene wire its widgets the same way.

#include <optional>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/math/math.h"
#include "engine/render/material.h"

namespace vm {
class Behaviour;
}

namespace vm::content {

// Anchors of the parent rectangle (0,0 top-left, 1,1 bottom-right).
namespace anchor {
inline constexpr Vec2 kCenter{0.5f, 0.5f};
inline constexpr Vec2 kTop{0.5f, 0.0f};
inline constexpr Vec2 kBottom{0.5f, 1.0f};
inline constexpr Vec2 kLeft{0.0f, 0.5f};
inline constexpr Vec2 kRight{1.0f, 0.5f};
inline constexpr Vec2 kTopLeft{0.0f, 0.0f};
inline constexpr Vec2 kTopRight{1.0f, 0.0f};
inline constexpr Vec2 kBottomLeft{0.0f, 1.0f};
inline constexpr Vec2 kBottomRight{1.0f, 1.0f};
}  // namespace anchor

struct Place {
    Vec2 anchor = anchor::kCenter;
    Vec2 size{200, 80};  // canvas units (the canvas is 1280x720 units)
    Vec2 offset{0, 0};   // from the anchor, canvas units
};

SceneObject& make_canvas(Scene& scene, std::string name, int sort_order = 0);
// A flat backdrop filling its parent (inset), or a placed panel: rounded,
// with a soft shadow and a light edge (the game's dialog and card look).
SceneObject& make_panel(SceneObject& parent, std::string name, Color backdrop, float inset = 0);
SceneObject& make_panel(SceneObject& parent, std::string name, Color backdrop, const Place& place);
// A flat rectangle, or with a sprite, a picture (see ui_sprites.h).
SceneObject& make_image(SceneObject& parent, std::string name, const Place& place, Color color,
                        std::string sprite = {});
// A sprite that takes no pointer, for icons on buttons and panels.
SceneObject& make_icon(SceneObject& parent, std::string name, const Place& place,
                       std::string sprite, Color color = {1, 1, 1, 1});
// A rounded, translucent strip that takes no pointer: counters and
// indicators over the driving view.
SceneObject& make_chip(SceneObject& parent, std::string name, const Place& place);
SceneObject& make_text(SceneObject& parent, std::string name, const Place& place, std::string text,
                       float font_size = 28);
// A raised, rounded button with a caption, wired to `operation` of `target`
// (checked by name). Large enough to hit with a thumb: 60 units and up.
SceneObject& make_button(SceneObject& parent, std::string name, const Place& place,
                         std::string caption, Behaviour& target, std::string operation,
                         std::optional<int> argument = {}, Color color = {0.22f, 0.5f, 0.95f, 1});
// A round button showing a sprite icon instead of a caption.
SceneObject& make_icon_button(SceneObject& parent, std::string name, const Place& place,
                              std::string sprite, Behaviour& target, std::string operation,
                              Color color);
// The game's mark of a picked option, a child "Mark" of `option` (hidden
// while the option is not picked): a gold ring just outside the option's
// face and a tick on its top-right corner. It takes no pointer.
SceneObject& make_pick_mark(SceneObject& option);
// The game's loading screen, filling `parent`: a turning spinner, the word
// and a driving tip on a chip. Shown as it is built.
SceneObject& make_loading_panel(SceneObject& parent, std::string name);
// The centred caption child ("Label") of a button `height` units tall.
SceneObject& add_caption(SceneObject& button, std::string caption, float height);
// Gives a button's face or a panel the game's look (rounding, shade, shadow).
void style_as_button(SceneObject& o, float height);
void style_as_panel(SceneObject& o);

// A solid box prop with a mesh and a box volume.
SceneObject& make_box(SceneObject* parent, Scene& scene, std::string name, const Vec3& position,
                      const Vec3& size, MaterialRef material, bool solid = true);

// A sound object: it plays `clip` while it is active (from the beginning each
// time it is activated) and is authored inactive, so that the scene's code
// decides when it sounds.
SceneObject& make_sound(SceneObject& parent, std::string name, AudioClipRef clip,
                        bool loop = false);

}  // namespace vm::content
