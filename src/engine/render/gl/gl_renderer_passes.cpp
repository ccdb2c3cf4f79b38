// The renderer's passes: surfaces (opaque, cut out, blended), blob
// shadows, the sky and the rain.

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl/gl_frame.h"
#include "engine/render/gl/gl_shaders.h"
#include "engine/render/rain_effect.h"

namespace vm::gl {

namespace {

// Metres of the box of rain around the camera.
const Vec3 kRainBox{28, 16, 28};

void set3(GLint at, const Vec3& v) {
    glUniform3f(at, v.x, v.y, v.z);
}

}  // namespace

void Renderer::draw_surface(Frame& f, const Draw& d) {
    const Material& m = *d.material;
    const PatternTexture* tex = textures_.get(d.material);
    const float wet = m.wettable * f.wetness;
    float gloss = m.unlit ? 0.0f : std::clamp(std::max(m.gloss, wet * 0.8f), 0.0f, 1.0f);
    // Below a hundredth nobody sees a highlight: none at all, nor a sheen.
    if (gloss <= 0.01f) gloss = 0;
    int variant = 0;
    if (tex) variant |= kTextured;
    if (tex && m.blend == Blend::Cutout) variant |= kCutout;
    if (!d.spot_mask || m.unlit) {
        issue_surface(f, d, variant, tex, gloss, wet);
        return;
    }
    const bool opaque = m.blend == Blend::Opaque || m.blend == Blend::Cutout;
    // Only a draw much larger than the lights' reach (a ground, a long road)
    // is worth splitting; the chunks by the lamps are drawn with them whole.
    float reach = 0;
    for (int i = 0; i < f.spot_count; ++i)
        if (d.spot_mask & (1 << i))
            reach = std::max(reach, f.spots[static_cast<std::size_t>(i)].range);
    if (!opaque || f.spot_rect_whole || d.extent < 3 * reach) {
        issue_surface(f, d, variant | kSpots, tex, gloss, wet);
        return;
    }
    // The spot lights reach only part of the screen: the draw runs with
    // them inside their rectangle, then without them where it is still
    // open (its own pixels inside have the same depth and fail LESS).
    const Viewport& r = f.spot_rect;
    glScissor(r.x, r.y, r.width, r.height);
    issue_surface(f, d, variant | kSpots, tex, gloss, wet);
    glScissor(f.viewport.x, f.viewport.y, f.viewport.width, f.viewport.height);
    glDepthFunc(GL_LESS);
    issue_surface(f, d, variant, tex, gloss, wet);
    glDepthFunc(GL_LEQUAL);
}

void Renderer::issue_surface(Frame& f, const Draw& d, int variant, const PatternTexture* tex,
                             float gloss, float wet) {
    const Material& m = *d.material;
    Surface& s = surface(variant);
    glUseProgram(s.program->id());
    if (s.frame != frame_) {
        s.frame = frame_;
        glUniformMatrix4fv(s.view_projection, 1, GL_FALSE, glm::value_ptr(f.view.view_projection));
        set3(s.eye, f.view.eye);
        set3(s.sun_direction, f.sun_direction);
        set3(s.sun_color, f.sun_color);
        set3(s.ambient, f.ambient);
        glUniform2f(s.fog, f.fog.x, f.fog.y);
        set3(s.fog_color, f.fog_color);
        glUniform1i(s.texture, 0);
    }
    // A pattern carries the material's colour; its alpha stays the colour's.
    const Color c = tex ? Color{1, 1, 1, m.color.a} : m.color;
    glUniform4f(s.color, c.r, c.g, c.b, c.a);
    glUniform2f(s.uv_scale, tex ? tex->uv_scale.x : 1, tex ? tex->uv_scale.y : 1);
    glUniform1f(s.unlit, m.unlit ? 1.0f : 0.0f);
    const float glow = m.emissive_when_dark ? f.darkness : 1.0f;
    set3(s.emissive, Vec3(m.emissive.r, m.emissive.g, m.emissive.b) * glow);
    glUniform1f(s.emission_from_alpha, tex && tex->alpha_is_emission ? 1.0f : 0.0f);
    glUniform1f(s.gloss, gloss);
    // Wet asphalt is darker: water fills its grain.
    glUniform1f(s.shade, 1 - 0.45f * wet);
    glUniform1f(s.sheen, 0.7f * wet);
    if (tex) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, tex->id);
    }

    // Lights: up to four point lamps per vertex (moving things only; static
    // groups have theirs baked), the frame's spot lights this draw reaches.
    const int points = m.unlit ? 0 : d.point_count;
    glUniform1i(s.point_count, points);
    for (int i = 0; i < points; ++i) {
        const PointLight& p =
            f.points[static_cast<std::size_t>(d.points[static_cast<std::size_t>(i)])];
        glUniform4f(s.point_position + i, p.position.x, p.position.y, p.position.z, p.range);
        glUniform3f(s.point_color + i, p.color.x, p.color.y, p.color.z);
    }
    if (variant & kSpots) {
        // Only the lights that reach this draw are sent: each costs every pixel.
        int n = 0;
        for (int i = 0; i < kMaxSpotLights; ++i) {
            if (!(d.spot_mask & (1 << i))) continue;
            const SpotLight& sp = f.spots[static_cast<std::size_t>(i)];
            glUniform4f(s.spot_position + n, sp.position.x, sp.position.y, sp.position.z, sp.range);
            glUniform4f(s.spot_direction + n, sp.direction.x, sp.direction.y, sp.direction.z,
                        sp.cos_outer);
            glUniform4f(s.spot_color + n, sp.color.x, sp.color.y, sp.color.z, sp.cos_inner);
            ++n;
        }
        glUniform1i(s.spot_count, n);
    }

    switch (m.blend) {
        case Blend::Opaque:
        case Blend::Cutout:
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
            break;
        case Blend::Transparent:
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            break;
        case Blend::Additive:
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            glDepthMask(GL_FALSE);
            break;
    }
    if (m.double_sided)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);

    d.mesh->bind();
    // A part's gathered chunks draw from their own list; the part's own list
    // goes back into its vertex array for the draws after.
    d.mesh->bind_elements(d.element_buffer);
    const auto* first = reinterpret_cast<const void*>(d.first * sizeof(std::uint32_t));
    d.mesh->set_instances(instance_buffer_, d.instance_offset);
    glDrawElementsInstanced(GL_TRIANGLES, d.count, GL_UNSIGNED_INT, first, d.instances);
    count_draw(f, static_cast<std::size_t>(d.count / 3) * static_cast<std::size_t>(d.instances));
}

