/*
 * Builds interface widgets and simple props as scene objects: each helper creates the object,
 * places or stretches it, adds its components and returns it for further changes. The larger
 * helpers are made from the smaller ones, so a button gets its caption from add_caption and the
 * loading panel gets its spinner from make_icon. The styling helpers change an Image that is
 * already there, so they run after it is added. Pictures laid over a button give up the pointer,
 * so that the press reaches the button itself.
 */
#include "content/scene_kit.h"

#include <algorithm>

#include "content/menu_palette.h"
#include "content/ui_motion.h"
#include "content/ui_sprites.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/physics/volume.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace vm::content {

SceneObject& make_canvas(Scene& scene, std::string name, int sort_order) {
    auto& canvas = scene.create(std::move(name));
    canvas.add<UiCanvas>().sort_order = sort_order;
    return canvas;
}

SceneObject& make_panel(SceneObject& parent, std::string name, Color backdrop, float inset) {
    auto& panel = parent.create_child(std::move(name));
    UiRect::stretch(panel, inset);
    panel.add<Image>().color = backdrop;
    return panel;
}

SceneObject& make_panel(SceneObject& parent, std::string name, Color backdrop, const Place& place) {
    auto& panel = parent.create_child(std::move(name));
    UiRect::place(panel, place.anchor, place.size, place.offset);
    panel.add<Image>().color = backdrop;
    style_as_panel(panel);
    return panel;
}

// Needs an Image on the object already. It leaves the fill colour alone, so the caller's backdrop
// stays.
void style_as_panel(SceneObject& o) {
    auto& image = o.get<Image>();
    image.rounding = 26;
    image.shade = 0.08f;
    image.shadow = true;
    image.outline = menu_palette::kEdge;
    image.outline_width = 2;
}

void style_as_button(SceneObject& o, float height) {
    auto& image = o.get<Image>();
    // Corners grow with the button up to a limit: 60 units tall gives 18, and from 80 up it stays
    // at 24.
    image.rounding = std::min(24.0f, height * 0.3f);
    image.shade = 0.16f;
    image.shadow = true;
}

SceneObject& make_icon(SceneObject& parent, std::string name, const Place& place,
                       std::string sprite, Color color) {
    auto& o = make_image(parent, std::move(name), place, color, std::move(sprite));
    o.get<Image>().raycast_target = false;
    return o;
}

SceneObject& make_chip(SceneObject& parent, std::string name, const Place& place) {
    auto& o = parent.create_child(std::move(name));
    UiRect::place(o, place.anchor, place.size, place.offset);
    auto& image = o.add<Image>();
    image.color = menu_palette::kChip;
    // Half the height turns the short ends into half circles: a chip 54 units tall gets 27.
    image.rounding = place.size.y * 0.5f;
    // The light edge keeps a dark chip apart from a night sky behind it.
    image.outline = menu_palette::kChipEdge;
    image.outline_width = 1.5f;
    image.raycast_target = false;
    return o;
}

SceneObject& make_icon_button(SceneObject& parent, std::string name, const Place& place,
                              std::string sprite, Behaviour& target, std::string operation,
                              Color color) {
    auto& o = parent.create_child(std::move(name));
    UiRect::place(o, place.anchor, place.size, place.offset);
    o.add<Image>().color = color;
    style_as_button(o, place.size.y);
    // Replaces the rounding that style_as_button has just set, so it must come after that call. A
    // square of 80 units goes from 24 to 40, which makes it a circle.
    o.get<Image>().rounding = std::min(place.size.x, place.size.y) * 0.5f;
    o.add<Button>().on_click.add(target, std::move(operation));
    // The icon is sized from the shorter side so that it fits a face that is not square: 80 by 60
    // gives an icon of 36.
    const float side = std::min(place.size.x, place.size.y) * 0.6f;
    make_icon(o, "Icon", {anchor::kCenter, {side, side}}, std::move(sprite));
    return o;
}

SceneObject& make_image(SceneObject& parent, std::string name, const Place& place, Color color,
                        std::string sprite) {
    auto& o = parent.create_child(std::move(name));
    UiRect::place(o, place.anchor, place.size, place.offset);
    auto& image = o.add<Image>();
    image.color = color;
    image.sprite = std::move(sprite);
    return o;
}

SceneObject& make_text(SceneObject& parent, std::string name, const Place& place, std::string text,
                       float font_size) {
    auto& o = parent.create_child(std::move(name));
    UiRect::place(o, place.anchor, place.size, place.offset);
    auto& t = o.add<Text>();
    t.text = std::move(text);
    t.font_size = font_size;
    return o;
}

SceneObject& make_button(SceneObject& parent, std::string name, const Place& place,
                         std::string caption, Behaviour& target, std::string operation,
                         std::optional<int> argument, Color color) {
    auto& o = parent.create_child(std::move(name));
    UiRect::place(o, place.anchor, place.size, place.offset);
    o.add<Image>().color = color;
    style_as_button(o, place.size.y);
    o.add<Button>().on_click.add(target, std::move(operation), argument);
    // An empty caption leaves the button without a "Label" child, so code that looks for one must
    // allow for that.
    if (!caption.empty()) add_caption(o, std::move(caption), place.size.y);
    return o;
}

