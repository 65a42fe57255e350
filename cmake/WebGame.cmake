# The game as a page for the browser (through emcmake): the window's code on SDL2 and its
# libraries built for the web (scripts/build-web-libs.sh prints their folder), the assets packed
# into one download beside it, and the page's manifest, icons and offline worker, all in page/.
# bare/ holds a bare SDL2 page built the same way, the baseline of the page's start-up time.

set(TG_WEB_PREFIX "" CACHE PATH "the folder of SDL2 and its libraries built for the web")
if(NOT TG_WEB_PREFIX OR NOT EXISTS ${TG_WEB_PREFIX}/lib/cmake/SDL2)
  message(FATAL_ERROR "TG_WEB_PREFIX: give the folder that scripts/build-web-libs.sh prints")
endif()
# Ours before the toolchain's own folder, whose SDL2 would pull in the ports.
list(PREPEND CMAKE_FIND_ROOT_PATH ${TG_WEB_PREFIX})
list(PREPEND CMAKE_PREFIX_PATH ${TG_WEB_PREFIX})
foreach(package SDL2 SDL2_image SDL2_ttf SDL2_mixer)
  find_package(${package} CONFIG REQUIRED PATHS ${TG_WEB_PREFIX}/lib/cmake NO_DEFAULT_PATH
    NO_CMAKE_FIND_ROOT_PATH)
endforeach()
add_library(tg_sdl_deps INTERFACE)
target_link_libraries(tg_sdl_deps INTERFACE SDL2::SDL2-static SDL2_image::SDL2_image-static
  SDL2_ttf::SDL2_ttf-static SDL2_mixer::SDL2_mixer-static)

# Node runs the build's own tools and the tests. Not the toolchain's emulator: it adds a flag for
# threads that node 20 refuses.
find_program(TG_NODE NAMES node nodejs REQUIRED DOC "the node that runs the web's tools and tests")
find_program(TG_OGGENC oggenc REQUIRED DOC "the encoder of the page's music (Debian: vorbis-tools)")

