#pragma once
// The animation camera's place for each cut-scene. The scene has one
// animation camera, which the bus's trigger responses show when an "Anim"
// trigger fires; each cut-scene of a level says where the camera stands and
// what it looks at (a CutSceneView on the cut-scene's object). While the
// camera is shown, it takes the view of the cut-scene that is playing: the
// one of the level in play whose animator was enabled last, and starts that
// cut-scene's cues once.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"
#include "engine/math/math.h"

namespace vm::content {

class CutSceneView : public Component {
    VM_COMPONENT(CutSceneView)
public:
    Vec3 camera{0, 3, 0};   // world position
    Vec3 look_at{0, 1, 0};  // world position
    // What else starts with the cut-scene: objects whose animators are
    // enabled (barrier arms coming down), or else that are shown (sounds).
    std::vector<ObjRef> cues;
};

class CutSceneCamera : public Behaviour {
    VM_BEHAVIOUR(CutSceneCamera)
public:
    // The child of a level root that holds its cut-scenes: a place each,
    // with the animated object (its CutSceneView beside its animator) under it.
    static constexpr const char* kStagesName = "CutScenes";

    void update() override { place(); }
    void late_update() override { place(); }

private:
    void place();

    Handle<SceneObject> cued_;  // the cut-scene whose cues have gone
};

}  // namespace vm::content
