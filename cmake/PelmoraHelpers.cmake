# SPDX-FileCopyrightText: 2026 The Pelmora developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sources of a folder, found by glob so that new files need no CMake edit.
function(pelmora_glob_sources out_var dir)
  file(GLOB _srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  set(${out_var} ${_srcs} PARENT_SCOPE)
endfunction()

# The fontconfig file of the test run (written by tests/CMakeLists.txt).
set(PELMORA_TEST_FONTS ${CMAKE_BINARY_DIR}/tests/fonts.conf)

# The headers a library target offers to those above it: only its own folders, each reached through a
# link in build/include/<target>/ under its path from the source root (so "bank/cQuesito.h" reads
# the same everywhere). A target sees its own folders and those of the targets it links; an include
# that runs up a layer finds no file.
#   pelmora_public_headers(TARGET folder...)
function(pelmora_public_headers target)
  set(_root ${CMAKE_BINARY_DIR}/include/${target})
  foreach(_dir ${ARGN})
    get_filename_component(_parent ${_root}/${_dir} DIRECTORY)
    file(MAKE_DIRECTORY ${_parent})
    if(NOT EXISTS ${_root}/${_dir})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${_dir} ${_root}/${_dir} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${_root}>)
endfunction()

# Qt's headers are most of what each file compiles, and the same in every file: they are compiled
# once per library, and once for all the tests.
set(PELMORA_PCH_CORE <QByteArray> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QString>
    <QStringList> <algorithm> <memory> <vector>)
set(PELMORA_PCH_WIDGETS ${PELMORA_PCH_CORE} <QApplication> <QComboBox> <QDialog> <QLabel>
    <QPushButton> <QWidget>)
#   pelmora_pch(TARGET CORE|WIDGETS)
function(pelmora_pch target kind)
  if(PELMORA_PCH)
    target_precompile_headers(${target} PRIVATE ${PELMORA_PCH_${kind}})
  endif()
endfunction()

# The tests of one folder share a precompiled header, with or without the widgets: one per folder,
# since Qt's test library defines the folder (QT_TESTCASE_BUILDDIR) that the header must match.
function(pelmora_test_pch target libs)
  if(NOT PELMORA_PCH)
    return()
  endif()
  set(_kind CORE)
  foreach(_l ${libs})
    if(_l MATCHES "^(pelmora_lib|printer_lib|platform_ui)$" OR _l STREQUAL "Qt6::Widgets")
      set(_kind WIDGETS)
    endif()
  endforeach()
  get_filename_component(_dirname ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(_pch pelmora_test_pch_${_dirname}_${_kind})
  if(NOT TARGET ${_pch})
    set(_src ${CMAKE_CURRENT_BINARY_DIR}/${_pch}.cpp)
    file(WRITE ${_src} "// Only carries the tests' precompiled header.\n")
    add_library(${_pch} STATIC ${_src})
    if(_kind STREQUAL "WIDGETS")
      target_link_libraries(${_pch} PRIVATE Qt6::Test Qt6::Widgets)
    else()
      target_link_libraries(${_pch} PRIVATE Qt6::Test Qt6::Core)
    endif()
    target_precompile_headers(${_pch} PRIVATE <QtTest> ${PELMORA_PCH_${_kind}})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${_pch})
endfunction()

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
    pelmora_test_pch(${_target} "${ARG_LIBS}")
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
