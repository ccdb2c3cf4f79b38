// A shader that does not build is reported with its name, its stage and the
// compiler's own log (the UI's shader and the renderer's alike), and leaves
// no GL object behind.

#include "engine/render/gl/gl_program.h"

#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <stdexcept>
#include <string>

#include "support/offscreen_gl.h"

namespace vm::gl {
namespace {

constexpr const char* kVertex =
    "out vec2 v;\nvoid main() { v = vec2(0.0); gl_Position = vec4(0.0); }\n";
constexpr const char* kFragment =
    "in vec2 v;\nout vec4 c;\nvoid main() { c = vec4(v, 0.0, 1.0); }\n";

TEST(GlProgram, AShaderThatDoesNotBuildSaysWhereWithTheCompilersLog) {
    auto window = test::open_test_window(64, 64);
    const struct {
        const char* vertex;
        const char* fragment;
        const char* said;
    } cases[] = {
        {"void main() { gl_Position = vec4(0.0) }\n", kFragment,
         "shader probe (vertex) does not compile: "},
        {kVertex, "out vec4 c;\nvoid main() { c = undefined_name; }\n",
         "shader probe (fragment) does not compile: "},
        // Each stage compiles; they disagree about what passes between them.
        {kVertex, "in vec3 v;\nout vec4 c;\nvoid main() { c = vec4(v, 1.0); }\n",
         "shader probe does not link: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        const GLuint next_before = glCreateProgram();
        glDeleteProgram(next_before);
        try {
            Program program("probe", false, "", c.vertex, c.fragment);
            ADD_FAILURE() << "built";
        } catch (const std::runtime_error& e) {
            const std::string what = e.what();
            EXPECT_EQ(what.rfind(c.said, 0), 0u) << what;
            EXPECT_GT(what.size(), std::string(c.said).size() + 4) << "no compiler log: " << what;
        }
        // Nothing of the failed build is left alive.
        for (GLuint id = 1; id < next_before + 8; ++id) {
            EXPECT_FALSE(glIsProgram(id)) << id;
            EXPECT_FALSE(glIsShader(id)) << id;
        }
    }
    Program good("probe", false, "", kVertex, kFragment);
    EXPECT_TRUE(glIsProgram(good.id()));
}

}  // namespace
}  // namespace vm::gl
