/*
 * Holds the GLSL bodies as raw strings in vertex and fragment pairs for surfaces, sky, ground
 * shadows and rain. Within a pair the vertex stage's `out` variables feed the fragment stage's
 * `in` variables by name and type, so the two must change together. Surfaces and shadows read a
 * mesh plus per-instance columns and tint at fixed locations, which have to agree with the
 * Attribute enum. Sky and rain read no vertex inputs and derive their corners from gl_VertexID:
 * three vertices for the sky, six per instance for rain.
 */
#include "engine/render/gl/gl_shaders.h"

namespace vm::gl::shaders {

// Sums the light at each vertex and leaves the albedo multiply to the pixels. Ambient runs from
// full on a face looking up, through 0.8 on a wall, to 0.6 on one looking down. A point lamp fades
// as (1 - d²/r²)², so at half its range 0.5625 is left and at the range nothing; the 1e-4 floor
// keeps a vertex sitting on the lamp finite. u_sun_direction must have unit length, since it is
// not normalised here, and u_point_count must stay within the four array entries.
const char* const kSurfaceVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec3 a_lamp;
layout(location = 5) in vec4 a_model0;
layout(location = 6) in vec4 a_model1;
layout(location = 7) in vec4 a_model2;
layout(location = 8) in vec4 a_model3;
layout(location = 9) in vec4 a_tint;

uniform mat4 u_view_projection;
uniform vec3 u_eye;
uniform vec2 u_uv_scale;
uniform vec4 u_color;
uniform vec3 u_sun_direction;  // towards the sun
uniform vec3 u_sun_color;
uniform vec3 u_ambient;
uniform float u_unlit;
uniform int u_point_count;
uniform vec4 u_point_position[4];  // xyz, range
uniform vec3 u_point_color[4];

// The same depth in every variant: a draw split between two of them
// (spot lights inside a rectangle) meets itself exactly.
invariant gl_Position;

out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
out vec3 v_light;

void main() {
    mat4 model = mat4(a_model0, a_model1, a_model2, a_model3);
    vec4 world = model * vec4(a_position, 1.0);
    vec3 n = normalize(mat3(model) * a_normal);
    // Sky above, ground below: a little more ambient on what faces up.
    vec3 light = u_ambient * (0.8 + 0.2 * n.y)
               + u_sun_color * max(dot(n, u_sun_direction), 0.0)
               + a_lamp * 4.0;
    for (int i = 0; i < u_point_count; ++i) {
        vec3 to = u_point_position[i].xyz - world.xyz;
        float d2 = dot(to, to);
        float r = u_point_position[i].w;
        float k = max(1.0 - d2 / (r * r), 0.0);
        light += u_point_color[i] * (k * k * max(dot(n, to * inversesqrt(max(d2, 1e-4))), 0.0));
    }
    v_light = mix(light, vec3(1.0), u_unlit);
    v_color = a_color * a_tint * u_color;
    v_uv = a_uv * u_uv_scale;
    v_world = world.xyz;
    v_normal = n;
    gl_Position = u_view_projection * world;
}
)";

// TEXTURED, CUTOUT and SPOTS choose the variant, and CUTOUT acts only inside TEXTURED. Highlights
// and emission are added after the albedo multiply, so a dark surface still shows them, and fog
// then covers the sum. The highlight's exponent grows with gloss: 0.5 gives 64. A spot's cone goes
// from 0 at the outer cosine to 1 at the inner: with 0.90 and 0.95, a pixel at 0.925 gets half.
// The wrapped term still gives 0.35 / 1.35, about 0.26, at a right angle. Fog from 100 to 300
// arrives as (100, 0.005), so a distance of 200 is half fogged.
const char* const kSurfaceFragment = R"(
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
in vec3 v_light;

uniform sampler2D u_texture;
uniform vec2 u_fog;  // start, 1 / (end - start)
uniform vec3 u_eye;
uniform vec3 u_sun_direction;
uniform vec3 u_sun_color;
uniform vec3 u_fog_color;
uniform vec3 u_emissive;
uniform float u_emission_from_alpha;  // 1: the texture's alpha masks the emission
uniform float u_gloss;   // 0: no highlight at all (and no sheen)
uniform float u_shade;   // wet surfaces are darker
uniform float u_sheen;   // and mirror the sky at grazing angles
#ifdef SPOTS
uniform vec4 u_spot_position[2];   // xyz, range
uniform vec4 u_spot_direction[2];  // xyz, cosine of the cone's outer edge
uniform vec4 u_spot_color[2];      // rgb, cosine of its inner edge
uniform int u_spot_count;
#endif

