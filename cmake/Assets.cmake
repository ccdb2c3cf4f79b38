# The data files in assets/ are compiled into the game as bytes, so that it
# finds them whatever folder it runs from (tests, scenarios, a device). Each
# assets/NAME.json becomes generated/assets/NAME_json.h; editing a file
# re-runs this step.
file(GLOB vm_asset_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*.json)
foreach(asset ${vm_asset_files})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${asset})
    get_filename_component(VM_ASSET_NAME ${asset} NAME_WE)
    file(READ ${asset} hex HEX)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," VM_ASSET_BYTES "${hex}")
    configure_file(${CMAKE_SOURCE_DIR}/cmake/asset.h.in
        ${CMAKE_BINARY_DIR}/generated/assets/${VM_ASSET_NAME}_json.h @ONLY)
endforeach()