SceneObject& make_pick_mark(SceneObject& option) {
    // Outside the face by this much, clear of its raised edge and shadow.
    constexpr float kGrow = 7;
    auto& ring = option.create_child("Mark");
    // A negative inset pushes the ring's edges out past the option's own.
    UiRect::stretch(ring, -kGrow);
    auto& image = ring.add<Image>();
    // The fill is clear so that the option shows through and only the gold outline is seen.
    image.color = menu_palette::kClear;
    image.raycast_target = false;
    const auto* face = option.try_get<Image>();
    // Adding the same growth to the corner radius keeps the gap even round the corners: a face
    // rounded by 24 gets a ring of 31. An option without an Image counts as square.
    image.rounding = (face ? face->rounding : 0) + kGrow;
    image.outline = menu_palette::kGold;
    image.outline_width = 4;
    // A small option (a level's button) gets a smaller tick.
    const auto* rect = option.try_get<UiRect>();
    // The difference of the offsets is the height only when both vertical anchors coincide. A
    // stretched option can give zero or less, and then the tick takes its full 44 units. A height
    // of 60 gives 24, and from 110 up it stays at 44.
    const float height = rect ? rect->offset_max.y - rect->offset_min.y : 0;
    const float side = height > 0 ? std::min(44.0f, height * 0.4f) : 44.0f;
    auto& tick = ring.create_child("Tick");
    UiRect::place(tick, anchor::kTopRight, {side, side}, {-6, 6});
    auto& mark = tick.add<Image>();
    mark.sprite = sprite::kTick;
    mark.color = menu_palette::kGreen;
    mark.raycast_target = false;
    return ring;
}

SceneObject& make_loading_panel(SceneObject& parent, std::string name) {
    using namespace menu_palette;
    // The backdrop's own alpha is 0.94; here it is raised to 1 so that nothing behind shows
    // through while loading.
    auto& panel = make_panel(parent, std::move(name), {kBackdrop.r, kBackdrop.g, kBackdrop.b, 1});
    panel.get<Image>().shade = 0.12f;
    auto& spinner =
        make_icon(panel, "Spinner", {anchor::kCenter, {84, 84}, {0, -70}}, sprite::kSpinner, kGold);
    auto& turning = spinner.add<Animator>();
    turning.set_clip("Spin", motion::spin());
    // Must match the name given to set_clip above, or the spinner has no clip to start in.
    turning.entry_state = "Spin";
    make_text(panel, "Loading", {anchor::kCenter, {600, 70}, {0, 20}}, "Loading...", 44);
    auto& tip = make_chip(panel, "TipChip", {anchor::kCenter, {640, 54}, {0, 95}});
    make_text(tip, "Tip", {anchor::kCenter, {600, 44}},
              "Three hits and the level is lost: drive with care.", 22)
        .get<Text>()
        .color = kTextDim;
    return panel;
}

SceneObject& add_caption(SceneObject& button, std::string caption, float height) {
    auto& label = button.create_child("Label");
    // Words keep clear of the rounded ends: a long caption shrinks before
    // it touches the button's edges.
    auto& rect = UiRect::stretch(label);
    const float margin = std::max(10.0f, height * 0.2f);
    rect.offset_min.x = margin;
    // Negative because the right offset is measured from the button's right edge, so this moves
    // the label's edge inwards. At a height of 60 the margin is 12 on both sides; below 50 it
    // stays at 10.
    rect.offset_max.x = -margin;
    auto& t = label.add<Text>();
    t.text = std::move(caption);
    // The text grows with the button up to a limit: 60 units tall gives 25.2, and from about 81 up
    // it stays at 34.
    t.font_size = std::min(34.0f, height * 0.42f);
    return label;
}

SceneObject& make_box(SceneObject* parent, Scene& scene, std::string name, const Vec3& position,
                      const Vec3& size, MaterialRef material, bool solid) {
    // With a null parent the box goes straight into the scene; otherwise the scene argument is not
    // used.
    auto& o = parent ? parent->create_child(std::move(name)) : scene.create(std::move(name));
    o.transform().set_position(position);
    auto& r = o.add<MeshRenderer>();
    r.mesh = make_box_mesh(size);
    r.material = std::move(material);
    // The volume takes the same size as the mesh, so what is hit matches what is seen. A box that
    // is not solid is only drawn.
    if (solid) o.add<BoxVolume>().size = size;
    return o;
}

SceneObject& make_sound(SceneObject& parent, std::string name, AudioClipRef clip, bool loop) {
    auto& o = parent.create_child(std::move(name));
    auto& source = o.add<AudioSource>();
    source.clip = std::move(clip);
    source.loop = loop;
    source.play_on_awake = true;
    o.set_active(false);
    return o;
}

}  // namespace vm::content
