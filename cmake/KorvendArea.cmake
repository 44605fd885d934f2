# One static library per source area. An area that has no sources yet is an
# interface library so that its dependants can already name it. The program
# korvend links the areas' static libraries; every area with sources is also
# part of the shared object korvend_shared (see korvend_shared_library).
function(korvend_area name)
  cmake_parse_arguments(AREA "" "" "SOURCES;DEPS" ${ARGN})
  if(AREA_SOURCES)
    add_library(${name} STATIC ${AREA_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${AREA_DEPS})
    set_property(GLOBAL APPEND PROPERTY KORVEND_AREAS ${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${AREA_DEPS})
  endif()
endfunction()

# One test program per area, each test registered with ctest on its own. It
# links korvend_shared ahead of its DEPS, so the game's code comes from the
# shared object and the DEPS give only their include folders, definitions
# and outside libraries (see korvend_shared_library).
function(korvend_test name)
  cmake_parse_arguments(TEST "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${TEST_SOURCES})
  target_link_libraries(${name} PRIVATE korvend_shared ${TEST_DEPS} korvend_test_main GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
  set_property(GLOBAL APPEND PROPERTY KORVEND_TEST_PROGRAMS ${name})
endfunction()

# korvend_shared holds the object files of every area once per build folder;
# test, benchmark and fuzz programs link it first on their link line. The
# areas' static libraries follow it there, but the linker takes a member of
# a static library only for a symbol that is still undefined, and the shared
# object defines every symbol those members define, so no area's code is
# copied into a program. korvend_tests builds every test program and nothing
# else. Called once, after every area and test has been added.
function(korvend_shared_library)
  get_property(areas GLOBAL PROPERTY KORVEND_AREAS)
  add_library(korvend_shared SHARED)
  foreach(area IN LISTS areas)
    target_sources(korvend_shared PRIVATE $<TARGET_OBJECTS:${area}>)
  endforeach()
  target_link_libraries(korvend_shared PUBLIC ${areas})

  get_property(tests GLOBAL PROPERTY KORVEND_TEST_PROGRAMS)
  add_custom_target(korvend_tests DEPENDS ${tests})
endfunction()
