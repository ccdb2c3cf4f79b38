/*
 * Gives the enumerator's name as text for each banner position.
 */
#include "sdk/ads/ad_position.h"

namespace vm {

std::string_view to_string(AdPosition position) {
    switch (position) {
        case AdPosition::Top:
            return "Top";
        case AdPosition::Bottom:
            return "Bottom";
        case AdPosition::TopLeft:
            return "TopLeft";
        case AdPosition::TopRight:
            return "TopRight";
        case AdPosition::BottomLeft:
            return "BottomLeft";
        case AdPosition::BottomRight:
            return "BottomRight";
        case AdPosition::Center:
            return "Center";
    }
    // Reached only by a value outside the enumerators, such as a bad integer cast to AdPosition;
    // the switch has no default, so compilers can warn about an unhandled enumerator.
    return "?";
}

}  // namespace vm
