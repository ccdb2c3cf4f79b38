#pragma once
// A coloured (optionally textured) rectangle. An enabled image with
// raycast_target set catches the pointer, so it covers widgets behind it.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/math/math.h"

namespace vm {

class Image : public Component {
    VM_COMPONENT(Image)
public:
    Color color{1, 1, 1, 1};
    std::string sprite;  // a named picture of the UI atlas; empty: plain colour
    bool raycast_target = true;
};

}  // namespace vm
