#pragma once
// A STAND-IN for the UI layer, until the Dear ImGui widget drawing takes its
// place: every live canvas's images as flat boxes in their colour and its
// texts in the overlay's plain font, in draw order. Enough to see and use
// the menus in the window; no sprites, no rounding, no real typography.

namespace vm {
class World;
namespace gl {
class Overlay;
}
}  // namespace vm

namespace vm::app {

void paint_ui_standin(World& world, gl::Overlay& overlay);

}  // namespace vm::app
