# labkit_library(<name> <header>... [INCLUDE_DIRS <dir>...] [CONSUMER_INCLUDEDIR <dir>]
#                [DESCRIPTION <text>] [LINKS_WITH <library>...] [REQUIRES <package>...]
#                [EXPORT_SET <set>])
#
# Makes the library <name> (static, or shared with BUILD_SHARED_LIBS) consumable as a library:
# the ALIAS labkit::<name> inside the build (so that add_subdirectory users write what
# find_package users write), installation of the library into lib/ and of the headers into
# include/labkit/ as part of the export set EXPORT_SET (default: labkitTargets, that of the
# modules), and a pkg-config file, labkit-<name>.pc, that finds both wherever the tree is
# installed. INCLUDE_DIRS are the source folders of its public headers (default: this
# folder); consumers of the installed tree get CONSUMER_INCLUDEDIR (default: include/labkit,
# so that a module's header is included by its own name). LINKS_WITH names the labkit
# libraries that a static consumer links as well, REQUIRES the pkg-config packages of the
# system libraries it links.
function(labkit_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "CONSUMER_INCLUDEDIR;DESCRIPTION;EXPORT_SET"
    "INCLUDE_DIRS;LINKS_WITH;REQUIRES")
  set(headers ${arg_UNPARSED_ARGUMENTS})
  if(NOT arg_INCLUDE_DIRS)
    set(arg_INCLUDE_DIRS .)
  endif()
  if(NOT arg_CONSUMER_INCLUDEDIR)
    set(arg_CONSUMER_INCLUDEDIR ${LABKIT_INSTALL_INCLUDEDIR})
  endif()
  if(NOT arg_EXPORT_SET)
    set(arg_EXPORT_SET labkitTargets)
  endif()
  if(NOT arg_DESCRIPTION)
    set(arg_DESCRIPTION "labkit ${name} module (C linkage, header ${headers})")
  endif()
  list(TRANSFORM arg_INCLUDE_DIRS PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)

  add_library(labkit::${name} ALIAS ${name})
  set_property(GLOBAL APPEND PROPERTY LABKIT_DELIVERABLES ${name})
  set_target_properties(${name} PROPERTIES PUBLIC_HEADER "${headers}" EXPORT_NAME ${name})
  target_include_directories(${name} PUBLIC
    "$<BUILD_INTERFACE:${arg_INCLUDE_DIRS}>"
    $<INSTALL_INTERFACE:${arg_CONSUMER_INCLUDEDIR}>)
  if(LABKIT_INSTALL)
    install(TARGETS ${name} EXPORT ${arg_EXPORT_SET}
      ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
      LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
      PUBLIC_HEADER DESTINATION ${LABKIT_INSTALL_INCLUDEDIR})
  endif()

  set(LABKIT_PC_NAME ${name})
  set(LABKIT_PC_DESCRIPTION ${arg_DESCRIPTION})
  set(LABKIT_PC_INCLUDEDIR ${arg_CONSUMER_INCLUDEDIR})
  list(TRANSFORM arg_LINKS_WITH PREPEND " -l" OUTPUT_VARIABLE extra_libs)
  string(JOIN "" LABKIT_PC_LIBS "-l${name}" ${extra_libs})
  string(JOIN " " LABKIT_PC_REQUIRES ${arg_REQUIRES})
  configure_file(${PROJECT_SOURCE_DIR}/cmake/labkit.pc.in
    ${PROJECT_BINARY_DIR}/pkgconfig/labkit-${name}.pc @ONLY)
  if(LABKIT_INSTALL)
    install(FILES ${PROJECT_BINARY_DIR}/pkgconfig/labkit-${name}.pc
      DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
  endif()
endfunction()
