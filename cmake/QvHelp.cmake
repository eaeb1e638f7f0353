# qv_add_help(NAME "Program caption"): the help of one program, from help/<NAME>/ (page
# bodies *.html and the context map map.txt), built into the program folder's help/<NAME>/.
function(qv_add_help name program)
  set(src "${PROJECT_SOURCE_DIR}/help/${name}")
  set(out "${QV_EXE_DIR}/help/${name}")
  file(GLOB pages CONFIGURE_DEPENDS "${src}/*.html")
  set(outputs)
  foreach(page ${pages})
    get_filename_component(nm "${page}" NAME)
    add_custom_command(OUTPUT "${out}/${nm}"
      COMMAND "${CMAKE_COMMAND}" -E make_directory "${out}"
      COMMAND "${CMAKE_COMMAND}" "-DSRC=${page}" "-DOUT=${out}/${nm}" "-DPROGRAM=${program}"
              -P "${PROJECT_SOURCE_DIR}/cmake/QvHelpPage.cmake"
      DEPENDS "${page}" "${PROJECT_SOURCE_DIR}/cmake/QvHelpPage.cmake"
      COMMENT "Help page ${name}/${nm}" VERBATIM)
    list(APPEND outputs "${out}/${nm}")
  endforeach()
  add_custom_command(OUTPUT "${out}/map.txt"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${out}"
    COMMAND "${CMAKE_COMMAND}" -E copy "${src}/map.txt" "${out}/map.txt"
    DEPENDS "${src}/map.txt" VERBATIM)
  list(APPEND outputs "${out}/map.txt")
  add_custom_target(qv_help_${name} ALL DEPENDS ${outputs})
  add_dependencies(qv_help qv_help_${name})
endfunction()
