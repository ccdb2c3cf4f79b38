/*
 * Keeps one table of the controls and serves it in two forms: a span over the table itself, and a
 * text with the actions lined up in a column under device headings. Both read the same array, so a
 * row added there appears in each.
 */
#include "engine/platform/controls_help.h"

#include <algorithm>
#include <cstring>

namespace vm {

namespace {

// Rows of one device must stay together: the text starts a heading wherever the device differs
// from the row above, so a split group would get its heading twice.
const ControlHelp kControls[] = {
    {"Keyboard", "Arrows, W A S D", "steer and drive"},
    {"Keyboard", "Space, S, Down", "brake, then reverse"},
    {"Keyboard", "Escape", "pause, go back, close"},
    {"Keyboard", "Enter", "press the chosen button"},
    {"Keyboard", "Arrows, Tab", "choose a button"},
    {"Keyboard", "C", "change the camera"},
    {"Keyboard", "F11", "fullscreen on or off"},
    {"Mouse / touch", "Press, hold", "press and hold buttons"},
    {"Mouse / touch", "Drag", "turn the steering wheel"},
    {"Mouse / touch", "Drag the view", "look round the bus"},
    {"Mouse / touch", "Move left, right", "steer in tilt mode"},
    {"Controller", "Left stick, d-pad", "steer, choose a button"},
    {"Controller", "Triggers R / L", "drive / brake"},
    {"Controller", "A", "press the chosen button"},
    {"Controller", "B, Start", "pause, go back, close"},
    {"Controller", "Y", "change the camera"},
};

}  // namespace

std::span<const ControlHelp> controls_help() {
    return kControls;
}

std::string controls_help_text() {
    std::size_t width = 0;
    for (const ControlHelp& c : kControls)
        width = std::max(width, std::strlen(c.keys));
    std::string out;
    const char* device = "";
    for (const ControlHelp& c : kControls) {
        if (std::strcmp(device, c.device) != 0) {
            device = c.device;
            out += "  " + std::string(device) + ":\n";
        }
        const std::string keys = c.keys;
        // The longest keys text, "Left stick, d-pad", has 17 characters, so actions start 19 after
        // the indent; "Escape" is followed by 13 spaces.
        out += "    " + keys + std::string(width + 2 - keys.size(), ' ') + c.action + "\n";
    }
    return out;
}

}  // namespace vm
