#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/view.h"

namespace vm {
namespace {

Mat4 placed(const Vec3& at, const Vec3& euler) {
    return glm::translate(Mat4(1), at) * glm::mat4_cast(quat_from_euler(euler));
}

TEST(View, ProjectsPointsWhereAPlayerSeesThem) {
    // At the origin looking along +z: ahead is the centre, right is right,
    // up is up (y down on screen), behind is nowhere.
    View v = make_view(90, 0.1f, 100, placed({0, 0, 0}, {0, 0, 0}), 200, 100);
    auto centre = project_to_pixels(v, {0, 0, 10});
    ASSERT_TRUE(centre);
    EXPECT_NEAR(centre->x, 100, 1e-3f);
    EXPECT_NEAR(centre->y, 50, 1e-3f);
    // A 90 degree vertical view: y = z reaches the top edge.
    EXPECT_NEAR(project_to_pixels(v, {0, 10, 10})->y, 0, 1e-3f);
    EXPECT_GT(project_to_pixels(v, {3, 0, 10})->x, 100);
    EXPECT_FALSE(project_to_pixels(v, {0, 0, -5}));
    // Turned right (yaw 90): +x is ahead now.
    View turned = make_view(60, 0.1f, 100, placed({0, 0, 0}, {0, 90, 0}), 200, 100);
    EXPECT_NEAR(project_to_pixels(turned, {10, 0, 0})->x, 100, 1e-3f);
    EXPECT_EQ(turned.eye, Vec3(0));
    EXPECT_NEAR(turned.forward.x, 1, 1e-5f);
}

TEST(View, FrustumKeepsWhatItCanSee) {
    View v = make_view(60, 0.5f, 50, placed({0, 2, 0}, {0, 0, 0}), 160, 90);
    Frustum f(v.view_projection);
    auto box = [](Vec3 c, float h) { return Bounds{c - Vec3(h), c + Vec3(h), false}; };
    EXPECT_TRUE(f.intersects(box({0, 2, 10}, 1)));
    EXPECT_FALSE(f.intersects(box({0, 2, -10}, 1)));  // behind
    EXPECT_FALSE(f.intersects(box({0, 2, 80}, 1)));   // past the far plane
    EXPECT_FALSE(f.intersects(box({40, 2, 10}, 1)));  // far to the side
    EXPECT_TRUE(f.intersects(box({0, 2, -1}, 2)));    // around the eye
    EXPECT_FALSE(f.intersects(Bounds{}));
    EXPECT_NEAR(box({0, 0, 0}, 1).distance_to({0, 0, 5}), 4, 1e-5f);
}

}  // namespace
}  // namespace vm
