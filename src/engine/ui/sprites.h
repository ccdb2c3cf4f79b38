#pragma once
// Named sprites: pictures drawn in code with a Pen in their own unit square
// (0,0 top-left, 1,1 bottom-right), so they are sharp at any size. An Image
// names one in its `sprite`; the game defines its sprites at start-up.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.h"

namespace vm {

class Pen;

// How the widget showing the sprite is doing, for sprites with states.
struct SpriteLook {
    Color tint{1, 1, 1, 1};  // the image's colour
    bool pressed = false;
    bool hovered = false;
    bool disabled = false;
    double time = 0;  // real seconds, for sprites that move by themselves
};

using SpriteDraw = std::function<void(const Pen& pen, const SpriteLook& look)>;

class Sprites {
public:
    // Defines (or redefines) a sprite by name.
    static void define(std::string name, SpriteDraw draw);
    // nullptr when no sprite has that name.
    static const SpriteDraw* find(std::string_view name);
    static std::vector<std::string> names();
};

}  // namespace vm
