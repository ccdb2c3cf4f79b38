#pragma once
// A line or block of text on a widget.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/math/math.h"

namespace vm {

enum class TextAlign { Left, Center, Right };

class Text : public Component {
    VM_COMPONENT(Text)
public:
    std::string text;
    float font_size = 28;  // canvas units
    Color color{1, 1, 1, 1};
    TextAlign align = TextAlign::Center;
    bool raycast_target = false;
};

}  // namespace vm
