#pragma once
// The splash scene the game boots in: the title over a street at dusk that
// the camera circles, the splash loader, and the ad manager's object with
// the manager disabled until the loader enables it.

namespace vm {
class Scene;
}

namespace vm::content {

void build_splash(Scene& scene);

}  // namespace vm::content
