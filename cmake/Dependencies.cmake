find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(SDL2 REQUIRED CONFIG)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
# Dear ImGui with its SDL2 and OpenGL3 backends (one static library).
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
find_package(SDL2 REQUIRED CONFIG)
# The GL loader: works under GLX and EGL (SDL_VIDEODRIVER=offscreen) alike.
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json CONFIG REQUIRED)
find_package(glm CONFIG REQUIRED)
# The window, its OpenGL context and input; GL functions through libepoxy
# (it loads them under GLX and EGL alike); PNG writing from stb.
find_package(SDL2 REQUIRED CONFIG)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
if(VM_BUILD_TESTS)
    find_package(GTest CONFIG REQUIRED)
endif()
