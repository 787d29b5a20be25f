# Layering the build keeps: game code (shell, ads, games/*) is written against platform/ only.
# Two checks run at configure time and fail it:
#  - no game or shell target can see a third-party library or a platform backend through its
#    link closure (what it links itself, plus what its dependencies pass on publicly);
#  - no game or shell source includes one of their headers (cmake/check_includes.cmake).

set(FB_BACKEND_ONLY_TARGETS
  PkgConfig::SDL2 PkgConfig::SDL2_MIXER PkgConfig::SDL2_TTF PkgConfig::GLESV2 PkgConfig::EGL
  PkgConfig::BULLET fb_bullet SQLite::SQLite3 CURL::libcurl nlohmann_json::nlohmann_json
  PkgConfig::PUGIXML PkgConfig::FONTCONFIG fb_stb platform_desktop platform_gles platform_web)

# Appends to `out_var` every target `target` can see headers of: its own link libraries when
# `own` is TRUE, else only what it passes on (link-only entries carry no include paths).
function(_fb_visible_targets target own out_var)
  set(seen ${${out_var}})
  if(own)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(libs ${target} INTERFACE_LINK_LIBRARIES)
    else()
      get_target_property(libs ${target} LINK_LIBRARIES)
    endif()
  else()
    get_target_property(libs ${target} INTERFACE_LINK_LIBRARIES)
  endif()
  if(NOT libs)
    set(${out_var} ${seen} PARENT_SCOPE)
    return()
  endif()
  foreach(lib ${libs})
    if(lib MATCHES "^\\$<LINK_ONLY:" OR lib MATCHES "^-")
      continue()
    endif()
    if(lib IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${lib})
    if(TARGET ${lib})
      get_target_property(imported ${lib} IMPORTED)
      if(NOT imported)
        _fb_visible_targets(${lib} FALSE seen)
      endif()
    endif()
  endforeach()
  set(${out_var} ${seen} PARENT_SCOPE)
endfunction()

# fb_check_layering(<game targets...>)
function(fb_check_layering)
  foreach(target ${ARGN})
    set(visible "")
    _fb_visible_targets(${target} TRUE visible)
    foreach(lib ${visible})
      if(lib IN_LIST FB_BACKEND_ONLY_TARGETS)
        message(FATAL_ERROR "layering: ${target} can see ${lib}; game and shell code reach "
          "libraries only through platform/ (make it a private dependency of a platform library)")
      endif()
    endforeach()
  endforeach()
  execute_process(COMMAND ${CMAKE_COMMAND} -DFB_SCAN_DIRS=${FB_ROOT}/shell;${FB_ROOT}/ads;${FB_ROOT}/games
    -P ${FB_ROOT}/cmake/check_includes.cmake RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(failed)
    message(FATAL_ERROR "${out}")
  endif()
endfunction()
