#pragma once
// Draws a mesh with a material at its object's transform.

#include "engine/core/behaviour.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace vm {

class MeshRenderer : public Component {
    VM_COMPONENT(MeshRenderer)
public:
    MeshRef mesh;
    MaterialRef material;
};

}  // namespace vm
