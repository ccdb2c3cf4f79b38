#include "content/scene_kit.h"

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
    return panel;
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
    o.add<Button>().on_click.add(target, std::move(operation), argument);
    if (!caption.empty()) add_caption(o, std::move(caption), place.size.y);
    return o;
}

SceneObject& add_caption(SceneObject& button, std::string caption, float height) {
    auto& label = button.create_child("Label");
    UiRect::stretch(label);
    auto& t = label.add<Text>();
    t.text = std::move(caption);
    t.font_size = std::min(32.0f, height * 0.45f);
    return label;
}

SceneObject& make_box(SceneObject* parent, Scene& scene, std::string name, const Vec3& position,
                      const Vec3& size, MaterialRef material, bool solid) {
    auto& o = parent ? parent->create_child(std::move(name)) : scene.create(std::move(name));
    o.transform().set_position(position);
    auto& r = o.add<MeshRenderer>();
    r.mesh = make_box_mesh(size);
    r.material = std::move(material);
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
