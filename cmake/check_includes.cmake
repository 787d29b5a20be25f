# cmake -DFB_SCAN_DIRS="dir;dir" -P check_includes.cmake
# Fails, naming file and line, when a game or shell source includes a third-party library's
# header or a platform backend's header. Generators under a tools/ folder are programs of their
# own and may use what they link.
set(forbidden
  "<SDL[^>]*>" "<GLES[^>]*>" "<EGL/[^>]*>" "<bullet/[^>]*>" "<bt[A-Z][^>]*>" "<Bullet[^>]*>"
  "<sqlite3\\.h>" "<curl/[^>]*>" "<nlohmann/[^>]*>" "<pugixml[^>]*>" "<fontconfig/[^>]*>"
  "<stb_[^>]*>" "\"platform/render/(desktop|gles|web)/[^\"]*\"")
set(problems "")
foreach(dir ${FB_SCAN_DIRS})
  file(GLOB_RECURSE files ${dir}/*.h ${dir}/*.hpp ${dir}/*.cpp)
  foreach(file ${files})
    if(file MATCHES "/tools/")
      continue()
    endif()
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line ${lines})
      foreach(pattern ${forbidden})
        if(line MATCHES "#[ \t]*include[ \t]*${pattern}")
          string(APPEND problems "  ${file}: ${line}\n")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()
if(problems)
  message(FATAL_ERROR "layering: game and shell code include headers that only platform/ may use:\n${problems}")
endif()
