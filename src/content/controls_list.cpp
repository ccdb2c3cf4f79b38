/*
 * Lays out the control help as two columns of text under one new child of the parent, keyboard
 * entries on the left and other devices on the right. A single pass keeps a running height per
 * column, so entries appear in the order they are listed.
 */
#include "content/controls_list.h"

#include <cstring>
#include <string>

#include "content/menu_palette.h"
#include "engine/platform/controls_help.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace vm::content {

namespace {

constexpr float kLine = 25;        // canvas units a line
constexpr float kKeysWidth = 134;  // the keys' column within a column
constexpr float kGutter = 18;      // between the two columns

SceneObject& left_text(SceneObject& parent, std::string name, const Place& place,
                       const std::string& text, float size, Color colour, bool bold) {
    auto& o = make_text(parent, std::move(name), place, text, size);
    auto& t = o.get<Text>();
    t.align = TextAlign::Left;
    t.color = colour;
    t.bold = bold;
    return o;
}

}  // namespace

SceneObject& build_controls_list(SceneObject& parent, const Place& area) {
    using namespace menu_palette;
    auto& list = parent.create_child("ControlsList");
    UiRect::place(list, area.anchor, area.size, area.offset);
    // An area 618 wide gives columns of 300, the right one starting at 318.
    const float column = (area.size.x - kGutter) / 2;
    float y[2] = {0, 0};
    const char* device = "";
    int n = 0;
    for (const ControlHelp& c : controls_help()) {
        // The keyboard on the left, everything else on the right.
        const int col = std::strcmp(c.device, "Keyboard") == 0 ? 0 : 1;
        const float x = static_cast<float>(col) * (column + kGutter);
        // Compares with the previous entry only, so a device's entries must be adjacent or its
        // heading repeats.
        if (std::strcmp(device, c.device) != 0) {
            device = c.device;
            // No gap above a column's first heading, whose height is still 0.
            if (y[col] > 0) y[col] += kLine * 0.4f;
            // Only rows advance n, so a heading shares its number with the row below it.
            left_text(list, std::string("Device") + std::to_string(n),
                      {anchor::kTopLeft, {column, kLine}, {x + column / 2, y[col] + kLine / 2}},
                      device, 19, kGold, true);
            y[col] += kLine;
        }
        const std::string row = "Row" + std::to_string(n++);
        left_text(list, row + "Keys",
                  {anchor::kTopLeft, {kKeysWidth, kLine}, {x + kKeysWidth / 2, y[col] + kLine / 2}},
                  c.keys, 16, kText, true);
        // A column of 300 leaves 160 here; the area must be wider than 298 to leave anything.
        const float rest = column - kKeysWidth - 6;
        left_text(
            list, row + "Action",
            {anchor::kTopLeft, {rest, kLine}, {x + kKeysWidth + 6 + rest / 2, y[col] + kLine / 2}},
            c.action, 15, kTextDim, false);
        y[col] += kLine;
    }
    return list;
}

}  // namespace vm::content
