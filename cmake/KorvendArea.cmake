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
  set_property(TARGET ${name} PROPERTY KORVEND_AREA TRUE)
  set_property(GLOBAL APPEND PROPERTY KORVEND_ALL_AREAS ${name})
endfunction()

# The guest-heap check's own files of an area and the definition that turns on
# the area's hooks; nothing when KORVEND_GUEST_HEAP_CHECK is off. The
# definition stays inside the area: headers that other areas include never
# depend on it.
function(korvend_guest_heap_check area)
  cmake_parse_arguments(CHECK "" "" "SOURCES" ${ARGN})
  if(KORVEND_GUEST_HEAP_CHECK)
    target_sources(${area} PRIVATE ${CHECK_SOURCES})
    target_compile_definitions(${area} PRIVATE KORVEND_GUEST_HEAP_CHECK)
  endif()
endfunction()

# Links a test, benchmark or fuzz program to the game: korvend_shared, which
# brings every area's include folders and definitions and the outside
# libraries, and those of `deps` that are not areas.
function(korvend_link_game target)
  set(others)
  foreach(dep IN LISTS ARGN)
    if(TARGET ${dep})
      get_target_property(is_area ${dep} KORVEND_AREA)
      if(is_area)
        continue()
      endif()
    endif()
    list(APPEND others ${dep})
  endforeach()
  target_link_libraries(${target} PRIVATE korvend_shared ${others})
endfunction()

# One test program per area, each test registered with ctest on its own under
# the program's name ("game_flow_state_tests.GameStateTest.…"), so that
# `ctest -R game_flow` runs an area's tests. The game's code comes from
# korvend_shared; DEPS name what the tests use. ctest runs each test in the
# folder the program was added from, which scripts/test-whole also uses when it
# runs the program whole.
function(korvend_test name)
  cmake_parse_arguments(TEST "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${TEST_SOURCES})
  korvend_link_game(${name} ${TEST_DEPS})
  target_link_libraries(${name} PRIVATE korvend_test_main GTest::gmock)
  gtest_discover_tests(${name} TEST_PREFIX "${name}." DISCOVERY_TIMEOUT 60)
  set_property(TARGET ${name} PROPERTY KORVEND_TEST_FOLDER ${CMAKE_CURRENT_BINARY_DIR})
  set_property(GLOBAL APPEND PROPERTY KORVEND_TEST_PROGRAMS ${name})
endfunction()

# korvend_shared holds the object files of every area once per build folder.
# A program that links it takes every area's include folders, definitions and
# outside libraries from it, but none of the areas' static libraries: their
# code is in the shared object, and a change in one area relinks only the
# shared object (and the static program korvend). korvend_tests builds every
# test program and nothing else. Called once, after every area and test has
# been added.
function(korvend_shared_library)
  get_property(areas GLOBAL PROPERTY KORVEND_AREAS)
  get_property(all_areas GLOBAL PROPERTY KORVEND_ALL_AREAS)
  add_library(korvend_shared SHARED)
  foreach(area IN LISTS areas)
    target_sources(korvend_shared PRIVATE $<TARGET_OBJECTS:${area}>)
  endforeach()
  # The static libraries after the objects add no code (the objects already
  # define every symbol), only the outside libraries they link.
  target_link_libraries(korvend_shared PRIVATE ${areas})
  foreach(area IN LISTS all_areas)
    foreach(usage INCLUDE_DIRECTORIES COMPILE_DEFINITIONS COMPILE_OPTIONS)
      set_property(TARGET korvend_shared APPEND PROPERTY INTERFACE_${usage}
        $<TARGET_PROPERTY:${area},INTERFACE_${usage}>)
    endforeach()
    get_property(deps TARGET ${area} PROPERTY INTERFACE_LINK_LIBRARIES)
    foreach(dep IN LISTS deps)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" dep "${dep}")
      # An imported target that only its own folder sees stays with the
      # area; a program that uses it directly names it in its DEPS.
      if(dep IN_LIST all_areas OR (dep MATCHES "::" AND NOT TARGET ${dep}))
        continue()
      endif()
      target_link_libraries(korvend_shared INTERFACE ${dep})
    endforeach()
  endforeach()

  get_property(tests GLOBAL PROPERTY KORVEND_TEST_PROGRAMS)
  add_custom_target(korvend_tests DEPENDS ${tests})

  # korvend-test-programs.txt in the build folder names every test program, one
  # a line: the folder its tests run in, a tab, the program's path.
  set(lines)
  foreach(test IN LISTS tests)
    string(APPEND lines "$<TARGET_PROPERTY:${test},KORVEND_TEST_FOLDER>\t$<TARGET_FILE:${test}>\n")
  endforeach()
  file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/korvend-test-programs.txt CONTENT "${lines}")
endfunction()
