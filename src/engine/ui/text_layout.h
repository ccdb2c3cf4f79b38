#pragma once
// Where a text widget's words go in its rectangle: wrapped at blanks (and
// at newlines) where the rectangle has room for more lines, else drawn
// smaller until they fit, the block centred vertically and each line
// aligned as the text asks. The painter draws what this lays out, and
// layout tests read it to check that words keep inside their buttons.

#include <string>
#include <vector>

#include "engine/ui/ui_pen.h"
#include "engine/ui/ui_rect.h"

namespace vm {

class Text;

struct TextLayout {
    struct Line {
        std::string text;
        Vec2 top_left;  // pixels, in the pen's frame
        float width = 0;
    };
    std::vector<Line> lines;
    float size = 0;  // the size drawn at, pixels
    // The block the lines take: the widest line's width by the lines' height.
    ScreenRect block;
};

// `units`: pixels per canvas unit, which the text's font size is in.
TextLayout layout_text(const Pen& pen, const Text& text, const ScreenRect& rect, float units);

}  // namespace vm
