/*
 * Turns material patterns into mipmapped GL textures and shares one among materials with equal
 * colour and texture settings. shared_ holds the textures by slot, and by_material_ links a
 * material's address to its slot. prepare can fill slots ahead of use, but get is what makes the
 * link, and collect frees each slot that no live material is linked to. So a prepared texture has
 * to be fetched with get before the next collect, or it is dropped.
 */
#include "engine/render/gl/gl_textures.h"

#include <algorithm>
#include <future>

#include "engine/render/pattern_image.h"

namespace vm::gl {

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
        // find cannot see patterns still waiting in missing, so equal settings are looked for here
        // too; otherwise both would be uploaded.
        bool listed = false;
        for (const MaterialRef& other : missing)
            listed = listed || (other->color == m->color && other->texture == m->texture);
        if (!listed) missing.push_back(m);
    }
    if (missing.size() < 2) return;  // one is made as soon on the spot
    std::vector<std::future<Made>> images;
    for (const MaterialRef& m : missing)
        images.push_back(std::async(std::launch::async, [m] { return make(*m); }));
    // Uploads stay on the calling thread, where the GL context is current; get() waits for each
    // image and rethrows what its thread threw.
    for (std::size_t i = 0; i < missing.size(); ++i)
        upload(*missing[i], images[i].get());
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
    // Keep indices stable: free the GL texture, keep the slot's settings.
    for (std::size_t i = 0; i < shared_.size(); ++i)
        if (!used[i] && shared_[i]->gl.id) {
            glDeleteTextures(1, &shared_[i]->gl.id);
            shared_[i]->gl.id = 0;
            shared_[i]->color = Color{-1, -1, -1, -1};  // never matches again
        }
}

}  // namespace vm::gl
