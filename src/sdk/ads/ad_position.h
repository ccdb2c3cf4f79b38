#pragma once
// Where the ad network places a banner on the screen. The numeric values are
// the network's own and are stored in scene settings, so they never change.

#include <string_view>

namespace vm {

enum class AdPosition {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6,
};

std::string_view to_string(AdPosition position);

}  // namespace vm
