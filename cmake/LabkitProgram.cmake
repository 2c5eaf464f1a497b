# labkit_program(<target> [RELINKED] [STDIN <file>] [ARGS <argument>...] [TRAITS <trait>...])
#
# Declares one of the project's programs, once, where it is built: installs it (unless
# RELINKED: a program linked from an object module for the demonstration and the tests) and
# links the project's flags into it, records its example run (standard input from STDIN, a file relative to the source root, and
# ARGS) and what the tests need to know of it (TRAITS):
#   allocates       it takes memory from the heap, so its allocations can be made to fail
#   reads-stdin     it reads standard input       reads-file      it reads the file it is given
#   reads-argument  it reads its first argument   reports-on-stdout  its failure report is on
#                                                                     standard output
# labkit_demo_run(<target> [STDIN <file>] [ARGS <argument>...]) adds another run to the
# demonstration. labkit_write_program_table() writes both, as programs.tsv in the build
# folder, for the demonstration and the tests: a line per run, tab-separated:
#   program|demo  name  path  stdin  traits(comma-separated)  arguments...
# with "-" for no standard input and no traits.
function(labkit_program target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "RELINKED" "STDIN" "ARGS;TRAITS")
  target_link_libraries(${target} PRIVATE labkit_options)
  if(LABKIT_INSTALL AND NOT arg_RELINKED)
    install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
  set_property(GLOBAL APPEND PROPERTY LABKIT_DELIVERABLES ${target})
  string(JOIN "," traits ${arg_TRAITS})
  _labkit_record_run(program ${target} "${arg_STDIN}" "${traits}" "${arg_ARGS}")
  set_property(GLOBAL APPEND PROPERTY LABKIT_PROGRAMS ${target})
endfunction()

function(labkit_demo_run target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "STDIN" "ARGS")
  _labkit_record_run(demo ${target} "${arg_STDIN}" "" "${arg_ARGS}")
endfunction()

# Empty fields are written as "-", so that the table splits on tabs in any reader.
function(_labkit_record_run kind target stdin traits args)
  foreach(field IN ITEMS stdin traits)
    if("${${field}}" STREQUAL "")
      set(${field} -)
    endif()
  endforeach()
  string(JOIN "\t" line ${kind} ${target} "$<TARGET_FILE:${target}>" "${stdin}" "${traits}"
    ${args})
  set_property(GLOBAL APPEND_STRING PROPERTY LABKIT_PROGRAM_TABLE "${line}\n")
endfunction()

# The targets of every program (labkit_program), library (labkit_library) and object module
# (labkit_object_module): what the demonstration runs and what the install copies out of the
# build folder.
function(labkit_deliverable_targets out)
  get_property(targets GLOBAL PROPERTY LABKIT_DELIVERABLES)
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The names of the declared programs, in the order declared.
function(labkit_programs out)
  get_property(programs GLOBAL PROPERTY LABKIT_PROGRAMS)
  set(${out} ${programs} PARENT_SCOPE)
endfunction()

function(labkit_write_program_table)
  get_property(table GLOBAL PROPERTY LABKIT_PROGRAM_TABLE)
  file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/programs.tsv CONTENT "${table}")
endfunction()
