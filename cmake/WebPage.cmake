# The browser build's page: game.js and game.wasm from app/web, the content and fonts packed
# into game.data, and our own index.html beside them in ${FB_WEB_SITE}.

set(FB_WEB_SITE "${CMAKE_BINARY_DIR}/site" CACHE PATH "Where the page's files go")
# scripts/web.sh packs a copy of the content without the meshes and pictures that the prepared
# pack (content/prepared.pack) holds; the loaders then read the pack alone.
set(FB_WEB_CONTENT "${FB_CONTENT_DIR}" CACHE PATH "The content folder packed into game.data")
set(FB_FONT_DIR /usr/share/fonts/truetype/dejavu)

file(GLOB web_entry CONFIGURE_DEPENDS ${FB_ROOT}/app/web/*.cpp)
add_executable(game ${web_entry})
target_link_libraries(game PRIVATE game_runner)
fb_warnings(game)
set_target_properties(game PROPERTIES OUTPUT_NAME game SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY "${FB_WEB_SITE}")

# Content and fonts in one package the page downloads once (and the browser caches). The
# package is written beside the page; a change of any content file makes it again.
file(GLOB_RECURSE fb_content_files CONFIGURE_DEPENDS ${FB_WEB_CONTENT}/*)
set_property(TARGET game APPEND PROPERTY LINK_DEPENDS ${fb_content_files}
  ${FB_ROOT}/platform/render/web/page/library_sdl_audio.js)
target_link_options(game PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1
  -sEXPORTED_RUNTIME_METHODS=[FS,ccall,cwrap,UTF8ToString,HEAPF32]
  -sEXPORTED_FUNCTIONS=[_main,_malloc,_free]
  "SHELL:--js-library ${FB_ROOT}/platform/render/web/page/library_sdl_audio.js"
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[fb_sdl_audio_helpers]
  -lidbfs.js -lhtml5
  "SHELL:--preload-file ${FB_WEB_CONTENT}@/content"
  "SHELL:--preload-file ${FB_FONT_DIR}/DejaVuSans.ttf@${FB_FONT_DIR}/DejaVuSans.ttf"
  "SHELL:--preload-file ${FB_FONT_DIR}/DejaVuSans-Bold.ttf@${FB_FONT_DIR}/DejaVuSans-Bold.ttf")

# The page itself, copied again whenever it changes.
set(fb_page_sources ${FB_ROOT}/platform/render/web/page/index.html ${FB_ROOT}/platform/render/web/page/page.js)
add_custom_command(OUTPUT "${FB_WEB_SITE}/index.html" "${FB_WEB_SITE}/page.js"
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${fb_page_sources} "${FB_WEB_SITE}/"
  DEPENDS ${fb_page_sources} VERBATIM)
add_custom_target(web_page ALL DEPENDS "${FB_WEB_SITE}/index.html" "${FB_WEB_SITE}/page.js")
add_dependencies(game web_page)
