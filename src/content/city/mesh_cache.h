#pragma once
// Shared meshes by key, each made once: props of one kind and size share a
// mesh, so that the renderer draws them instanced. Sizes drawn at random (a
// tree's height, a crate's) hardly ever come again, and a cache that kept
// every one would hold each level's for the rest of the session: past
// kLimit meshes it starts afresh. Meshes in use live on with their users;
// a size asked for again after a fresh start is made again.

#include <cstddef>
#include <map>

#include "engine/render/mesh.h"

namespace vm::content {

template <class Key>
class MeshCache {
public:
    static constexpr std::size_t kLimit = 1024;

    template <class Make>
    MeshRef get(const Key& key, Make&& make) {
        if (auto it = meshes_.find(key); it != meshes_.end()) return it->second;
        if (meshes_.size() >= kLimit) meshes_.clear();
        return meshes_.emplace(key, make()).first->second;
    }
    std::size_t size() const { return meshes_.size(); }

private:
    std::map<Key, MeshRef> meshes_;
};

}  // namespace vm::content
