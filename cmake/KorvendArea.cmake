# One static library per source area. An area that has no sources yet is an
# interface library so that its dependants can already name it.
function(korvend_area name)
  cmake_parse_arguments(AREA "" "" "SOURCES;DEPS" ${ARGN})
  if(AREA_SOURCES)
    add_library(${name} STATIC ${AREA_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${AREA_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${AREA_DEPS})
  endif()
endfunction()

# One test program per area, each test registered with ctest on its own.
function(korvend_test name)
  cmake_parse_arguments(TEST "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${TEST_SOURCES})
  target_link_libraries(${name} PRIVATE ${TEST_DEPS} korvend_test_main GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()
