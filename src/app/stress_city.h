#pragma once
// A synthetic city for the renderer's benchmark, apart from the game's
// levels: a 480 m square of blocks with façades, roads and kerbs along a
// grid, a ground cut into cells, trees and street lamps, all static, about
// 60 000 triangles; a night with rain and a bus-like box with headlamps.
// It shows what the renderer does with a city of that size whatever the
// levels hold today.

namespace vm {
class Scene;
}

namespace vm::app {

void build_stress_city(Scene& scene);

}  // namespace vm::app
