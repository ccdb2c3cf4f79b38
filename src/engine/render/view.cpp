/*
 * Turns a camera's placement and lens into the matrices of a View, then puts their product to use:
 * project_to_pixels carries a world point to the viewport, and a Frustum built from such a product
 * tests boxes against its six clip planes. The plane extraction relies on the -1..1 depth range of
 * make_view's projection.
 */
#include "engine/render/view.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/camera.h"

namespace vm {

View make_view(const Camera& camera, const Mat4& camera_world, int width, int height) {
    return make_view(camera.field_of_view, camera.near_plane, camera.far_plane, camera_world, width,
                     height);
}

View make_view(float fov_degrees, float near_plane, float far_plane, const Mat4& camera_world,
               int width, int height) {
    View v;
    // Sizes of zero or less become 1, so the aspect ratio below never divides by zero.
    v.width = std::max(width, 1);
    v.height = std::max(height, 1);
    v.near_plane = near_plane;
    v.far_plane = far_plane;
    // The camera's place and turn without its scale.
    Vec3 x = glm::normalize(Vec3(camera_world[0]));
    Vec3 y = glm::normalize(Vec3(camera_world[1]));
    Vec3 z = glm::normalize(Vec3(camera_world[2]));
    v.eye = Vec3(camera_world[3]);
    v.forward = z;
    v.right = x;
    v.up = y;
    Mat4 placed(Vec4(x, 0), Vec4(y, 0), Vec4(z, 0), Vec4(v.eye, 1));
    v.view = glm::inverse(placed);
    float aspect = static_cast<float>(v.width) / static_cast<float>(v.height);
    v.projection = glm::perspectiveLH_NO(glm::radians(fov_degrees), aspect, near_plane, far_plane);
    v.view_projection = v.projection * v.view;
    return v;
}

std::optional<Vec2> project_to_pixels(const View& view, const Vec3& world) {
    Vec4 clip = view.view_projection * Vec4(world, 1);
    // With this projection w is the distance along the view's forward axis, so the test drops
    // points level with the eye or behind it. Points off to the side still give pixels outside the
    // viewport.
    if (clip.w <= 1e-6f) return std::nullopt;
    Vec3 ndc = Vec3(clip) / clip.w;
    // In an 800 x 600 viewport, ndc (0.5, 0.5) lands at (600, 150).
    return Vec2{(ndc.x + 1) * 0.5f * static_cast<float>(view.width),
                (1 - ndc.y) * 0.5f * static_cast<float>(view.height)};
}

Frustum::Frustum(const Mat4& m) {
    // Rows of the matrix (glm is column-major: m[col][row]).
    auto row = [&](int r) { return Vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    // Clip space keeps -w <= x, y, z <= w, so w + x >= 0 is row 3 plus row 0 dotted with the
    // point.
    planes_ = {row(3) + row(0), row(3) - row(0), row(3) + row(1),
               row(3) - row(1), row(3) + row(2), row(3) - row(2)};
    for (Vec4& p : planes_)
        p /= glm::length(Vec3(p));
}

bool Frustum::intersects(const Bounds& box) const {
    if (box.empty) return false;
    for (const Vec4& p : planes_) {
        // The corner furthest along the plane's normal.
        Vec3 far{p.x >= 0 ? box.max.x : box.min.x, p.y >= 0 ? box.max.y : box.min.y,
                 p.z >= 0 ? box.max.z : box.min.z};
        // When even this corner is behind the plane, so is the whole box.
        if (glm::dot(Vec3(p), far) + p.w < 0) return false;
    }
    return true;
}

}  // namespace vm
