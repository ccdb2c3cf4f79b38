#pragma once
// A coloured rectangle, a rounded panel, a button's face, or a named sprite
// drawn in code. An enabled image with raycast_target set catches the
// pointer, so it covers widgets behind it.
//
// How it is drawn: with a sprite, the sprite (tinted by `color`); else on an
// object with a Button, a raised button face with its pressed, hover and
// disabled looks; else a panel. Rounding, shade, shadow and outline are the
// panel's and the face's look.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/math/math.h"

namespace vm {

class Image : public Component {
    VM_COMPONENT(Image)
public:
    Color color{1, 1, 1, 1};
    std::string sprite;  // a named sprite (sprites.h); empty: plain colour
    bool raycast_target = true;

    // Corner radius in canvas units (at most half the shorter side).
    float rounding = 0;
    // Vertical gradient: the top lighter and the bottom darker by this much (0 to 1).
    float shade = 0;
    // A soft drop shadow under the rectangle.
    bool shadow = false;
    // A border inside the edge; none while its alpha is 0.
    Color outline{0, 0, 0, 0};
    float outline_width = 2;  // canvas units
    // Degrees clockwise about the centre (a steering wheel turning).
    float rotation = 0;
};

}  // namespace vm
