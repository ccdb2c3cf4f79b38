#include "engine/render/gl/gl_textures.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <future>
#include <thread>

#include "engine/render/pattern_image.h"

namespace vm::gl {

namespace {

// Patterns made side by side, at most.
constexpr std::size_t kMakingAtOnce = 6;

}  // namespace

// Slots emptied by collect hold id 0, which glDeleteTextures ignores.
Textures::~Textures() {
    for (auto& s : shared_)
        glDeleteTextures(1, &s->gl.id);
}

std::size_t Textures::find(const Material& m) const {
    for (std::size_t i = 0; i < shared_.size(); ++i)
        if (shared_[i]->color == m.color && shared_[i]->texture == m.texture) return i;
    return shared_.size();
}

// Makes no GL calls, so prepare can run it on worker threads that have no context.
Textures::Made Textures::make(const Material& m) {
    Made made{make_pattern_image(m.color, m.texture), {}};
    made.mips = make_mip_levels(made.image);
    return made;
}

std::size_t Textures::upload(const Material& m, const Made& made) {
    const PatternImage& image = made.image;
    auto s = std::make_unique<Shared>();
    s->color = m.color;
    s->texture = m.texture;
    glGenTextures(1, &s->gl.id);
    glBindTexture(GL_TEXTURE_2D, s->gl.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, image.rgba.data());
    for (std::size_t i = 0; i < made.mips.size(); ++i) {
        const PatternImage& level = made.mips[i];
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i + 1), GL_RGBA8, level.width, level.height,
                     0, GL_RGBA, GL_UNSIGNED_BYTE, level.rgba.data());
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Nearest mip level: trilinear filtering costs twice the samples.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    // With a tile of 2 and 4 cells the scale is 1/8: the image repeats every 8 metres. The floor
    // keeps a zero tile from dividing by zero.
    const Vec2 tile = glm::max(m.texture.tile, Vec2{1e-3f});
    s->gl.uv_scale = Vec2{1, 1} / (tile * image.cells);
    s->gl.alpha_is_emission = image.alpha_is_emission;
    // Each Shared has its own heap block, so pointers given out by get survive the vector growing.
    shared_.push_back(std::move(s));
    return shared_.size() - 1;
}

void Textures::prepare(const std::vector<MaterialRef>& materials) {
    // The patterns not made yet, each once, on threads of their own: a scene's
    // first frame waits for all of them together instead of one by one.
    std::vector<MaterialRef> missing;
    for (const MaterialRef& m : materials) {
        if (!m || m->texture.pattern == Pattern::None || find(*m) < shared_.size()) continue;
        bool listed = false;
        for (const MaterialRef& other : missing)
            listed = listed || (other->color == m->color && other->texture == m->texture);
        if (!listed) missing.push_back(m);
    }
    if (missing.size() < 2) return;  // one is made as soon on the spot
    // A few at a time, each uploaded and let go as soon as it is made: a
    // level's two dozen images (a third of a megabyte each) all made at
    // once would stand beside the driver's copies as the level starts.
    const std::size_t at_once =
        std::clamp<std::size_t>(std::thread::hardware_concurrency(), 2, kMakingAtOnce);
    std::deque<std::future<Made>> making;
    std::size_t next = 0, done = 0;
    while (done < missing.size()) {
        while (next < missing.size() && making.size() < at_once) {
            const MaterialRef m = missing[next++];
            making.push_back(std::async(std::launch::async, [m] { return make(*m); }));
        }
        upload(*missing[done++], making.front().get());
        making.pop_front();
    }
}

const PatternTexture* Textures::get(const MaterialRef& material) {
    if (!material || material->texture.pattern == Pattern::None) return nullptr;
    auto it = by_material_.find(material.get());
    // A new material can be allocated at a dead one's address; the expired check keeps it from
    // inheriting the old texture.
    if (it != by_material_.end() && !it->second.first.expired())
        return &shared_[it->second.second]->gl;
    // Another material with the same settings may have made it already.
    std::size_t index = find(*material);
    if (index == shared_.size()) index = upload(*material, make(*material));
    by_material_[material.get()] = {material, index};
    return &shared_[index]->gl;
}

void Textures::collect() {
    std::erase_if(by_material_, [](const auto& entry) { return entry.second.first.expired(); });
    std::vector<bool> used(shared_.size(), false);
    for (auto& [key, entry] : by_material_)
        used[entry.second] = true;
    drop_unused(used);
}

void Textures::keep_only(const std::vector<MaterialRef>& materials) {
    std::vector<bool> used(shared_.size(), false);
    for (const MaterialRef& m : materials)
        if (m && m->texture.pattern != Pattern::None)
            if (std::size_t i = find(*m); i < shared_.size()) used[i] = true;
    drop_unused(used);
}

void Textures::drop_unused(const std::vector<bool>& used) {
    // The textures kept move down; what get() handed out stays valid, since
    // each texture lives on its own.
    constexpr std::size_t kDropped = SIZE_MAX;
    std::vector<std::size_t> moved_to(shared_.size(), kDropped);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < shared_.size(); ++i) {
        if (!used[i]) {
            glDeleteTextures(1, &shared_[i]->gl.id);
            continue;
        }
        moved_to[i] = kept;
        if (kept != i) shared_[kept] = std::move(shared_[i]);
        ++kept;
    }
    shared_.resize(kept);
    for (auto& [key, entry] : by_material_)
        entry.second = moved_to[entry.second];
    std::erase_if(by_material_, [&](const auto& entry) {
        return entry.second.first.expired() || entry.second.second == kDropped;
    });
}

}  // namespace vm::gl