void Renderer::draw_shadows(Frame& f) {
    if (f.shadow_count == 0) return;
    // Made on first use, like every program: the first frame comes sooner.
    if (!shadow_)
        shadow_ = std::make_unique<Program>("shadow", gles_, "", shaders::kShadowVertex,
                                            shaders::kShadowFragment);
    glUseProgram(shadow_->id());
    glUniformMatrix4fv(shadow_->uniform("u_view_projection"), 1, GL_FALSE,
                       glm::value_ptr(f.view.view_projection));
    glEnable(GL_BLEND);
    glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, -2);
    shadow_quad_->bind();
    shadow_quad_->set_instances(instance_buffer_, f.shadow_offset);
    glDrawElementsInstanced(GL_TRIANGLES, shadow_quad_->index_count(), GL_UNSIGNED_INT, nullptr,
                            f.shadow_count);
    count_draw(f, 2 * static_cast<std::size_t>(f.shadow_count));
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void Renderer::draw_sky(Frame& f) {
    Vec3 zenith = f.fog_color, horizon = f.fog_color;
    float stars = 0, glow = 0;
    if (f.sky) {
        zenith = {f.sky->color.r, f.sky->color.g, f.sky->color.b};
        horizon = {f.sky->horizon_color.r, f.sky->horizon_color.g, f.sky->horizon_color.b};
        stars = f.sky->stars;
        glow = f.sky->sun_glow;
    }
    Program& p = *sky_;
    glUseProgram(p.id());
    // The frustum's edges at unit distance: the projection's scale factors.
    set3(p.uniform("u_forward"), f.view.forward);
    set3(p.uniform("u_right"), f.view.right / f.view.projection[0][0]);
    set3(p.uniform("u_up"), f.view.up / f.view.projection[1][1]);
    set3(p.uniform("u_zenith"), zenith);
    set3(p.uniform("u_horizon"), horizon);
    glUniform1f(p.uniform("u_stars"), std::max(stars, 0.0f));
    glUniform1f(p.uniform("u_time"), static_cast<float>(std::fmod(f.time, 1000.0)));
    set3(p.uniform("u_sun_direction"), f.sun_direction);
    set3(p.uniform("u_sun_color"), f.sun_color);
    glUniform1f(p.uniform("u_sun_glow"), std::max(glow, 0.0f));
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(empty_vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    count_draw(f, 1);
    glDepthMask(GL_TRUE);
}

void Renderer::draw_rain(Frame& f) {
    RainEffect* rain = scene_.rain();
    if (!rain || rain->streaks <= 0) return;
    if (!rain_)
        rain_ = std::make_unique<Program>("rain", gles_, "", shaders::kRainVertex,
                                          shaders::kRainFragment);
    glUseProgram(rain_->id());
    glUniformMatrix4fv(rain_->uniform("u_view_projection"), 1, GL_FALSE,
                       glm::value_ptr(f.view.view_projection));
    set3(rain_->uniform("u_eye"), f.view.eye);
    set3(rain_->uniform("u_box"), kRainBox);
    glUniform1f(rain_->uniform("u_time"), static_cast<float>(std::fmod(f.time, 600.0)));
    glUniform1f(rain_->uniform("u_speed"), rain->fall_speed);
    glUniform4f(rain_->uniform("u_color"), rain->color.r, rain->color.g, rain->color.b,
                rain->color.a);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(empty_vao_);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, rain->streaks);
    count_draw(f, 2 * static_cast<std::size_t>(rain->streaks));
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

}  // namespace vm::gl
