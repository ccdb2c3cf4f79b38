/*
 * Builds a linked GL program from a vertex and a fragment source, or throws std::runtime_error
 * with the driver's log. Both stages get the same header, so a define switches them together. The
 * GL objects made along the way are released on the failure paths too, because a constructor that
 * throws never reaches its destructor.
 */
#include "engine/render/gl/gl_program.h"

#include <stdexcept>
#include <vector>

namespace vm::gl {

namespace {

// The #version line has to come first in the source, so the defines follow it. The closing newline
// keeps the last define apart from the shader's first line.
std::string header(bool gles, std::string_view defines) {
    std::string h = gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                         : "#version 330 core\n";
    h += defines;
    h += "\n";
    return h;
}

GLuint compile(const std::string& name, GLenum kind, const std::string& source) {
    GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one zeroed byte, so that data() is a valid empty string when the driver gives
        // no log.
        std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        glDeleteShader(shader);
        throw std::runtime_error("shader " + name +
                                 (kind == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                                 " does not compile: " + log.data());
    }
    return shader;
}

}  // namespace

Program::Program(std::string name, bool gles, std::string_view defines, std::string_view vertex,
                 std::string_view fragment)
    : name_(std::move(name)) {
    const std::string h = header(gles, defines);
    GLuint vs = compile(name_, GL_VERTEX_SHADER, h + std::string(vertex));
    GLuint fs = 0;
    try {
        fs = compile(name_, GL_FRAGMENT_SHADER, h + std::string(fragment));
    } catch (...) {
        // The vertex shader already exists when the fragment shader fails to compile.
        glDeleteShader(vs);
        throw;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // GL only marks an attached shader for deletion, so both live until the program is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(id_, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
        glGetProgramInfoLog(id_, length, nullptr, log.data());
        glDeleteProgram(id_);
        throw std::runtime_error("shader " + name_ + " does not link: " + log.data());
    }
}

Program::~Program() {
    glDeleteProgram(id_);
}

}  // namespace vm::gl
