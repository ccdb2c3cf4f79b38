#pragma once
// The cabin view: opening it hides the bus's outside meshes (their objects
// stay active) and shows the dashboard objects; closing undoes both. It keeps
// no state, so open and close may come in any order.

#include "engine/core/behaviour.h"
#include "engine/core/instance.h"
#include "engine/core/scene_object.h"

namespace vm {

class DashboardView : public Behaviour {
    VM_BEHAVIOUR(DashboardView)
public:
    ObjArray mesh;       // each carries a MeshRenderer
    ObjArray dashboard;  // shown in the cabin view

    static inline Instance<DashboardView> instance{"DashboardView"};

    void wake() override;
    void openDashboard();
    void closeDashboard();
};

}  // namespace vm
