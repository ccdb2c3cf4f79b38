/*
 * Gathers what is to be drawn from the object tree. update() compares the scene and two version
 * counters with those it last saw and rebuilds the lists when one differs, while the bodies'
 * offsets are worked out on each call. A rebuild walks the active objects depth first, passing
 * down the index of the nearest body above, then sorts the cameras and bakes lamps into the static
 * groups that stand still. The lists hold raw pointers into the world, so read them only after an
 * update() that follows the latest structural change. Merged batches outlast a rebuild and are
 * kept by their root object.
 */
#include "engine/render/render_scene.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/rain_effect.h"
#include "engine/vehicle/chase_camera.h"
#include "engine/vehicle/vehicle_controller.h"

namespace vm {

namespace {

// A drawn body further than this from where the scene has put it was moved
// by code (a start marker, a reset): it is drawn where it is, not blended.
constexpr float kTeleportMetres = 3;

// Rigid part only, without scale: an object's own scale stays in its world matrix and is not
// touched by the offsets made from these.
Mat4 pose_matrix(const Vec3& position, const Quat& rotation) {
    return glm::translate(Mat4(1), position) * glm::mat4_cast(rotation);
}

// Auto bakes point lights but not spots; a spot is baked only when it asks for PerVertex.
// Directional lights are left out whatever their detail.
bool bakes(const Light& light) {
    if (light.type == LightType::Directional) return false;
    if (light.detail == LightDetail::PerVertex) return true;
    return light.detail == LightDetail::Auto && light.type == LightType::Point;
}

}  // namespace

RenderScene::RenderScene() = default;
RenderScene::~RenderScene() = default;

// The counters start at UINT64_MAX and the scene at null, so the first call rebuilds.
void RenderScene::update(World& world) {
    if (&world.scene() != scene_ || world.structure_version() != structure_ ||
        world.activation_version() != activation_)
        rebuild(world);
    update_bodies(world);
}

void RenderScene::rebuild(World& world) {
    ++rebuilds_;
    // A change of scene drops the persistent scene's batches as well; the walk below merges them
    // again.
    if (&world.scene() != scene_) batches_.clear();
    scene_ = &world.scene();
    structure_ = world.structure_version();
    activation_ = world.activation_version();
    settings_ = &world.scene().render_settings();
    items_.clear();
    cameras_.clear();
    lights_.clear();
    shadows_.clear();
    bodies_.clear();
    body_index_.clear();
    live_batches_.clear();
    batch_bodies_.clear();
    rain_ = nullptr;

    // Batches whose root is gone go with it.
    for (auto it = batches_.begin(); it != batches_.end();) {
        // root() goes through a handle and the key is only compared, so a key whose object is gone
        // is not dereferenced.
        if (it->second->root() != it->first) {
            it = batches_.erase(it);
        } else {
            ++it;
        }
    }

    // The main scene goes first, which gives its rain effect precedence over one in the persistent
    // scene. The -1 says that no body has been met yet.
    for (const Scene* s : {&world.scene(), &world.persistent_scene()})
        for (auto& root : s->roots())
            if (!root->destroyed() && root->active_self()) walk(*root, -1);

    // A chase camera moves with the body it follows.
    for (CameraItem& c : cameras_)
        if (c.body < 0) c.body = chase_target_body(c.camera->object());

    // Stable, so that among cameras of equal depth the one walked last stays last, and the last
    // one is drawn.
    std::stable_sort(
        cameras_.begin(), cameras_.end(),
        [](const CameraItem& a, const CameraItem& b) { return a.camera->depth < b.camera->depth; });

    // Lamps baked into the static groups: again only when they changed.
    std::vector<BakedLight> baked;
    // A lamp's place, colour and range are read here, so a change to them reaches the baked light
    // at the next rebuild, not at the next frame.
    for (const LightItem& l : lights_) {
        if (!bakes(*l.light)) continue;
        const Transform& t = l.light->object().transform();
        BakedLight b;
        b.position = t.position();
        b.color = Vec3(l.light->color.r, l.light->color.g, l.light->color.b) * l.light->intensity;
        b.range = l.light->range;
        if (l.light->type == LightType::Spot) {
            b.direction = t.forward();
            // The spot angle is the full width of the cone: 60 degrees gives a half angle of 30
            // and a cosine of about 0.87.
            b.cos_half_angle = std::cos(glm::radians(l.light->spot_angle * 0.5f));
        }
        baked.push_back(b);
    }
    const bool lamps_changed = baked != baked_;
    baked_ = std::move(baked);
    for (StaticBatch* b : live_batches_) {
        // A batch kept from an earlier rebuild still has its merged vertices; showing or hiding
        // members only redoes its index lists.
        b->refresh_visibility();
        // A group that rides on a body moves: its lamps are lit per draw.
        if (batch_body(b) < 0 && (lamps_changed || b->light_version() == 0))
            b->bake(baked_, b->root()->transform().world_matrix());
    }
}

// Two passes over the components, because a body may be listed after the renderer beside it: the
// first pass settles the body index, the second hands it to everything on the object. `body` is a
// copy, so a body found here reaches the children but not the siblings, and a nearer body replaces
// one further up.
void RenderScene::walk(SceneObject& o, int body) {
    for (auto& c : o.components()) {
        if (c->destroyed() || !c->enabled()) continue;
        Component* comp = c.get();
        if (auto* rb = dynamic_cast<RigidBody*>(comp)) {
            body = static_cast<int>(bodies_.size());
            bodies_.push_back({&o, rb});
            body_index_[&o] = body;
        }
    }
    for (auto& c : o.components()) {
        if (c->destroyed() || !c->enabled()) continue;
        Component* comp = c.get();
        if (auto* r = dynamic_cast<MeshRenderer*>(comp)) {
            if (!r->material) continue;
            if (r->is_static) {
                SceneObject& root = static_group_root(o);
                // Merged, it may have given its mesh to the group's copy.
                if (auto merged = batches_.find(&root);
                    merged != batches_.end() && merged->second->contains(r)) {
                    // Called for its side effect: it puts the batch on the live list, which the
                    // rebuild has emptied.
                    batch_for(root);
                    continue;
                }
                if (!r->mesh) continue;
                StaticBatch& batch = batch_for(root);
                // The first static renderer met builds the batch for its whole group, so the
                // others are normally found in it here.
                if (batch.contains(r)) continue;
                if (batch.meshes_released()) {
                    // Its group's renderers gave their meshes back: drawn alone.
                    items_.push_back({r, body});
                } else {
                    // Added after the group was merged: merge it again.
                    std::erase(live_batches_, batches_[&root].get());
                    batches_.erase(&root);
                    batch_for(root);
                }
            } else if (r->mesh) {
                items_.push_back({r, body});
            }
        } else if (auto* cam = dynamic_cast<Camera*>(comp)) {
            cameras_.push_back({cam, body});
        } else if (auto* light = dynamic_cast<Light*>(comp)) {
            lights_.push_back({light, body});
        } else if (auto* shadow = dynamic_cast<BlobShadow*>(comp)) {
            shadows_.push_back({shadow, body});
        } else if (auto* rain = dynamic_cast<RainEffect*>(comp)) {
            if (!rain_) rain_ = rain;
        }
    }
    // An inactive child cuts off everything below it.
    for (auto& child : o.children())
        if (!child->destroyed() && child->active_self()) walk(*child, body);
}

// Merges the group on first use, then lists its batch once per rebuild together with the body it
// rides on. A root without a StaticGroup gets the default chunk size and keeps its meshes.
StaticBatch& RenderScene::batch_for(SceneObject& group_root) {
    auto& slot = batches_[&group_root];
    if (!slot) {
        slot = std::make_unique<StaticBatch>();
        auto* group = group_root.try_get<StaticGroup>();
        slot->build(group_root, group ? group->chunk_size : StaticGroup{}.chunk_size,
                    group && group->release_meshes);
    }
    if (std::find(live_batches_.begin(), live_batches_.end(), slot.get()) == live_batches_.end()) {
        live_batches_.push_back(slot.get());
        // The root or one above it may be a body already walked past.
        int body = -1;
        // The walk records a body before it goes down to the children, so the enabled bodies above
        // this root are in the index already; the nearest one wins.
        for (const SceneObject* o = &group_root; o && body < 0; o = o->parent())
            if (auto it = body_index_.find(o); it != body_index_.end()) body = it->second;
        batch_bodies_[slot.get()] = body;
    }
    return *slot;
}

// Compares ids, not addresses, since a new batch may be given the address of a destroyed one.
bool RenderScene::holds_batch(std::uint64_t id) const {
    for (const auto& [root, batch] : batches_)
        if (batch->id() == id) return true;
    return false;
}

int RenderScene::batch_body(const StaticBatch* batch) const {
    auto it = batch_bodies_.find(batch);
    return it == batch_bodies_.end() ? -1 : it->second;
}

// Looks for the ChaseCamera on the camera's object first, then upwards. A target that is set but
// has no recorded body gives -1; the search for a vehicle is for an unset target only.
int RenderScene::chase_target_body(SceneObject& camera_object) const {
    ChaseCamera* chase = nullptr;
    for (SceneObject* o = &camera_object; o && !chase; o = o->parent())
        chase = o->try_get<ChaseCamera>();
    if (!chase) return -1;
    if (SceneObject* target = chase->target.get()) {
        auto it = body_index_.find(target);
        return it == body_index_.end() ? -1 : it->second;
    }
    // Unset, it follows the first live vehicle.
    for (std::size_t i = 0; i < bodies_.size(); ++i)
        if (auto* v = bodies_[i].object->try_get<VehicleController>(); v && v->enabled())
            return static_cast<int>(i);
    return -1;
}

void RenderScene::update_bodies(World& world) {
    auto* physics = world.find_system<PhysicsWorld>();
    const float fraction = physics ? physics->step_fraction(world) : 1.0f;
    for (Body& b : bodies_) {
        // Set first, so that each early way out below draws the body where the scene has it.
        b.offset = Mat4(1);
        if (!physics || b.body->kinematic()) continue;
        auto pose = physics->blended_pose(*b.body, fraction);
        if (!pose) continue;
        const Transform& t = b.object->transform();
        if (glm::length(pose->position - t.position()) > kTeleportMetres) continue;
        // With the body at x = 10 and its blended pose at x = 9.8, unrotated, the offset moves by
        // -0.2, and a part hanging at x = 12 is drawn at 11.8.
        b.offset = pose_matrix(pose->position, pose->rotation) *
                   glm::inverse(pose_matrix(t.position(), t.rotation()));
    }
}

Mat4 RenderScene::matrix_of(const SceneObject& object, int body) const {
    Mat4 m = object.transform().world_matrix();
    // The offset is in world space and goes on the left, so one offset serves the body and
    // whatever hangs under it. An index out of range leaves the object where the scene has it.
    if (body >= 0 && body < static_cast<int>(bodies_.size())) m = bodies_[body].offset * m;
    return m;
}

}  // namespace vm
