#pragma once
// Draws a mesh with a material at its object's transform, while the
// renderer is enabled and its object active in the hierarchy.
//
// Two ways to keep a city cheap to draw (see docs/architecture.md):
//   - static: the object never moves relative to its static group (the
//     group itself may, a bus carrying its fixed parts). The renderer merges
//     every static renderer of a group with the others of the same material
//     into a few large meshes, cut into chunks that are dropped beyond the
//     fog. Hiding the object or disabling the renderer still takes it out.
//   - repeated props that move (walkers, barriers) share one MeshRef and one
//     MaterialRef: the renderer draws all of them in one instanced call.

#include "engine/core/behaviour.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace vm {

class MeshRenderer : public Component {
    VM_COMPONENT(MeshRenderer)
public:
    MeshRef mesh;
    MaterialRef material;
    Color tint{1, 1, 1, 1};  // multiplies the material's colour for this object alone
    bool is_static = false;
};

// The root of a group of static renderers, merged in the group's own space:
// every static renderer below it that has no nearer group. Static renderers
// under no group belong to their top-level object.
class StaticGroup : public Component {
    VM_COMPONENT(StaticGroup)
public:
    float chunk_size = 64;  // metres: the side of the square cells that are culled as one
    // Once merged, the group's renderers give their meshes back (set to
    // null; the merged copy holds their triangles), for a group that gets no
    // renderer later, as a level's still geometry. A static renderer added
    // to it after the merge is drawn on its own, since the group can no
    // longer be merged again.
    bool release_meshes = false;
};

}  // namespace vm
