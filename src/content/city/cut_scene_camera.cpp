#include "content/city/cut_scene_camera.h"

#include <limits>

#include "driving/level_manager.h"
#include "engine/anim/animator.h"

namespace vm::content {

const ClassInfo& CutSceneCamera::static_class_info() {
    static const ClassInfo info = ClassInfo::define<CutSceneCamera>("CutSceneCamera").build();
    return info;
}

void CutSceneCamera::place() {
    LevelManager* manager = LevelManager::instance.get();
    if (!manager) return;
    Vec3 bus = object().transform().position();
    if (SceneObject* player = manager->player.get()) bus = player->transform().position();
    const CutSceneView* best = nullptr;
    float nearest = std::numeric_limits<float>::max();
    for (const ObjRef& level : manager->levels) {
        SceneObject* root = level.get();
        if (!root || !root->active_in_hierarchy()) continue;
        SceneObject* stages = root->find_child(kStagesName);
        if (!stages) continue;
        for (const auto& stage_ptr : stages->children()) {
            SceneObject* stage = stage_ptr.get();
            if (!stage->active_in_hierarchy()) continue;
            const auto* animator = stage->try_get<Animator>();
            const auto* view = stage->try_get<CutSceneView>();
            if (!animator || !view || !animator->enabled()) continue;
            const float d = glm::length(stage->transform().position() - bus);
            if (d < nearest) {
                nearest = d;
                best = view;
            }
        }
    }
    if (!best) return;
    Transform& t = object().transform();
    t.set_position(best->camera);
    t.look_at(best->look_at);
}

}  // namespace vm::content
