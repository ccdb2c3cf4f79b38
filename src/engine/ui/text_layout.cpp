/*
 * Breaks a text into lines, picks a font size at which they fit a rectangle, and places each line
 * in it. Each attempt breaks the text afresh at the current size, since smaller letters may need
 * fewer lines, and measures the result with the same pen. The lines of the last attempt are then
 * centred vertically and aligned horizontally.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>

#include "engine/ui/text.h"

namespace vm {

namespace {

constexpr float kLineSpacing = 1.12f;  // line pitch per font size
constexpr int kShrinkSteps = 8;        // at most this many times 0.9 smaller

// Greedy line breaking at blanks (and at explicit newlines) to `width`.
std::vector<std::string> break_lines(const Pen& pen, const std::string& text, float size, bool bold,
                                     float width) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // With <= an empty text still gives one empty line, and a trailing newline gives an empty last
    // line.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string paragraph = text.substr(start, end - start);
        std::string line;
        std::size_t i = 0;
        while (i <= paragraph.size()) {
            std::size_t blank = paragraph.find(' ', i);
            if (blank == std::string::npos) blank = paragraph.size();
            const std::string word = paragraph.substr(i, blank - i);
            const std::string candidate = line.empty() ? word : line + " " + word;
            // A word wider than `width` is never split: it gets a line of its own, and the caller
            // has to shrink the font.
            if (!line.empty() && pen.measure(candidate, size, bold).x > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
            i = blank + 1;
        }
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

}  // namespace

TextLayout layout_text(const Pen& pen, const Text& t, const ScreenRect& rect, float units) {
    TextLayout out;
    float size = t.font_size * units;
    std::vector<std::string> lines;
    float widest = 0;
    // Wrap where there is room for more lines, else draw smaller until it fits.
    for (int attempt = 0; attempt < kShrinkSteps; ++attempt) {
        lines = break_lines(pen, t.text, size, t.bold, rect.w);
        widest = 0;
        for (const auto& line : lines)
            widest = std::max(widest, pen.measure(line, size, t.bold).x);
        const float height = static_cast<float>(lines.size()) * size * kLineSpacing;
        // A single line passes whatever its height. Two lines at size 28 take 62.72, which a
        // rectangle 60 high still accepts (limit 63).
        const bool fits_height = lines.size() == 1 || height <= rect.h * 1.05f;
        if (widest <= rect.w * 1.01f && fits_height) break;
        size *= 0.9f;
    }
    out.size = size;
    const float pitch = size * kLineSpacing;
    // The last line counts without its gap: two lines at size 100 take 224 - 12 = 212.
    const float block = pitch * static_cast<float>(lines.size()) - (pitch - size);
    const float top = rect.y + (rect.h - block) * 0.5f;
    float left = rect.x + rect.w;
    float y = top;
    for (auto& line : lines) {
        // Measured before the string is moved out below.
        const float w = pen.measure(line, size, t.bold).x;
        float x = rect.x;
        if (t.align == TextAlign::Center) x = rect.x + (rect.w - w) * 0.5f;
        if (t.align == TextAlign::Right) x = rect.x + rect.w - w;
        left = std::min(left, x);
        out.lines.push_back({std::move(line), {x, y}, w});
        y += pitch;
    }
    out.block = {left, top, widest, block};
    return out;
}

}  // namespace vm
