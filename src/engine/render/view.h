#pragma once
// A camera's view as the renderer draws it and as code projects with it:
// the matrices, the frustum that culls, and where a world point lands on
// screen. The world is left-handed (x right, y up, z forward) and so is
// the camera's space; the projection maps depth to OpenGL's -1..1.

#include <array>
#include <optional>

#include "engine/math/math.h"
#include "engine/render/mesh.h"

namespace vm {

class Camera;

struct View {
    Mat4 view{1};
    Mat4 projection{1};
    Mat4 view_projection{1};
    Vec3 eye{0, 0, 0};
    Vec3 forward{0, 0, 1};
    Vec3 right{1, 0, 0};
    Vec3 up{0, 1, 0};
    float near_plane = 0.3f;
    float far_plane = 1000;
    int width = 1;  // pixels of the viewport
    int height = 1;
};

// The view of `camera` placed by `camera_world` (its object's world matrix;
// scale is ignored) into a viewport of width x height pixels.
View make_view(const Camera& camera, const Mat4& camera_world, int width, int height);
View make_view(float fov_degrees, float near_plane, float far_plane, const Mat4& camera_world,
               int width, int height);

// Where `world` lands in the viewport, in pixels from its top-left corner
// (y down, as the UI counts); nothing when it is behind the camera.
std::optional<Vec2> project_to_pixels(const View& view, const Vec3& world);

class Frustum {
public:
    explicit Frustum(const Mat4& view_projection);
    // False only when the box lies wholly outside one of the planes.
    bool intersects(const Bounds& box) const;

private:
    std::array<Vec4, 6> planes_;  // inside where dot(plane.xyz, p) + plane.w >= 0
};

}  // namespace vm
