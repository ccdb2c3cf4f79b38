#pragma once
// What the keyboard, the pointer and a game controller do, as the player is
// told it (`velomarch --help`, the settings panel). Kept beside the bindings
// themselves (sdl_input.cpp), so that the words and the keys agree.

#include <span>
#include <string>

namespace vm {

struct ControlHelp {
    const char* device;  // "Keyboard", "Mouse / touch", "Controller"
    const char* keys;
    const char* action;
};

std::span<const ControlHelp> controls_help();
// One line a control, "    keys  action", grouped by device under its name.
std::string controls_help_text();

}  // namespace vm