out vec4 o_color;

void main() {
    vec4 albedo = v_color;
    float emission = 1.0;
#ifdef TEXTURED
    vec4 texel = texture(u_texture, v_uv);
#ifdef CUTOUT
    if (texel.a < 0.5) discard;
#endif
    albedo.rgb *= texel.rgb;
    emission = mix(1.0, texel.a, u_emission_from_alpha);
#endif
    albedo.rgb *= u_shade;
    vec3 light = v_light;
    vec3 specular = vec3(0.0);
    vec3 n = normalize(v_normal);
    vec3 view = normalize(u_eye - v_world);
    float power = mix(8.0, 120.0, u_gloss);
    bool glossy = u_gloss > 0.0;
    if (glossy) {
        specular = u_sun_color * (pow(max(dot(n, normalize(u_sun_direction + view)), 0.0), power) * u_gloss);
        float grazing = 1.0 - max(dot(n, view), 0.0);
        float g2 = grazing * grazing;
        specular += u_fog_color * (g2 * g2 * u_sheen);
    }
#ifdef SPOTS
    for (int i = 0; i < u_spot_count; ++i) {
        vec3 to = u_spot_position[i].xyz - v_world;
        float d = length(to);
        vec3 l = to / max(d, 1e-3);
        float r = u_spot_position[i].w;
        float fall = max(1.0 - d * d / (r * r), 0.0);
        float c = dot(-l, u_spot_direction[i].xyz);
        float cone = clamp((c - u_spot_direction[i].w) /
                           max(u_spot_color[i].w - u_spot_direction[i].w, 1e-3), 0.0, 1.0);
        vec3 lit = u_spot_color[i].rgb * (fall * fall * cone);
        // Wrapped: a lamp low over the road still lights it well ahead.
        light += lit * max((dot(n, l) + 0.35) / 1.35, 0.0);
        if (glossy) specular += lit * (pow(max(dot(n, normalize(l + view)), 0.0), power) * u_gloss);
    }
#endif
    vec3 color = albedo.rgb * light + specular + u_emissive * emission;
    // Fog per pixel: a ground of a few large triangles fades right.
    float fog = clamp((length(v_world - u_eye) - u_fog.x) * u_fog.y, 0.0, 1.0);
    o_color = vec4(mix(color, u_fog_color, fog), albedo.a);
}
)";

// One triangle over the whole viewport, at the far plane: drawn after the
// opaque surfaces with the depth test, it paints only what they left.
const char* const kSkyVertex = R"(
uniform vec3 u_forward;  // the view's axes, right and up scaled to the frustum's edges
uniform vec3 u_right;
uniform vec3 u_up;
out vec3 v_ray;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    // The ray through each pixel is linear across the screen: the pixels
    // only normalise it.
    v_ray = u_forward + u_right * p.x + u_up * p.y;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Stars come from hashing grid cells along the view direction alone, so they hold still in the sky
// while the camera moves. With u_stars at 1, cells whose hash exceeds 0.965 carry one, roughly
// 3.5% of them. Those hashes sit in a narrow band, so multiplying by 91 before fract spreads them
// over the whole brightness range of 0.4 to 1. The smoothstep on h fades stars in above the
// horizon instead of cutting them off. The sun's glow adds a wide haze, g to the tenth power, to a
// tight core, g to the 600th.
const char* const kSkyFragment = R"(
in vec3 v_ray;
uniform vec3 u_zenith;
uniform vec3 u_horizon;
// Each 0 where a sky has none: its code is then skipped.
uniform float u_stars;
uniform float u_time;
uniform vec3 u_sun_direction;
uniform vec3 u_sun_color;
uniform float u_sun_glow;
out vec4 o_color;

float hash(vec3 p) {
    p = fract(p * 0.3183099 + vec3(0.1, 0.2, 0.3));
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}

