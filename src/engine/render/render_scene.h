#pragma once
// RenderScene: what the renderer draws this frame, gathered from the world.
// The lists (renderers, static groups, lights, cameras, shadows, rain) are
// rebuilt only when the world's structure or activation changes; the
// matrices are worked out every frame, with bodies moved by physics drawn
// between their last two fixed steps (and what hangs under them, and a
// chase camera following them, with them), so that real frame times that do
// not line up with the fixed step still show smooth motion.
//
// CPU only: the GL renderer reads it; tests can too.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/static_batch.h"

namespace vm {

class BlobShadow;
class Camera;
class Light;
class MeshRenderer;
class RainEffect;
class RigidBody;
class Scene;
class SceneObject;
class World;
struct RenderSettings;

class RenderScene {
public:
    struct Item {
        MeshRenderer* renderer;
        int body;  // index into the frame's bodies, -1: not under one
    };
    struct CameraItem {
        Camera* camera;
        int body;
    };
    struct LightItem {
        Light* light;
        int body;
    };
    struct ShadowItem {
        BlobShadow* shadow;
        int body;
    };

    RenderScene();
    ~RenderScene();

    // Brings everything up to date with the world; once a frame, before drawing.
    void update(World& world);

    // The live cameras by depth, lowest first. Each clears to the sky, so
    // only the last one shows; the renderer draws that one.
    const std::vector<CameraItem>& cameras() const { return cameras_; }
    const std::vector<Item>& items() const { return items_; }
    const std::vector<LightItem>& lights() const { return lights_; }
    const std::vector<ShadowItem>& shadows() const { return shadows_; }
    // The static groups in play (their roots active).
    const std::vector<StaticBatch*>& batches() const { return live_batches_; }
    // Whether the batch of `id` still lives, in play or not (a group whose
    // root is hidden keeps its batch until it is destroyed or merged again).
    bool holds_batch(std::uint64_t id) const;
    // The body a group rides on (a bus whose parts are one group), -1 when
    // it stands still: draw it at matrix_of(*batch->root(), batch_body(b)).
    int batch_body(const StaticBatch* batch) const;
    // The rain effect in play, or nullptr.
    RainEffect* rain() const { return rain_; }
    const RenderSettings* settings() const { return settings_; }

    // The object's world matrix as drawn this frame (between physics steps).
    Mat4 matrix_of(const SceneObject& object, int body) const;
    // The lamps baked into the static groups now.
    const std::vector<BakedLight>& baked_lights() const { return baked_; }
    // Counts the lists' rebuilds (tests and the overlay).
    std::uint64_t rebuilds() const { return rebuilds_; }

private:
    struct Body {
        SceneObject* object;
        RigidBody* body;
        Mat4 offset{1};  // drawn = offset x current
    };
    void rebuild(World& world);
    void walk(SceneObject& o, int body);
    int chase_target_body(SceneObject& camera_object) const;
    StaticBatch& batch_for(SceneObject& group_root);
    void update_bodies(World& world);

    const Scene* scene_ = nullptr;
    std::uint64_t structure_ = UINT64_MAX, activation_ = UINT64_MAX;
    std::uint64_t rebuilds_ = 0;
    std::vector<Item> items_;
    std::vector<CameraItem> cameras_;
    std::vector<LightItem> lights_;
    std::vector<ShadowItem> shadows_;
    std::vector<Body> bodies_;
    std::unordered_map<const SceneObject*, int> body_index_;
    RainEffect* rain_ = nullptr;
    const RenderSettings* settings_ = nullptr;

    std::unordered_map<const SceneObject*, std::unique_ptr<StaticBatch>> batches_;
    std::vector<StaticBatch*> live_batches_;
    std::unordered_map<const StaticBatch*, int> batch_bodies_;
    std::vector<BakedLight> baked_;
};

}  // namespace vm
