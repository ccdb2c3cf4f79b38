/*
 * Opens and closes the cabin view in the real driving scene and counts what is visible: open turns
 * the body's mesh renderers off and the dashboards on, close does the reverse.
 */
#include "driving/dashboard_view.h"

#include <gtest/gtest.h>

#include "driving/driving_fixture.h"
#include "engine/render/mesh_renderer.h"
#include "support/fields.h"

namespace vm {
namespace {

using DashboardViewTest = test::DrivingTest;

TEST_F(DashboardViewTest, TheCabinViewSwapsMeshesForTheDashboardInAnyOrder) {
    enter(4, 2);
    DashboardView& view = *DashboardView::instance;
    auto renderers_on = [&] {
        int on = 0;
        for (const ObjRef& part : view.mesh)
            on += part->get<MeshRenderer>().enabled() ? 1 : 0;
        return on;
    };
    auto dashboards_shown = [&] {
        int n = 0;
        for (const ObjRef& d : view.dashboard)
            n += d->active_self() ? 1 : 0;
        return n;
    };
    // With no mesh parts the counts below would match at 0 and prove nothing.
    ASSERT_GT(view.mesh.size(), 0);
    view.closeDashboard();
    EXPECT_EQ(renderers_on(), view.mesh.size());
    EXPECT_EQ(dashboards_shown(), 0);
    view.openDashboard();
    EXPECT_EQ(renderers_on(), 0);
    EXPECT_EQ(dashboards_shown(), view.dashboard.size());
    for (const ObjRef& part : view.mesh)
        EXPECT_TRUE(part->active_self()) << "only the renderer goes off";
    // Opening twice in a row must leave the same picture, so the view sets its state and doesn't
    // toggle it.
    view.openDashboard();
    EXPECT_EQ(renderers_on(), 0);
    // Read by field name; 0 is the chase camera's place in the cycle.
    EXPECT_EQ(test::field<std::int32_t>(*CameraChange::instance, "i"), 0)
        << "the cabin view does not touch the camera cycle";
    view.closeDashboard();
    EXPECT_EQ(renderers_on(), view.mesh.size());
    EXPECT_EQ(dashboards_shown(), 0);
}

}  // namespace
}  // namespace vm
