# Deployment settings, fixed at build time and written into a generated header.
configure_file(${CMAKE_SOURCE_DIR}/cmake/build_info.h.in ${CMAKE_BINARY_DIR}/generated/vm_build_info.h @ONLY)
