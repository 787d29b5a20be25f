# Third-party libraries of the browser build (emcmake). scripts/web_deps.sh builds them from
# Debian's source packages into FB_WEB_DEPS; header-only ones come from the installed Debian
# packages. The target names are the desktop's, so every folder's CMakeLists.txt stays the same.

set(FB_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "Libraries built by scripts/web_deps.sh")
if(NOT EXISTS "${FB_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "No web libraries in ${FB_WEB_DEPS}: run scripts/web_deps.sh first")
endif()

# fb_web_library(<target> <include dir> <archives...>): an imported static library.
function(fb_web_library target include)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(archives)
  foreach(a ${ARGN})
    list(APPEND archives "${FB_WEB_DEPS}/lib/${a}")
  endforeach()
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${include}"
    INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${include}" INTERFACE_LINK_LIBRARIES "${archives}")
endfunction()

# Header-only packages, through a folder of their own: /usr/include itself would bring the
# desktop's C library headers into the browser build.
set(fb_web_headers "${CMAKE_BINARY_DIR}/web-headers")
file(MAKE_DIRECTORY "${fb_web_headers}")
file(CREATE_LINK /usr/include/nlohmann "${fb_web_headers}/nlohmann" SYMBOLIC)

fb_web_library(PkgConfig::SDL2 "${FB_WEB_DEPS}/include/SDL2" libSDL2.a)
fb_web_library(PkgConfig::SDL2_MIXER "${FB_WEB_DEPS}/include/SDL2" libSDL2_mixer.a)
fb_web_library(PkgConfig::PUGIXML "${FB_WEB_DEPS}/include" libpugixml.a)
fb_web_library(PkgConfig::SPNG "${FB_WEB_DEPS}/include" libspng_static.a libz.a)
fb_web_library(PkgConfig::LIBJPEG "${FB_WEB_DEPS}/include" libjpeg.a)
fb_web_library(SQLite::SQLite3 "${FB_WEB_DEPS}/include" libsqlite3.a)
fb_web_library(fb_bullet "${FB_WEB_DEPS}/include/bullet" libBulletDynamics.a libBulletCollision.a libLinearMath.a)
fb_web_library(nlohmann_json::nlohmann_json "${fb_web_headers}")

# The browser provides these: WebGL 2 is OpenGL ES 3.0, fetch replaces libcurl, the fonts are
# packed with the content instead of found by fontconfig, and the page has one thread.
foreach(t PkgConfig::GLESV2 PkgConfig::EGL PkgConfig::FONTCONFIG CURL::libcurl Threads::Threads)
  add_library(${t} INTERFACE IMPORTED GLOBAL)
endforeach()

add_library(fb_stb INTERFACE)
target_include_directories(fb_stb SYSTEM INTERFACE /usr/include/stb)

# Emscripten's own SDL 1 headers would shadow SDL2's.
add_compile_options(-sUSE_SDL=0)
