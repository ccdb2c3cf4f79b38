// A bus's model as the scenes and the vehicle package rely on it, for each
// bus of the table.
#include "content/bus_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "content/bus_model_parts.h"
#include "content/bus_physics.h"
#include "driving/level_manager.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"

namespace vm::content {
namespace {

void each_renderer(SceneObject& o, const std::function<void(SceneObject&)>& fn) {
    if (o.try_get<MeshRenderer>()) fn(o);
    for (auto& c : o.children())
        each_renderer(*c, fn);
}

// A triangle of a bus's model in the bus's space, with what colours it.
struct Face {
    Vec3 v[3];
    Vec3 normal;
    float offset;  // the plane's distance from the origin along the normal
    const Material* material;
    Color tint;
    std::string path;
};

// The faces drawn under `part`, but those under `apart`.
std::vector<Face> faces_of(SceneObject& root, SceneObject& part, const SceneObject* apart) {
    std::vector<Face> out;
    const Mat4 into_bus = glm::inverse(root.transform().world_matrix());
    each_renderer(part, [&](SceneObject& o) {
        for (const SceneObject* p = &o; p; p = p->parent())
            if (p == apart) return;
        const auto& r = o.get<MeshRenderer>();
        const Mesh& mesh = *r.mesh;
        const Mat4 m = into_bus * o.transform().world_matrix();
        for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
            Face f;
            for (int k = 0; k < 3; ++k)
                f.v[k] = Vec3(m * Vec4(mesh.positions[mesh.indices[t + k]], 1));
            const Vec3 n = glm::cross(f.v[1] - f.v[0], f.v[2] - f.v[0]);
            if (glm::length(n) < 1e-8f) continue;
            f.normal = glm::normalize(n);
            // The flat tops and bottoms of the parts meet under the roof and
            // on the lower body, where no camera sees them.
            if (std::abs(f.normal.y) > 0.7f) continue;
            f.offset = glm::dot(f.normal, f.v[0]);
            f.material = r.material.get();
            f.tint = mesh.colors.empty() ? Color{} : mesh.colors[mesh.indices[t]];
            f.path = o.path();
            out.push_back(f);
        }
    });
    return out;
}

// Whether two triangles in one plane overlap over an area, not only along
// an edge: no edge of either separates them by less than a tenth of a
// millimetre.
bool overlap_in_plane(const Face& a, const Face& b) {
    for (const Face* f : {&a, &b})
        for (int k = 0; k < 3; ++k) {
            const Vec3 edge = f->v[(k + 1) % 3] - f->v[k];
            const Vec3 axis = glm::normalize(glm::cross(f->normal, edge));
            float alo = 1e9f, ahi = -1e9f, blo = 1e9f, bhi = -1e9f;
            for (const Vec3& p : a.v) {
                alo = std::min(alo, glm::dot(axis, p));
                ahi = std::max(ahi, glm::dot(axis, p));
            }
            for (const Vec3& p : b.v) {
                blo = std::min(blo, glm::dot(axis, p));
                bhi = std::max(bhi, glm::dot(axis, p));
            }
            if (std::min(ahi, bhi) - std::max(alo, blo) < 1e-4f) return false;
        }
    return true;
}

// Pairs of faces of different colours that lie in one plane over an area
// (the first few, said in words).
std::vector<std::string> sharing_a_plane(std::vector<Face> faces) {
    std::sort(faces.begin(), faces.end(),
              [](const Face& a, const Face& b) { return a.offset < b.offset; });
    std::vector<std::string> found;
    for (std::size_t i = 0; i < faces.size() && found.size() < 5; ++i)
        for (std::size_t j = i + 1; j < faces.size() && found.size() < 5; ++j) {
            const Face &a = faces[i], &b = faces[j];
            if (b.offset - a.offset > 5e-4f) break;
            if (a.material == b.material && a.tint == b.tint) continue;
            if (glm::dot(a.normal, b.normal) < 0.9999f || !overlap_in_plane(a, b)) continue;
            std::ostringstream says;
            says << a.path << " and " << b.path << " in the plane " << a.offset << " m along ("
                 << a.normal.x << ", " << a.normal.y << ", " << a.normal.z << ") near (" << a.v[0].x
                 << ", " << a.v[0].y << ", " << a.v[0].z << ")";
            found.push_back(says.str());
        }
    return found;
}

// Two faces of different colours in one plane flicker as the depth test
// picks one or the other from frame to frame: every part that lies on
// another stands a little proud of it. The bus is seen from the road with
// its cabin hidden, and the cabin with the outside hidden.
TEST(BusModelTest, NoTwoFacesOfDifferentColoursShareAPlane) {
    for (const BusData& bus : BusTable::shipped().buses) {
        SCOPED_TRACE(bus.name);
        Scene scene{"Test", nullptr};
        const BusModel m = build_bus_model(scene.create("Parent"), bus);
        for (const auto& [view, faces] :
             {std::pair{"from the road", faces_of(*m.root, *m.root, m.cabin)},
              std::pair{"in the cabin", faces_of(*m.root, *m.cabin, nullptr)}}) {
            EXPECT_GT(faces.size(), 20u) << view;
            for (const std::string& pair : sharing_a_plane(faces))
                ADD_FAILURE() << view << ": " << pair;
        }
    }
}

TEST(BusModelTest, EachBusIsBuiltAsTheScenesAndTheVehicleExpect) {
    for (const BusData& bus : BusTable::shipped().buses) {
        SCOPED_TRACE(bus.name);
        Scene scene{"Test", nullptr};
        const BusModel m = build_bus_model(scene.create("Parent"), bus);
        SceneObject& root = *m.root;
        EXPECT_EQ(root.name(), bus.name);

        // Child 0 is what the camera switcher hides; the lamps are the
        // first two children of "Lights (l)", each with its light.
        EXPECT_EQ(&root.child(0), m.interior);
        EXPECT_FALSE(m.interior->active_self());
        SceneObject* lights = root.find_child(LevelManager::kBusLightsName);
        ASSERT_NE(lights, nullptr);
        EXPECT_EQ(lights->child(0).get<Light>().type, LightType::Spot);
        EXPECT_EQ(lights->child(1).get<Light>().type, LightType::Point);
        for (int k = 0; k < 2; ++k)
            EXPECT_FALSE(lights->child(k).active_self()) << "lamps off until the night look";

        // The body part that a view into the bus would hide draws itself.
        EXPECT_NE(m.roof->try_get<MeshRenderer>(), nullptr);
        EXPECT_EQ(m.paint->get<MeshRenderer>().material->color, bus.livery.body);

        // Wheels where the physics puts them: the front ones steer.
        ASSERT_EQ(m.steer_pivots.size(), 2u);
        ASSERT_EQ(m.wheels.size(), 4u);
        for (SceneObject* pivot : m.steer_pivots) {
            const Vec3 at = pivot->transform().local_position();
            EXPECT_FLOAT_EQ(at.z, bus.wheels.front_axle);
            EXPECT_FLOAT_EQ(std::abs(at.x), bus.wheels.track / 2);
            EXPECT_FLOAT_EQ(at.y, bus.wheels.radius);
        }

        // The cabin view: hidden as authored, with a camera that wins over
        // the chase (0) and fixed (1) cameras, and the moving instruments.
        EXPECT_FALSE(m.cabin->active_self());
        EXPECT_GT(m.cabin_camera->get<Camera>().depth, 1);
        auto in_cabin = [&](const SceneObject* o) {
            for (; o; o = o->parent())
                if (o == m.cabin) return true;
            return false;
        };
        for (SceneObject* part : {m.steering_column, m.speed_needle, m.door_lamp, m.cabin_camera})
            EXPECT_TRUE(in_cabin(part)) << part->name();

        // Every mesh is sound; the outside is what the cabin view hides; the
        // paint fills the body's box (the trim stands a few centimetres proud).
        std::size_t outside = 0;
        each_renderer(root, [&](SceneObject& o) {
            EXPECT_EQ(o.get<MeshRenderer>().mesh->check(), "") << o.path();
        });
        for (SceneObject* o : m.outside) {
            ASSERT_NE(o->try_get<MeshRenderer>(), nullptr) << o->path();
            ++outside;
        }
        EXPECT_GT(outside, 10u);
        const BusHull hull = bus_hull(bus);
        const Bounds body = m.paint->get<MeshRenderer>().mesh->bounds();
        EXPECT_NEAR(body.size().z, hull.size.z, 0.03f);
        EXPECT_NEAR(body.size().x, hull.size.x, 0.03f);
    }
}

// The paint's pattern puts the skirt's colour (and a thin stripe over it)
// at the foot of each repeat: every part of the paint must map into one
// repeat, and to the skirt's colours only at the foot of the body (not
// between a double-decker's decks, round the back's window, on a midi
// bus's face).
TEST(BusModelTest, TheSkirtsColourStaysAtTheFootOfThePaint) {
    for (const BusData& bus : BusTable::shipped().buses) {
        SCOPED_TRACE(bus.name);
        Scene scene{"Test", nullptr};
        const BusModel m = build_bus_model(scene.create("Parent"), bus);
        const auto& r = m.paint->get<MeshRenderer>();
        const Texture& pattern = r.material->texture;
        ASSERT_EQ(pattern.pattern, Pattern::Livery);
        const float skirt = pattern.amount + 0.09f;
        const float foot = kBusGroundClearance + skirt * pattern.tile.y + 1e-3f;
        const Mesh& mesh = *r.mesh;
        int high = 0;
        for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
            if (std::abs(mesh.normals[i].y) > 0.5f) continue;
            const float y = mesh.positions[i].y, v = mesh.uvs[i].y / pattern.tile.y;
            EXPECT_GE(v, 0) << "at y " << y;
            EXPECT_LT(v, 1) << "at y " << y;
            if (v < skirt) {
                EXPECT_LT(y, foot) << "the skirt's colour at y " << y;
            }
            if (y > bus.body.window_sill) ++high;
        }
        EXPECT_GT(high, 8) << "paint above the sills";
    }
}

// A door opens between the wheel arches and inside the body's ends, wide
// enough to board (a short front overhang makes the front door narrower).
TEST(BusModelTest, EachDoorOpensClearOfTheWheelArches) {
    for (const BusData& bus : BusTable::shipped().buses) {
        SCOPED_TRACE(bus.name);
        const BusShape s(bus);
        const std::vector<DoorPlace> doors = door_places(s, bus.body.doors);
        ASSERT_EQ(doors.size(), static_cast<std::size_t>(bus.body.doors));
        for (const DoorPlace& d : doors) {
            const float from = d.z - d.width / 2, to = d.z + d.width / 2;
            EXPECT_GE(d.width, 0.75f) << "door at " << d.z;
            EXPECT_LT(to, s.half_length) << "door at " << d.z;
            EXPECT_GT(from, -s.half_length) << "door at " << d.z;
            for (float axle : {s.front_axle, s.rear_axle})
                EXPECT_TRUE(to < axle - s.arch_half || from > axle + s.arch_half)
                    << "door from " << from << " to " << to << " over the arch at " << axle;
        }
    }
}

}  // namespace
}  // namespace vm::content
