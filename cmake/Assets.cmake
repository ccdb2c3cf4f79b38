# The data files are compiled into the game as bytes, so that it finds them
# whatever folder it runs from (tests, scenarios, a device).
#
# Hand-written files: each assets/NAME.json becomes
# generated/assets/NAME_json.h; editing a file re-runs this step.
file(GLOB vm_asset_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*.json)
# The levels are made by scripts/make-levels, never kept in the repository: a
# copy written into assets/ by hand would shadow the one the build makes.
list(FILTER vm_asset_files EXCLUDE REGEX "/assets/levels\\.json$")
foreach(asset ${vm_asset_files})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${asset})
    get_filename_component(VM_ASSET_NAME ${asset} NAME_WE)
    file(READ ${asset} hex HEX)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," VM_ASSET_BYTES "${hex}")
    configure_file(${CMAKE_SOURCE_DIR}/cmake/asset.h.in
        ${CMAKE_BINARY_DIR}/generated/assets/${VM_ASSET_NAME}_json.h @ONLY)
endforeach()

# Generated: the fifty levels, written from the seeded plans in
# scripts/levelgen when the build needs them (the same file every time), and
# taken into the game by the assembler (`.incbin`), which is far quicker than
# compiling a few million bytes as an array.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(VM_LEVELS_JSON ${CMAKE_BINARY_DIR}/generated/assets/levels.json)
file(GLOB vm_levelgen_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/scripts/levelgen/*.py)
add_custom_command(
    OUTPUT ${VM_LEVELS_JSON}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/make-levels --out ${VM_LEVELS_JSON}
    DEPENDS ${CMAKE_SOURCE_DIR}/scripts/make-levels ${vm_levelgen_sources}
    COMMENT "Making the levels (scripts/make-levels)"
    VERBATIM)
configure_file(${CMAKE_SOURCE_DIR}/cmake/levels_json.h.in
    ${CMAKE_BINARY_DIR}/generated/assets/levels_json.h @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/cmake/levels_json.cpp.in
    ${CMAKE_BINARY_DIR}/generated/assets/levels_json.cpp @ONLY)
set_source_files_properties(${CMAKE_BINARY_DIR}/generated/assets/levels_json.cpp
    PROPERTIES OBJECT_DEPENDS ${VM_LEVELS_JSON})
add_library(vm_levels_data STATIC ${CMAKE_BINARY_DIR}/generated/assets/levels_json.cpp)
target_include_directories(vm_levels_data PUBLIC ${CMAKE_BINARY_DIR}/generated)
