/*
 * Recognises a software rasteriser by its renderer string; without one, as when no context is
 * current, the answer is false.
 */
#include "engine/render/gl/gl_driver.h"

#include <epoxy/gl.h>

#include <string_view>

namespace vm::gl {

bool software_rasteriser() {
    const auto* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string_view name = r ? r : "";
    return name.find("llvmpipe") != std::string_view::npos ||
           name.find("softpipe") != std::string_view::npos;
}

}  // namespace vm::gl
