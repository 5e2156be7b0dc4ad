# SPDX-License-Identifier: GPL-3.0-or-later
include(GoogleTest)
find_package(GTest REQUIRED)
find_package(Qt6 REQUIRED COMPONENTS Test)

# vireon_gtest(<name> LABEL unit|ui|integration SOURCES ... [LIBS ...] [TIMEOUT s] [EMULATOR script])
#   unit:        core logic, QCoreApplication
#   ui:          widgets on the offscreen platform
#   integration: each test on an X server of its own (Xvfb), in its own D-Bus
#                session, XDG folders and program home (tests/own-display,
#                tests/isolate; EMULATOR names another wrapper)
function(vireon_gtest name)
  cmake_parse_arguments(T "" "LABEL;TIMEOUT;EMULATOR" "SOURCES;LIBS" ${ARGN})
  if(NOT T_LABEL)
    set(T_LABEL unit)
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 60)
  endif()
  add_executable(${name} ${T_SOURCES})
  if(T_LABEL STREQUAL "unit")
    set(main vireon_test_main_core)
  else()
    set(main vireon_test_main_gui)
  endif()
  target_link_libraries(${name} PRIVATE ${T_LIBS} ${main} GTest::gtest GTest::gmock)
  # The core reads some formats' tags through a module it loads.
  add_dependencies(${name} vireon_tags_taglib)
  target_compile_options(${name} PRIVATE -include ${CMAKE_SOURCE_DIR}/tests/support/QtPrinters.h)
  target_compile_definitions(${name} PRIVATE
    VIREON_SOURCE_DIR="${CMAKE_SOURCE_DIR}" VIREON_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data")
  set(env "QT_QPA_PLATFORM=offscreen")
  if(T_LABEL STREQUAL "integration")
    set(env "QT_QPA_PLATFORM=xcb")
    if(NOT T_EMULATOR)
      # Focus, the pointer and window titles belong to an X server: a test
      # sharing one with others gets their clicks and keys.
      set(T_EMULATOR ${CMAKE_SOURCE_DIR}/tests/own-display)
    endif()
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR ${T_EMULATOR})
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS ${T_LABEL} TIMEOUT ${T_TIMEOUT} ENVIRONMENT "${env}"
               ENVIRONMENT_MODIFICATION "VIREON_AO=set:null")
endfunction()
