#pragma once
// The textures of material patterns, made on first use and kept for as long
// as a material that uses them is alive. Materials with the same colour and
// texture settings share one texture.

#include <epoxy/gl.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/pattern_image.h"

namespace vm::gl {

struct PatternTexture {
    GLuint id = 0;
    Vec2 uv_scale{1, 1};  // uv (metres) to texture coordinates
    bool alpha_is_emission = false;
};

class Textures {
public:
    Textures() = default;
    ~Textures();
    Textures(const Textures&) = delete;
    Textures& operator=(const Textures&) = delete;

    // The material's pattern texture, or nullptr when it has none.
    const PatternTexture* get(const MaterialRef& material);
    // Makes the textures of `materials` that do not exist yet, in parallel.
    void prepare(const std::vector<MaterialRef>& materials);
    // Drops the textures that no live material uses any more.
    void collect();
    // Drops every texture none of `materials` uses, though a material kept
    // elsewhere (a shared material of the city, say) may use it again: it is
    // made again then. For a new scene, which draws only what it holds.
    void keep_only(const std::vector<MaterialRef>& materials);
    std::size_t count() const { return shared_.size(); }

private:
    struct Shared;
    std::size_t find(const Material& m) const;  // shared_.size() when none
    // An image and its mip levels below it.
    struct Made {
        PatternImage image;
        std::vector<PatternImage> mips;
    };
    static Made make(const Material& m);
    std::size_t upload(const Material& m, const Made& made);
    // Frees the textures not marked in `used` and closes up the rest.
    void drop_unused(const std::vector<bool>& used);

    struct Shared {
        Color color;
        Texture texture;
        PatternTexture gl;
    };
    std::unordered_map<const Material*, std::pair<std::weak_ptr<const Material>, std::size_t>>
        by_material_;
    std::vector<std::unique_ptr<Shared>> shared_;
};

}  // namespace vm::gl
