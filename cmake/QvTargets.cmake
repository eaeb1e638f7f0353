# Helpers that keep each folder's CMakeLists a few lines long.

function(qv_target_warnings target)
  if(QV_WARNINGS)
    # Unity builds include each source into a batch file, so GCC takes a type of an
    # anonymous namespace used by a test fixture as one in a header.
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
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
    # Qt's widget headers dominate a UI file's compile time.
    target_precompile_headers(${name} PRIVATE <QWidget> <QString> <QPainter> <string> <vector>)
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

# qv_test_pch_holder(NAME [QT]): the small target whose precompiled header the tests reuse,
# made on first use. Its flags must be the tests' own, or GCC ignores the header and warns.
function(qv_test_pch_holder name)
  cmake_parse_arguments(A "QT" "" "" ${ARGN})
  if(TARGET ${name})
    return()
  endif()
  set(src "${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp")
  # An executable, as the tests are, so that it is compiled as position-independent as they.
  file(WRITE "${src}" "// Holds the tests' shared precompiled header.\nint main() { return 0; }\n")
  add_executable(${name} "${src}")
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock)
  target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <string> <vector> <map> <memory>
                            <sstream> <fstream> <cstdio> <cstring>)
  if(A_QT)
    target_link_libraries(${name} PRIVATE Qt6::Widgets)
    target_precompile_headers(${name} PRIVATE <QApplication> <QWidget> <QString>)
  endif()
  qv_target_warnings(${name})
endfunction()

# qv_add_test(NAME SOURCES ... DEPENDS ... [QT] [XVFB])
# Tests run with their registry, program and user folders in a temporary folder.
function(qv_add_test name)
  cmake_parse_arguments(A "QT;XVFB" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_DEPENDS} qv_testsupport GTest::gtest GTest::gmock)
  # GoogleTest, Qt's widget headers and the standard headers every test includes are compiled
  # once for all test binaries: one header per binary cost a minute of two cores and 150 MB
  # each.
  if(A_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    qv_test_pch_holder(qv_test_pch_qt QT)
    target_precompile_headers(${name} REUSE_FROM qv_test_pch_qt)
  else()
    qv_test_pch_holder(qv_test_pch)
    target_precompile_headers(${name} REUSE_FROM qv_test_pch)
  endif()
  qv_target_warnings(${name})
  # The test main sets the program folder, fixtures and offscreen Qt (tests/support).
  gtest_discover_tests(${name}
    WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
    DISCOVERY_TIMEOUT 60)
endfunction()

# qv_add_bench(NAME SOURCES ... DEPENDS ...)
function(qv_add_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_DEPENDS} benchmark::benchmark)
  qv_target_warnings(${name})
endfunction()

# qv_add_folder_library(NAME [DIR dir] [SUBDIRS ...] DEPENDS ... [PRIVATE_DEPENDS ...] [QT])
# A folder's target from every .cpp in it and in the theme subfolders named (so adding a
# class needs no CMake edit), and its run-time files from resources/ staged into the
# program folder.
function(qv_add_folder_library name)
  cmake_parse_arguments(A "QT" "DIR" "SUBDIRS;DEPENDS;PRIVATE_DEPENDS" ${ARGN})
  if(NOT A_DIR)
    set(A_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  set(dirs "${A_DIR}")
  foreach(sub ${A_SUBDIRS})
    list(APPEND dirs "${A_DIR}/${sub}")
  endforeach()
  set(srcs)
  set(hdrs)
  foreach(d ${dirs})
    file(GLOB s CONFIGURE_DEPENDS "${d}/*.cpp")
    file(GLOB h CONFIGURE_DEPENDS "${d}/*.h")
    list(APPEND srcs ${s})
    list(APPEND hdrs ${h})
  endforeach()
  if(NOT srcs)
    return()
  endif()
  if(A_QT)
    list(APPEND srcs ${hdrs})
    qv_add_library(${name} QT SOURCES ${srcs} DEPENDS ${A_DEPENDS} PRIVATE_DEPENDS ${A_PRIVATE_DEPENDS})
  else()
    qv_add_library(${name} SOURCES ${srcs} DEPENDS ${A_DEPENDS} PRIVATE_DEPENDS ${A_PRIVATE_DEPENDS})
    # The model libraries' headers, for the test that every file reader has a fuzz target.
    set_property(GLOBAL APPEND PROPERTY QV_MODEL_HEADERS ${hdrs})
  endif()
  file(GLOB res CONFIGURE_DEPENDS "${A_DIR}/resources/*")
  if(res)
    qv_stage(${res})
  endif()
endfunction()

# qv_add_folder_test(NAME [SUBDIRS ...] DEPENDS ... [QT] [XVFB]): one test binary from
# every *_test.cpp here and in the theme subfolders named.
function(qv_add_folder_test name)
  cmake_parse_arguments(A "QT;XVFB" "" "SUBDIRS;DEPENDS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp")
  foreach(sub ${A_SUBDIRS})
    file(GLOB s CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*_test.cpp")
    list(APPEND srcs ${s})
  endforeach()
  if(NOT srcs)
    return()
  endif()
  set(flags)
  if(A_QT)
    list(APPEND flags QT)
  endif()
  if(A_XVFB)
    list(APPEND flags XVFB)
  endif()
  qv_add_test(${name} ${flags} SOURCES ${srcs} DEPENDS ${A_DEPENDS})
endfunction()
