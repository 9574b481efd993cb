# One static library per source folder: every .cpp directly in the folder belongs to it.
# Headers are included as "folder/name.h" from src/.
function(doodlux_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources} ${ARG_UNPARSED_ARGUMENTS})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  if(DOODLUX_FUZZ)
    # The fuzzer's inputs run through these: optimised, they run several times as many a second.
    target_compile_options(${name} PRIVATE -O1)
  endif()
endfunction()

# One test executable per folder under tests/: every .cpp in it, linked with GoogleTest.
function(doodlux_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    DOODLUX_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data"
    DOODLUX_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    DOODLUX_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()
