/*
 * Moves its object to the view of the most recently started cut-scene, on both update and
 * late_update. It searches the active levels for enabled animators that have a view beside them,
 * sets off the winner's cues if it was not the last one cued, then takes up its position and aim.
 */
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
    CutSceneView* best = nullptr;
    // The lowest finite double, so any later start time wins; on a tie the first one found stays.
    double latest = -std::numeric_limits<double>::max();
    for (const ObjRef& level : manager->levels) {
        SceneObject* root = level.get();
        if (!root || !root->active_in_hierarchy()) continue;
        SceneObject* stages = root->find_child(kStagesName);
        if (!stages) continue;
        // Each cut-scene is a place with the animated thing under it.
        for (const auto& place : stages->children()) {
            for (const auto& stage : place->children()) {
                if (!stage->active_in_hierarchy()) continue;
                const auto* animator = stage->try_get<Animator>();
                auto* view = stage->try_get<CutSceneView>();
                if (!animator || !view || !animator->enabled()) continue;
                if (animator->state_started_at() > latest) {
                    latest = animator->state_started_at();
                    best = view;
                }
            }
        }
    }
    if (!best) return;
    // cued_ keeps the cues from being started again every frame. They go again only after another
    // cut-scene has been cued in between.
    if (cued_.get() != &best->object()) {
        cued_ = best->object().handle();
        for (const ObjRef& cue : best->cues) {
            SceneObject* o = cue.get();
            if (!o) continue;
            if (auto* a = o->try_get<Animator>())
                a->set_enabled(true);
            else
                o->set_active(true);
        }
    }
    Transform& t = object().transform();
    t.set_position(best->camera);
    t.look_at(best->look_at);
}

}  // namespace vm::content