void main() {
    vec3 dir = normalize(v_ray);
    float h = max(dir.y, 0.0);
    // Towards the zenith quickly at first, as a clear sky pales near the
    // horizon; below the horizon the horizon colour, as the fog has it.
    float t = h * (2.0 - h);
    vec3 color = mix(u_horizon, u_zenith, t);
    if (u_stars > 0.0 && h > 0.02) {
        vec3 p = dir * 170.0;
        vec3 cell = floor(p);
        float r = hash(cell);
        if (r > 1.0 - 0.035 * u_stars) {
            vec3 centre = cell + 0.5 + (vec3(hash(cell + 1.7), hash(cell + 3.1), hash(cell + 5.9)) - 0.5) * 0.5;
            float d = length(p - centre);
            float twinkle = 0.75 + 0.25 * sin(u_time * (1.5 + 3.0 * r) + r * 40.0);
            float star = max(1.0 - d / 0.35, 0.0) * twinkle * smoothstep(0.02, 0.25, h);
            color += vec3(0.9, 0.92, 1.0) * star * (0.4 + 0.6 * fract(r * 91.0));
        }
    }
    if (u_sun_glow > 0.0) {
        float g = max(dot(dir, u_sun_direction), 0.0);
        float g2 = g * g, g8 = g2 * g2 * g2 * g2;
        color += u_sun_color * u_sun_glow * (g8 * g2 * 0.35 + pow(g, 600.0) * 2.0);
    }
    o_color = vec4(color, 1.0);
}
)";

// A soft patch on the ground: a unit quad in the xz plane carried by the
// instance's matrix; darkens what is under it.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 5) in vec4 a_model0;
layout(location = 6) in vec4 a_model1;
layout(location = 7) in vec4 a_model2;
layout(location = 8) in vec4 a_model3;
layout(location = 9) in vec4 a_tint;
uniform mat4 u_view_projection;
out vec2 v_local;
out float v_strength;
void main() {
    mat4 model = mat4(a_model0, a_model1, a_model2, a_model3);
    v_local = a_position.xz * 2.0;
    v_strength = a_tint.a;
    gl_Position = u_view_projection * (model * vec4(a_position, 1.0));
}
)";

const char* const kShadowFragment = R"(
in vec2 v_local;
in float v_strength;
out vec4 o_color;
void main() {
    float d = length(v_local);
    o_color = vec4(0.0, 0.0, 0.0, v_strength * (1.0 - smoothstep(0.3, 1.0, d)));
}
)";

// Streaks in a box that follows the camera; each drop keeps its place in
// the world as the camera moves (the box wraps around it).
const char* const kRainVertex = R"(
uniform mat4 u_view_projection;
uniform vec3 u_eye;
uniform vec3 u_box;
uniform float u_time;
uniform float u_speed;
out float v_along;
out float v_near;

float hash(float n) { return fract(sin(n) * 43758.5453); }

void main() {
    float id = float(gl_InstanceID);
    vec3 r = vec3(hash(id * 1.731 + 0.13), hash(id * 3.117 + 0.71), hash(id * 5.313 + 0.37));
    float speed = u_speed * (0.85 + 0.3 * r.y);
    vec3 fall = normalize(vec3(0.12, -1.0, 0.05));
    vec3 p = r * u_box + fall * (u_time * speed);
    vec3 origin = u_eye - u_box * 0.5;
    p = origin + mod(p - origin, u_box);
    int corner = gl_VertexID;
    float t = (corner == 2 || corner == 4 || corner == 5) ? 1.0 : 0.0;
    float x = (corner == 1 || corner == 2 || corner == 4) ? 1.0 : -1.0;
    vec3 side = normalize(cross(fall, p - u_eye)) * 0.012;
    vec3 world = p + fall * (0.55 * t) + side * x;
    // Drops right at the lens would be broad smears: they fade out there.
    v_near = smoothstep(3.0, 8.0, length(p - u_eye));
    v_along = t;
    gl_Position = u_view_projection * vec4(world, 1.0);
}
)";

// A streak is strongest at its upper end, where v_along is 0, and fades to nothing at the lower
// one. The distance fade multiplies that: halfway down a drop 5.5 units from the eye, 0.5 times
// 0.5 leaves a quarter of u_color's alpha. Both fades act on alpha alone, so they show only under
// a blend mode that uses it.
const char* const kRainFragment = R"(
in float v_along;
in float v_near;
uniform vec4 u_color;
out vec4 o_color;
void main() {
    o_color = vec4(u_color.rgb, u_color.a * (1.0 - v_along) * v_near);
}
)";

}  // namespace vm::gl::shaders
