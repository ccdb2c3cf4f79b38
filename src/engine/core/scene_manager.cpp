/*
 * Keeps a table of scene builders and a queue of requested loads. load_async only checks the name
 * and queues an operation; process does the building later, in its caller's time. The operation is
 * shared with the requester, who follows progress and failure through it and can hold back
 * activation.
 */
#include "engine/core/scene_manager.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace vm {

namespace {
bool same_ignoring_case(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The cast matters because tolower is undefined for negative char values.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

LoadOperation::LoadOperation(std::string name) : name_(std::move(name)) {}
LoadOperation::~LoadOperation() = default;

SceneManager::~SceneManager() = default;

void SceneManager::register_scene(std::string name, SceneBuilder builder) {
    for (auto& e : scenes_) {
        if (same_ignoring_case(e.name, name)) {
            // Replaces spelling and builder in place. A queued load not yet built will use the new
            // builder, as process looks it up by name.
            e = {std::move(name), std::move(builder)};
            return;
        }
    }
    scenes_.push_back({std::move(name), std::move(builder)});
}

const SceneManager::Entry* SceneManager::find(std::string_view name) const {
    for (auto& e : scenes_)
        if (same_ignoring_case(e.name, name)) return &e;
    return nullptr;
}

bool SceneManager::has_scene(std::string_view name) const {
    return find(name) != nullptr;
}

const std::string* SceneManager::canonical_name(std::string_view name) const {
    const Entry* e = find(name);
    return e ? &e->name : nullptr;
}

std::shared_ptr<LoadOperation> SceneManager::load_async(std::string_view name) {
    auto op = std::make_shared<LoadOperation>(std::string(name));
    if (!find(name)) {
        Log::error("Scene", "cannot load scene '" + std::string(name) + "': no scene of that name");
        op->failed_ = true;
        return op;
    }
    pending_.push_back(op);
    return op;
}

std::unique_ptr<Scene> SceneManager::process() {
    // Loads complete in the order they were asked for: a load held back
    // holds back the ones behind it.
    while (!pending_.empty()) {
        auto& op = pending_.front();
        if (!op->built_) {
            // Always found: only registered names are queued, and entries are replaced but not
            // removed.
            const Entry* entry = find(op->name_);
            auto scene = std::make_unique<Scene>(entry->name, &world_);
            try {
                entry->builder(*scene);
            } catch (const std::exception& e) {
                Log::error("Scene", "building scene '" + entry->name + "' failed: " + e.what());
                // A failed load leaves the queue and the loop tries the next one in the same call.
                scene->destroy_all();
                op->failed_ = true;
                pending_.erase(pending_.begin());
                continue;
            }
            op->built_ = std::move(scene);
            op->progress_ = 0.9f;
        }
        // The built scene stays in the operation, so later calls skip the building and only ask
        // again for permission.
        if (!op->allow_activation_) return nullptr;
        op->progress_ = 1.0f;
        op->done_ = true;
        // Moved out before the erase, which may destroy the operation.
        auto scene = std::move(op->built_);
        pending_.erase(pending_.begin());
        return scene;
    }
    return nullptr;
}

}  // namespace vm
