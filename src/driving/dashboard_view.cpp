/*
 * Switches between the outside of the bus and its cabin. Opening turns off the renderers of the
 * mesh list and activates the dashboard list; closing does the reverse. Both walk the whole lists
 * and set fixed values, so repeating a call changes nothing more.
 */
#include "driving/dashboard_view.h"

#include "engine/render/mesh_renderer.h"

namespace vm {

const ClassInfo& DashboardView::static_class_info() {
    using D = DashboardView;
    static const ClassInfo info = ClassInfo::define<D>("DashboardView")
                                      .op("openDashboard", &D::openDashboard)
                                      .op("closeDashboard", &D::closeDashboard)
                                      .field("mesh", &D::mesh)
                                      .field("dashboard", &D::dashboard)
                                      .static_field("instance", &D::instance)
                                      .build();
    return info;
}

void DashboardView::wake() {
    instance.set(*this);
}

void DashboardView::openDashboard() {
    for (auto& part : mesh)
        part->get<MeshRenderer>().set_enabled(false);
    for (auto& item : dashboard)
        item->set_active(true);
}

void DashboardView::closeDashboard() {
    // Every listed renderer is turned on, including one that was already off before the cabin view
    // opened.
    for (auto& part : mesh)
        part->get<MeshRenderer>().set_enabled(true);
    for (auto& item : dashboard)
        item->set_active(false);
}

}  // namespace vm
