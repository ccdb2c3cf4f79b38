#pragma once
// The renderer's GLSL, written once for OpenGL 3.3 core and OpenGL ES 3.0
// (gl_program.cpp puts the version line in front).
//
// Where each effect is worked out, for a software rasteriser that shades
// vertices on one thread and pixels on many:
//   - per vertex: the sun's diffuse light, the ambient, baked street lamps,
//     up to four point lamps on moving things;
//   - per pixel: the texture, the fog (large ground triangles), the sun's
//     highlight on glossy and wet surfaces (gloss above 0), and at most two
//     spot lights (headlamps), only in the variant that has them (SPOTS).

namespace vm::gl::shaders {

// Vertex inputs of surface meshes.
enum Attribute {
    kPosition = 0,
    kNormal = 1,
    kUv = 2,
    kColor = 3,
    kLamp = 4,
    kModel0 = 5,  // four columns, 5..8, one per instance
    kTint = 9,    // per instance
};

extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kRainVertex;
extern const char* const kRainFragment;

}  // namespace vm::gl::shaders
