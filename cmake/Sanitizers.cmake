# Checked builds, each configured into a build directory of its own:
#   FB_SANITIZE  the test programs and the game with AddressSanitizer, UndefinedBehaviorSanitizer
#                and LeakSanitizer (scripts/test.sh --sanitize, build-asan/)
#   FB_FUZZ      only the libFuzzer targets of tests/fuzz and the libraries they link; needs
#                clang with its runtime (scripts/fuzz.sh, build-fuzz/)
# Undefined behaviour halts the program like a memory fault, so a test or fuzz input that
# triggers it fails instead of printing a line nobody reads.
option(FB_SANITIZE "Build with address, undefined-behaviour and leak sanitizers" OFF)
option(FB_FUZZ "Build only the libFuzzer targets (clang)" OFF)
option(FB_BENCHMARKS "Build the benchmarks" ON)

if(FB_SANITIZE OR FB_FUZZ)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

if(FB_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "FB_FUZZ needs clang (configure with CXX=clang++-16 CC=clang-16)")
  endif()
  # Coverage feedback for everything we compile; the fuzz programs alone link libFuzzer's main.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
