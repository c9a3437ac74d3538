# The web build: the game as a page, compiled by emscripten against the SDL libraries that
# scripts/build-web-libs.sh builds into the prefix KLONDIKE_WEB_LIBS. scripts/build-web.sh runs it.

set(KLONDIKE_WEB_LIBS "" CACHE PATH "The prefix of the SDL libraries built for the web")
if(NOT EXISTS "${KLONDIKE_WEB_LIBS}/lib/libSDL2.a")
  message(FATAL_ERROR "KLONDIKE_WEB_LIBS must name the prefix scripts/build-web-libs.sh prints")
endif()
set(KLONDIKE_FONT_DIR /usr/share/fonts/truetype/dejavu CACHE PATH "Where DejaVu Sans is installed")

# Exceptions carry the command line's and the JSON parser's errors, as on the desktop.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# clang 14 warns that it will drop the experimental coroutine header, which is the web's only one.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# The header-only libraries come from the build machine's own include folder, which cannot be
# searched whole: its C library headers would stand in for emscripten's.
function(AddHostHeaders target folder)
  set(headers ${CMAKE_BINARY_DIR}/host-headers/${target})
  file(MAKE_DIRECTORY ${headers})
  if(NOT EXISTS ${headers}/${folder})
    file(CREATE_LINK /usr/include/${folder} ${headers}/${folder} SYMBOLIC)
  endif()
  add_library(${target} INTERFACE IMPORTED)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${headers})
endfunction()
AddHostHeaders(nlohmann_json::nlohmann_json nlohmann)
AddHostHeaders(CLI11::CLI11 CLI)

function(AddWebGame)
  set(web ${PROJECT_SOURCE_DIR}/platform/web)
  file(GLOB_RECURSE sdl_sources CONFIGURE_DEPENDS platform/sdl/*.cpp)
  # fontconfig has no web build: the page ships its font.
  list(FILTER sdl_sources EXCLUDE REGEX "/platform/sdl/FontFiles\\.cpp$")
  file(GLOB web_sources CONFIGURE_DEPENDS platform/web/*.cpp)
  add_library(klondike_sdl STATIC ${sdl_sources} ${web_sources})
  target_precompile_headers(klondike_sdl PRIVATE ${KLONDIKE_COMMON_HEADERS})
  target_include_directories(klondike_sdl PUBLIC ${KLONDIKE_WEB_LIBS}/include/SDL2 ${KLONDIKE_WEB_LIBS}/include)
  # The archives by path: a library named with -l is taken for one of emscripten's ports.
  set(libs ${KLONDIKE_WEB_LIBS}/lib)
  target_link_libraries(klondike_sdl PUBLIC klondike_game ${libs}/libSDL2_image.a ${libs}/libSDL2_mixer.a
                        ${libs}/libSDL2_ttf.a ${libs}/libfreetype.a ${libs}/libSDL2.a)

  add_executable(klondike app/main.cpp)
  target_link_libraries(klondike PRIVATE klondike_app klondike_sdl)
  target_compile_definitions(klondike PRIVATE KLONDIKE_WINDOW=1)
  set_target_properties(klondike PROPERTIES SUFFIX .html
                        LINK_DEPENDS "${web}/pre.js;${web}/shell.html;${web}/library-functions.rsp")
  target_link_options(klondike PRIVATE
    -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sMINIFY_HTML=0 -lidbfs.js
    # SDL_mixer's sound output calls these library functions, which CMake cannot spell: "$".
    "@${web}/library-functions.rsp"
    # "SHELL:" keeps each option with its value: CMake drops repeated options otherwise.
    "SHELL:--pre-js ${web}/pre.js" "SHELL:--shell-file ${web}/shell.html"
    "SHELL:--preload-file ${KLONDIKE_FONT_DIR}/DejaVuSans.ttf@/fonts/DejaVuSans.ttf"
    "SHELL:--preload-file ${KLONDIKE_FONT_DIR}/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf")
endfunction()
