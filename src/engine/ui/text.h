#pragma once
// A line or block of text on a widget, in DejaVu Sans. A text wider than its
// rectangle wraps at blanks when the rectangle has room for more lines, and
// is otherwise drawn smaller until it fits.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/math/math.h"

namespace vm {

enum class TextAlign { Left, Center, Right };

class Text : public Component {
    VM_COMPONENT(Text)
public:
    std::string text;      // UTF-8
    float font_size = 28;  // canvas units
    Color color{1, 1, 1, 1};
    TextAlign align = TextAlign::Center;
    bool bold = true;
    bool raycast_target = false;
};

}  // namespace vm
