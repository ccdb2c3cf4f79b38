#pragma once
// Short ways to make the materials that scene builders use most: a plain
// colour with some gloss, a lamp or sign that gives off its colour, and a
// pattern made in code (see engine/render/material.h).

#include <string>

#include "engine/render/material.h"

namespace vm::content {

MaterialRef plain_material(std::string name, Color color, float gloss = 0);
// Shows its colour by day and by night, unlit.
MaterialRef glowing_material(std::string name, Color color);
// `lit_when_dark`, when not black, shows in the pattern's lit parts as the
// daylight goes (the lit windows of a façade).
MaterialRef patterned_material(std::string name, Color color, Pattern pattern, Color accent,
                               Vec2 tile, float amount = 0.5f, Color lit_when_dark = {0, 0, 0, 1});

}  // namespace vm::content
