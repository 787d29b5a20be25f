# Helpers shared by every folder's CMakeLists.txt.

set(FB_ROOT ${CMAKE_SOURCE_DIR})
set(FB_CONTENT_DIR ${CMAKE_SOURCE_DIR}/content)

function(fb_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
    -Wnon-virtual-dtor -Wno-missing-field-initializers)
  if(EMSCRIPTEN)
    # clang 14 has no -Wshadow=local; the coroutine names are taken from std::experimental on
    # purpose (platform/core/coroutine.h).
    target_compile_options(${target} PRIVATE -Wno-deprecated-experimental-coroutine)
  elseif(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # gcc's spelling; clang (the fuzz build) has no such option.
    target_compile_options(${target} PRIVATE -Wshadow=local)
  endif()
  if(WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# fb_library(<name> [DEPS targets...] [NATIVE_ONLY files...]): a static library of every .cpp
# below the current folder, except in subfolders with a CMakeLists.txt of their own (those are
# libraries of their own). Files in a web/ folder are the browser's versions and are compiled
# only for it; the NATIVE_ONLY files are the ones they replace.
function(fb_library name)
  cmake_parse_arguments(A "" "" "DEPS;PRIVATE_DEPS;NATIVE_ONLY" ${ARGN})
  file(GLOB_RECURSE src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(EMSCRIPTEN)
    foreach(f ${A_NATIVE_ONLY})
      list(REMOVE_ITEM src ${CMAKE_CURRENT_SOURCE_DIR}/${f})
    endforeach()
  else()
    list(FILTER src EXCLUDE REGEX "/web/[^/]*\\.cpp$")
  endif()
  file(GLOB_RECURSE own_lists RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(lists ${own_lists})
    get_filename_component(sub ${lists} DIRECTORY)
    list(FILTER src EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${sub}/")
  endforeach()
  add_library(${name} STATIC ${src})
  target_include_directories(${name} PUBLIC ${FB_ROOT})
  target_link_libraries(${name} PUBLIC ${A_DEPS} PRIVATE ${A_PRIVATE_DEPS})
  fb_warnings(${name})
endfunction()

# fb_tests(<name> DIR <folder> [DEPS targets...]): one GoogleTest program of every .cpp in <folder>.
function(fb_tests name)
  cmake_parse_arguments(A "" "DIR" "DEPS" ${ARGN})
  file(GLOB src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${A_DIR}/*.cpp)
  if(NOT src)
    return()
  endif()
  add_executable(${name} ${src})
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE FB_CONTENT_DIR="${FB_CONTENT_DIR}"
    FB_BINARY_DIR="${CMAKE_BINARY_DIR}")
  fb_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;FIDGETBOX_CONTENT=${FB_CONTENT_DIR}")
endfunction()

# fb_benchmark(<name> <source> [DEPS targets...]): a Google Benchmark program; built, never run by CI.
function(fb_benchmark name source)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE ${A_DEPS} benchmark::benchmark)
  target_compile_definitions(${name} PRIVATE FB_CONTENT_DIR="${FB_CONTENT_DIR}")
  fb_warnings(${name})
endfunction()
