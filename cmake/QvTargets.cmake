# Helpers that keep each folder's CMakeLists a few lines long.

function(qv_target_warnings target)
  if(QV_WARNINGS)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  endif()
endfunction()

# qv_add_library(NAME SOURCES ... [DEPENDS ...] [PRIVATE_DEPENDS ...] [QT])
# A model target gets no Qt include path at all; QT turns on AUTOMOC for this target only.
function(qv_add_library name)
  cmake_parse_arguments(A "QT" "" "SOURCES;DEPENDS;PRIVATE_DEPENDS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${A_DEPENDS} PRIVATE ${A_PRIVATE_DEPENDS})
  if(A_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  endif()
  qv_target_warnings(${name})
endfunction()

# qv_add_program(NAME SOURCES ... DEPENDS ...): a thin main over a library.
function(qv_add_program name)
  cmake_parse_arguments(A "QT" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_DEPENDS})
  if(A_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${QV_EXE_DIR}")
  qv_target_warnings(${name})
  install(TARGETS ${name} DESTINATION QVExe)
endfunction()

# qv_stage(FILES ...): copies run-time files (error texts, tool lists, tables) into QVExe.
function(qv_stage)
  foreach(f ${ARGN})
    get_filename_component(abs "${f}" ABSOLUTE)
    get_filename_component(nm "${f}" NAME)
    configure_file("${abs}" "${QV_EXE_DIR}/${nm}" COPYONLY)
  endforeach()
endfunction()

# qv_add_test(NAME SOURCES ... DEPENDS ... [QT] [XVFB])
# Tests run with their registry, program and user folders in a temporary folder.
function(qv_add_test name)
  cmake_parse_arguments(A "QT;XVFB" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_DEPENDS} qv_testsupport GTest::gtest GTest::gmock)
  if(A_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  endif()
  qv_target_warnings(${name})
  set(env "QV_EXE_DIR=${QV_EXE_DIR}" "QV_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data"
          "QT_QPA_PLATFORM=offscreen")
  gtest_discover_tests(${name}
    WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
    PROPERTIES ENVIRONMENT "${env}"
    DISCOVERY_TIMEOUT 60)
endfunction()

# qv_add_bench(NAME SOURCES ... DEPENDS ...)
function(qv_add_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_DEPENDS} benchmark::benchmark)
  qv_target_warnings(${name})
endfunction()
