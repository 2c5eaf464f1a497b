# labkit_object_module(<name> <object library>
#                      [RELINKED_PROGRAM <program> [RELINKED_DIR <dir>] RELINK_WITH <libraries>...])
#
# Copies the single object file of <object library> out as the relocatable object module
# lib/<name>.o, so that a program and its object module come from one compilation and can
# never drift apart. RELINKED_PROGRAM links that copied object, as a client would, with the
# given libraries into a program of its own.
function(labkit_object_module name object_library)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "RELINKED_PROGRAM;RELINKED_DIR" "RELINK_WITH")
  set(output ${LABKIT_OBJECT_MODULE_DIR}/${name}.o)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_OBJECTS:${object_library}> ${output}
    DEPENDS ${object_library} $<TARGET_OBJECTS:${object_library}>
    COMMENT "Copying object module ${name}.o"
    VERBATIM)
  add_custom_target(${name} ALL DEPENDS ${output})
  set_property(GLOBAL APPEND PROPERTY LABKIT_DELIVERABLES ${name})
  if(LABKIT_INSTALL)
    install(FILES ${output} DESTINATION ${CMAKE_INSTALL_LIBDIR}/labkit)
  endif()

  if(arg_RELINKED_PROGRAM)
    set_source_files_properties(${output} PROPERTIES EXTERNAL_OBJECT TRUE GENERATED TRUE)
    add_executable(${arg_RELINKED_PROGRAM} ${output})
    set_target_properties(${arg_RELINKED_PROGRAM} PROPERTIES LINKER_LANGUAGE CXX)
    if(arg_RELINKED_DIR)
      set_target_properties(${arg_RELINKED_PROGRAM} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${arg_RELINKED_DIR})
    endif()
    target_link_libraries(${arg_RELINKED_PROGRAM} PRIVATE ${arg_RELINK_WITH} labkit_options)
    add_dependencies(${arg_RELINKED_PROGRAM} ${name})
  endif()
endfunction()
