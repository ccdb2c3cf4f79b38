#pragma once
// The animation camera's place for each cut-scene. The scene has one
// animation camera, which the bus's trigger responses show when an "Anim"
// trigger fires; each cut-scene of a level says where the camera stands and
// what it looks at (a CutSceneView on the cut-scene's object). While the
// camera is shown, it takes the view of the cut-scene that is playing: the
// one of the level in play whose animator was enabled, nearest the bus.

#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"
#include "engine/math/math.h"

namespace vm::content {

class CutSceneView : public Component {
    VM_COMPONENT(CutSceneView)
public:
    Vec3 camera{0, 3, 0};   // world position
    Vec3 look_at{0, 1, 0};  // world position
};

class CutSceneCamera : public Behaviour {
    VM_BEHAVIOUR(CutSceneCamera)
public:
    // The name of the child of a level root that holds its cut-scenes.
    static constexpr const char* kStagesName = "CutScenes";

    void update() override { place(); }
    void late_update() override { place(); }

private:
    void place();
};

}  // namespace vm::content