file(GLOB TG_SDL_SRC CONFIGURE_DEPENDS platform/sdl/*.cpp)
tg_library(tg_sdl ${TG_SDL_SRC})
target_link_libraries(tg_sdl PUBLIC tg_platform tg_sdl_deps)
# EM_ASM names its arguments $0, $1...
target_compile_options(tg_sdl PRIVATE -Wno-dollar-in-identifier-extension)
target_include_directories(tg_sdl PUBLIC ${PROJECT_BINARY_DIR}/generated)

# The sounds come from our synthesiser, run under node with the real file system. The music goes
# into the page as OGG, a tenth of its WAV; the short clips stay WAV.
add_executable(tg_synth tools/synth/synth.cpp)
tg_target(tg_synth)
target_link_options(tg_synth PRIVATE -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1
  -sWASM_ASYNC_COMPILATION=0)

set(TG_PAGE_ASSETS ${PROJECT_BINARY_DIR}/page-assets)
set(TG_SYNTH_DIR ${PROJECT_BINARY_DIR}/synth)
set(TG_PAGE_SOUNDS)
foreach(clip ButtonClick Vera VeraSelected HalumSelected Halum)
  list(APPEND TG_PAGE_SOUNDS ${TG_PAGE_ASSETS}/sounds/${clip}.wav)
endforeach()
list(APPEND TG_PAGE_SOUNDS ${TG_PAGE_ASSETS}/sounds/Music.ogg)
add_custom_command(OUTPUT ${TG_PAGE_SOUNDS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TG_SYNTH_DIR} ${TG_PAGE_ASSETS}/sounds
  COMMAND ${TG_NODE} $<TARGET_FILE:tg_synth> ${TG_SYNTH_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy ${TG_SYNTH_DIR}/ButtonClick.wav ${TG_SYNTH_DIR}/Vera.wav
          ${TG_SYNTH_DIR}/VeraSelected.wav ${TG_SYNTH_DIR}/HalumSelected.wav
          ${TG_SYNTH_DIR}/Halum.wav ${TG_PAGE_ASSETS}/sounds/
  COMMAND ${TG_OGGENC} --quiet -q 0 -o ${TG_PAGE_ASSETS}/sounds/Music.ogg ${TG_SYNTH_DIR}/Music.wav
  DEPENDS tg_synth
  COMMENT "Synthesising the page's sounds and music")

# The sprites and the font (with its licence) as the game looks for them under /assets.
file(GLOB TG_SPRITES CONFIGURE_DEPENDS assets/sprites/*.svg)
set(TG_PAGE_STAMP ${PROJECT_BINARY_DIR}/page-assets.stamp)
add_custom_command(OUTPUT ${TG_PAGE_STAMP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${TG_PAGE_ASSETS}/sprites ${TG_PAGE_ASSETS}/fonts
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/assets/sprites
          ${TG_PAGE_ASSETS}/sprites
  COMMAND ${CMAKE_COMMAND} -E copy ${TG_FONT} ${TG_PAGE_ASSETS}/fonts/${TG_FONT_NAME}
  COMMAND ${CMAKE_COMMAND} -E copy ${TG_FONT_LICENSE} ${TG_PAGE_ASSETS}/fonts/LICENSE-DejaVu
  COMMAND ${CMAKE_COMMAND} -E touch ${TG_PAGE_STAMP}
  DEPENDS ${TG_SPRITES} ${TG_FONT} ${TG_FONT_LICENSE} ${TG_PAGE_SOUNDS}
  COMMENT "Gathering the page's assets")

# The icons of the home screen, drawn from the game's own icon.
set(TG_PAGE ${PROJECT_BINARY_DIR}/page)
set(TG_PAGE_ICONS ${TG_PAGE}/icon-192.png ${TG_PAGE}/icon-512.png)
add_custom_command(OUTPUT ${TG_PAGE_ICONS}
  COMMAND ${PROJECT_SOURCE_DIR}/web/make-icons.sh ${PROJECT_SOURCE_DIR}/assets/sprites/icon.svg
          ${TG_PAGE}
  DEPENDS ${PROJECT_SOURCE_DIR}/web/make-icons.sh ${PROJECT_SOURCE_DIR}/assets/sprites/icon.svg
  COMMENT "Drawing the page's icons")
add_custom_target(tg_page_assets DEPENDS ${TG_PAGE_STAMP} ${TG_PAGE_ICONS})
configure_file(web/manifest.webmanifest ${TG_PAGE}/manifest.webmanifest COPYONLY)

# Link options of both pages. SDL built outside emscripten's ports misses two functions of its
# JavaScript side, named in a file since CMake mangles the leading dollar; Debian's emcc fails
# every optimised link in its HTML minifier.
set(TG_PAGE_LINK_OPTIONS -sMINIFY_HTML=0 -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/web/library-funcs.json"
  "--shell-file=${PROJECT_SOURCE_DIR}/web/shell.html")

add_executable(tigers-goats app/game_main.cpp app/web_hooks.cpp)
tg_target(tigers-goats)
target_compile_definitions(tigers-goats PRIVATE TG_VERSION="${PROJECT_VERSION}"
  TG_FONT_FILE="${TG_FONT_NAME}")
# The driver's library lends the page's test hooks its snapshot of the game.
target_link_libraries(tigers-goats PRIVATE tg_game tg_sdl tg_cli tg_driver_lib)
set_target_properties(tigers-goats PROPERTIES OUTPUT_NAME index SUFFIX .html
  RUNTIME_OUTPUT_DIRECTORY ${TG_PAGE})
target_link_options(tigers-goats PRIVATE ${TG_PAGE_LINK_OPTIONS}
  "--pre-js=${PROJECT_SOURCE_DIR}/web/pre.js" -lidbfs.js
  "--preload-file=${TG_PAGE_ASSETS}@/assets"
  -sEXPORTED_FUNCTIONS=_main,_tg_state,_tg_rect -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString)
set_property(TARGET tigers-goats APPEND PROPERTY LINK_DEPENDS ${TG_PAGE_STAMP}
  ${PROJECT_SOURCE_DIR}/web/shell.html ${PROJECT_SOURCE_DIR}/web/pre.js
  ${PROJECT_SOURCE_DIR}/web/library-funcs.json)
add_dependencies(tigers-goats tg_page_assets)
# The offline worker names its cache after the build's content, so that a new build replaces it.
add_custom_command(TARGET tigers-goats POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DPAGE=${TG_PAGE} -DSOURCE=${PROJECT_SOURCE_DIR}/web/sw.js
          -P ${PROJECT_SOURCE_DIR}/cmake/WebWorker.cmake
  COMMENT "Writing the page's offline worker")

add_executable(bare_page tools/bare_window.cpp)
tg_target(bare_page)
target_link_libraries(bare_page PRIVATE SDL2::SDL2-static)
set_target_properties(bare_page PROPERTIES OUTPUT_NAME index SUFFIX .html
  RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bare)
target_link_options(bare_page PRIVATE ${TG_PAGE_LINK_OPTIONS})
set_property(TARGET bare_page APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/shell.html)
