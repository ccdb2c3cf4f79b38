/*
 * Fills in a Material field by field for each kind of look and hands it to make_material, so a
 * field that is not set here keeps the struct's default.
 */
#include "content/material_kit.h"

namespace vm::content {

MaterialRef plain_material(std::string name, Color color, float gloss) {
    Material m;
    m.name = std::move(name);
    m.color = color;
    m.gloss = gloss;
    return make_material(std::move(m));
}

MaterialRef glowing_material(std::string name, Color color) {
    Material m;
    m.name = std::move(name);
    m.color = color;
    m.emissive = color;
    m.unlit = true;
    return make_material(std::move(m));
}

MaterialRef patterned_material(std::string name, Color color, Pattern pattern, Color accent,
                               Vec2 tile, float amount, Color lit_when_dark) {
    Material m;
    m.name = std::move(name);
    m.color = color;
    m.texture.pattern = pattern;
    m.texture.accent = accent;
    m.texture.tile = tile;
    m.texture.amount = amount;
    m.emissive = lit_when_dark;
    // Alpha is left out of the sum: the default colour, black with alpha 1, adds up to 0 and
    // leaves the flag off.
    m.emissive_when_dark = lit_when_dark.r + lit_when_dark.g + lit_when_dark.b > 0;
    return make_material(std::move(m));
}

}  // namespace vm::content
