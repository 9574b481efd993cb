# One static library per source folder: every .cpp directly in the folder belongs to it.
# Headers are included by their path below src/ (or app/): "platform/screen/screen.h".
#
# A library sees only its own headers and those of the libraries it names in DEPS (and theirs, as
# they are public): its include path is a folder of its own, build/layers/NAME, that holds links to
# its headers under their include paths, not the whole of src/. A header of a layer above, or of a
# library beside that was not named, is not found, so an arrow that points the wrong way fails to
# build instead of living on as a convention.
#
# A folder may hold more than one library: those defined first name their files (SOURCES, HEADERS),
# the last one takes what is left.
#
#   doodlux_library(name [generated.cpp...] [SOURCES a.cpp...] [HEADERS a.h...] [DEPS target...])
#   doodlux_headers(name HEADERS a.h... [DEPS target...])     a library of headers only
function(doodlux_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;HEADERS;DEPS" ${ARGN})
  _doodlux_files(sources "${ARG_SOURCES}" "*.cpp" DOODLUX_CLAIMED_SOURCES)
  add_library(${name} STATIC ${sources} ${ARG_UNPARSED_ARGUMENTS})
  _doodlux_header_view(${name} PUBLIC "${ARG_HEADERS}")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  if(DOODLUX_FUZZ)
    # The fuzzer's inputs run through these, and it follows the paths they take: optimised, they
    # run several times as many a second.
    target_compile_options(${name} PRIVATE -O1 -fsanitize=fuzzer-no-link)
  endif()
endfunction()

function(doodlux_headers name)
  cmake_parse_arguments(ARG "" "" "HEADERS;DEPS" ${ARGN})
  if(NOT ARG_HEADERS)
    message(FATAL_ERROR "doodlux_headers(${name}) names no HEADERS")
  endif()
  add_library(${name} INTERFACE)
  _doodlux_header_view(${name} INTERFACE "${ARG_HEADERS}")
  target_link_libraries(${name} INTERFACE ${ARG_DEPS})
endfunction()

# The files of this folder a library is made of: those named, or those matching pattern that no
# library before it in the folder has named. Either way they are then taken.
function(_doodlux_files out named pattern taken_property)
  get_property(taken DIRECTORY PROPERTY ${taken_property})
  if(named)
    list(TRANSFORM named PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
    set(files ${named})
  else()
    file(GLOB files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${pattern})
    if(taken)
      list(REMOVE_ITEM files ${taken})
    endif()
  endif()
  set_property(DIRECTORY APPEND PROPERTY ${taken_property} ${files})
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# build/layers/NAME/ with links to the library's headers at their include paths, made anew at each
# configure so that a header moved to another library is no longer seen through this one.
function(_doodlux_header_view name scope named)
  _doodlux_files(headers "${named}" "*.h" DOODLUX_CLAIMED_HEADERS)
  # Includes are written from src/, or from app/ for the program's own libraries.
  set(prefix)
  foreach(root src app)
    set(root_dir "${PROJECT_SOURCE_DIR}/${root}")
    cmake_path(IS_PREFIX root_dir "${CMAKE_CURRENT_SOURCE_DIR}" NORMALIZE under_root)
    if(under_root)
      file(RELATIVE_PATH prefix "${root_dir}" "${CMAKE_CURRENT_SOURCE_DIR}")
      break()
    endif()
  endforeach()
  if(NOT under_root)
    message(FATAL_ERROR "${name}: a library's folder lies under src/ or app/")
  endif()
  set(view "${PROJECT_BINARY_DIR}/layers/${name}")
  file(REMOVE_RECURSE "${view}")
  file(MAKE_DIRECTORY "${view}/${prefix}")
  foreach(header ${headers})
    cmake_path(GET header FILENAME file_name)
    file(CREATE_LINK "${header}" "${view}/${prefix}/${file_name}" SYMBOLIC)
  endforeach()
  target_include_directories(${name} ${scope} "${view}")
endfunction()

# One test executable per folder under tests/: every .cpp in it, linked with GoogleTest, each case
# a test of its own for ctest. Tests may look into any layer.
function(doodlux_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  _doodlux_test_code(${name})
  target_precompile_headers(${name} REUSE_FROM test_precompiled_header)
  if(DOODLUX_SANITIZE OR DOODLUX_TSAN)
    # An instrumented process is slow to start: the whole executable runs as one test.
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES TIMEOUT 900)
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# GoogleTest's header, compiled once for every test executable: it was about a third of a test
# file's compile time. The executables use it only while they are compiled exactly as its owner,
# which _doodlux_test_code makes sure of.
function(doodlux_test_precompiled_header)
  set(source "${CMAKE_CURRENT_BINARY_DIR}/test_precompiled_header.cpp")
  file(CONFIGURE OUTPUT "${source}" CONTENT "// The precompiled header's owner needs a source.\n")
  add_library(test_precompiled_header OBJECT "${source}")
  target_link_libraries(test_precompiled_header PRIVATE GTest::gtest)
  _doodlux_test_code(test_precompiled_header)
  target_precompile_headers(test_precompiled_header PRIVATE <gtest/gtest.h>)
endfunction()

# How the tests' own code is compiled. It drives the libraries, which keep their optimisation:
# optimised fully, with full debugging information, it was most of the build's compile time, for
# nothing the tests need (a failure names its file and line; a debugger still steps by line).
function(_doodlux_test_code target)
  target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-Og -g1>)
  target_compile_definitions(${target} PRIVATE
    DOODLUX_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    DOODLUX_BINARY_DIR="${PROJECT_BINARY_DIR}"
    # The sanitizers reserve terabytes of address space: a test cannot limit a program's memory.
    DOODLUX_SANITIZED=$<BOOL:$<OR:$<BOOL:${DOODLUX_SANITIZE}>,$<BOOL:${DOODLUX_TSAN}>>>
    # SDL's compile flags bring this to the tests that use SDL: all have it, to share the header.
    _REENTRANT)
endfunction()
