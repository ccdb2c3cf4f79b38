# `cmake --install`: the game as players get it on a Linux desktop, in the
# usual places under the prefix: the executable in bin/, its data files in
# share/velomarch/ (the game carries them compiled in; these are the same
# files, to read), a desktop entry and a scalable icon for the menus, and
# the README.
include(GNUInstallDirs)

install(TARGETS velomarch RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${vm_asset_files} ${VM_LEVELS_JSON} DESTINATION ${CMAKE_INSTALL_DATADIR}/velomarch)

# The entry names the installed executable by its full path, so that it
# starts from a menu whatever the menu's PATH holds; the path is made when
# installing, so that `cmake --install --prefix DIR` gets it right.
install(CODE "
    set(VM_INSTALL_EXEC \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/velomarch\")
    configure_file(\"${CMAKE_SOURCE_DIR}/packaging/velomarch.desktop.in\"
        \"${CMAKE_BINARY_DIR}/packaging/velomarch.desktop\" @ONLY)
    file(INSTALL \"${CMAKE_BINARY_DIR}/packaging/velomarch.desktop\"
        DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\")
")
install(FILES ${CMAKE_SOURCE_DIR}/packaging/velomarch.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
