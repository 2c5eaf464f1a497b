# labkit_library(<name> <header>)
#
# Makes the static library <name> consumable as a library: the ALIAS labkit::<name> inside the
# build (so that add_subdirectory users write what find_package users write), installation of
# the archive into lib/ and of <header> into include/labkit/ as part of the labkitTargets
# export set, and a pkg-config file, labkit-<name>.pc, that finds both wherever the tree is
# installed.
function(labkit_library name header)
  add_library(labkit::${name} ALIAS ${name})
  set_target_properties(${name} PROPERTIES PUBLIC_HEADER ${header} EXPORT_NAME ${name})
  target_include_directories(${name} PUBLIC
    $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}>
    $<INSTALL_INTERFACE:${LABKIT_INSTALL_INCLUDEDIR}>)
  install(TARGETS ${name} EXPORT labkitTargets
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    PUBLIC_HEADER DESTINATION ${LABKIT_INSTALL_INCLUDEDIR})

  set(LABKIT_PC_NAME ${name})
  configure_file(${PROJECT_SOURCE_DIR}/cmake/labkit.pc.in
    ${PROJECT_BINARY_DIR}/pkgconfig/labkit-${name}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/pkgconfig/labkit-${name}.pc
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endfunction()
