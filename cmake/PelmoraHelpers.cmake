# SPDX-FileCopyrightText: 2026 The Pelmora developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sources of a folder, found by glob so that new files need no CMake edit.
function(pelmora_glob_sources out_var dir)
  file(GLOB _srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  set(${out_var} ${_srcs} PARENT_SCOPE)
endfunction()

# The fontconfig file of the test run (written by tests/CMakeLists.txt).
set(PELMORA_TEST_FONTS ${CMAKE_BINARY_DIR}/tests/fonts.conf)

# One QtTest executable per tst_*.cpp file in the calling folder.
#   pelmora_add_tests(LIBS lib1 lib2 ... [EXTRA helper.cpp ...] [LABELS gui])
function(pelmora_add_tests)
  cmake_parse_arguments(ARG "" "" "LIBS;EXTRA;LABELS" ${ARGN})
  file(GLOB _tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  foreach(_t ${_tests})
    get_filename_component(_name ${_t} NAME_WE)
    get_filename_component(_dirname ${CMAKE_CURRENT_SOURCE_DIR} NAME)
    set(_target ${_dirname}_${_name})
    add_executable(${_target} ${_t} ${ARG_EXTRA})
    set_target_properties(${_target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    target_link_libraries(${_target} PRIVATE Qt6::Test ${ARG_LIBS})
    # The shared fixtures (small banks and statistics files written byte by byte).
    target_include_directories(${_target} PRIVATE ${CMAKE_SOURCE_DIR}/tests/common)
    target_compile_definitions(${_target} PRIVATE
      FIXTURES_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
      PELMORA_OUT_DIR="${PELMORA_OUT_DIR}"
      PELMORA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    add_test(NAME ${_target} COMMAND ${_target})
    set_tests_properties(${_target} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;FONTCONFIG_FILE=${PELMORA_TEST_FONTS}"
      TIMEOUT 300)
    if(ARG_LABELS)
      set_tests_properties(${_target} PROPERTIES LABELS "${ARG_LABELS}")
    endif()
  endforeach()
endfunction()
