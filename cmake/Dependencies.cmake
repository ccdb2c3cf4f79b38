find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
# Dear ImGui with its SDL2 and OpenGL3 backends (one static library).
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
find_package(SDL2 REQUIRED CONFIG)
# The GL loader: works under GLX and EGL (SDL_VIDEODRIVER=offscreen) alike.
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json CONFIG REQUIRED)
find_package(glm CONFIG REQUIRED)
if(VM_BUILD_TESTS)
    find_package(GTest CONFIG REQUIRED)
endif()
