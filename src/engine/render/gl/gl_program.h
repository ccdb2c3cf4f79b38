#pragma once
// A linked GLSL program. Sources are written once for both contexts: the
// version line (330 core, or 300 es with default precisions) and the
// variant's #defines are put in front here.

#include <epoxy/gl.h>

#include <string>
#include <string_view>

namespace vm::gl {

class Program {
public:
    // Throws std::runtime_error with the compiler's log, naming `name`.
    Program(std::string name, bool gles, std::string_view defines, std::string_view vertex,
            std::string_view fragment);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    GLuint id() const { return id_; }
    const std::string& name() const { return name_; }
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    std::string name_;
    GLuint id_ = 0;
};

}  // namespace vm::gl
