# The layers of src/, one description for both builds: the desktop's (CMakeLists.txt) and the
# browser's (web/CMakeLists.txt). Lowest first; dependencies point down only:
#
#   engine -> sdk -> progress -> audio -> vfx -> board -> boosters -> history -> shell
#          -> services -> rewards -> tutorial -> replay -> games/<game> -> content -> app
#
# engine/: objects, time, routines, tweens, UI, input, preferences, JSON (its platform backends,
#   engine/sdl and engine/web, are seen by app alone); sdk/: platform interfaces for external
#   services; progress/: the saved records; audio/, vfx/: sound and effects; board/: the board
#   framework; boosters/: the booster catalogue and actions; history/: the rounds played and
#   their statistics panel; shell/: session, panels, menus and the board shell; services/,
#   rewards/, tutorial/: the meta-game; games/: one folder per game, none seeing another;
#   content/: builds every object tree; app/: main.
#
# Each folder is one library compiled against a view of the source tree that holds only its own
# folder and the folders below it, so an include that points up does not compile. What two layers
# share moves down; a lower layer reaches a higher one through an event or an interface the higher
# one answers. New folders are picked up on the next configure.
#
# The including build defines brixora_target(target), called for every library made here (for its
# warnings, the SDL stand-ins below or precompiled headers), and may set before brixora_add_layers:
#   BRIXORA_<folder>_EXCLUDE   names of files in src/<folder> left out of its library
#   BRIXORA_<folder>_EXTRA     subfolders of src/<folder> whose sources join its library
# brixora_add_layers(BACKEND <folder of engine/> BACKEND_TYPE STATIC|OBJECT ASSET_DIR <path>) makes
# the libraries brixora_<layer>, brixora_game_<game>, brixora_content, the backend
# brixora_<backend> and brixora_app (app/ without main.cpp), and sets in the caller's scope
# BRIXORA_LAYER_LIBS (lowest first), GAME_LIBS, GAME_FOLDERS and BRIXORA_ALL (highest first, the
# order a static link needs).
# A library's sources compile without waiting for the libraries it links, only its link waits.
set(CMAKE_OPTIMIZE_DEPENDENCIES ON)
set(BRIXORA_LAYERS engine sdk progress audio vfx board boosters history shell services rewards tutorial replay)
get_filename_component(BRIXORA_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. REALPATH)
set(BRIXORA_SRC ${BRIXORA_ROOT}/src)
set(LAYER_VIEWS ${CMAKE_BINARY_DIR}/layers)
# Static by default; the sanitizer build makes them shared, so its many test programs hold one copy
# of the instrumented code between them instead of one each (several gigabytes of disk).
if(NOT BRIXORA_LAYER_TYPE)
  set(BRIXORA_LAYER_TYPE STATIC)
endif()

# Keeps a library valid while its folder is still empty.
set(EMPTY_CPP ${CMAKE_BINARY_DIR}/generated/Empty.cpp)
file(WRITE ${EMPTY_CPP} "")

# The bundled font is compiled into the program so an installed game needs no system font.
set(FONT_SRC ${BRIXORA_ROOT}/assets/fonts/Quicksand-Bold.ttf)
set(FONT_CPP ${CMAKE_BINARY_DIR}/generated/EmbeddedFont.cpp)
add_custom_command(
  OUTPUT ${FONT_CPP}
  COMMAND ${CMAKE_COMMAND} -DIN=${FONT_SRC} -DOUT=${FONT_CPP} -DSYMBOL=kEmbeddedFont -P ${BRIXORA_ROOT}/tools/embed.cmake
  DEPENDS ${FONT_SRC} ${BRIXORA_ROOT}/tools/embed.cmake)

# SDL belongs to engine/sdl. For every other library a stand-in of each SDL header the compiler could
# reach stops the build: the headers of a NESTED folder are reached through its name (<SDL2/SDL.h>
# for /usr/include/SDL2), those of a FLAT folder, on the compiler's own path, without it (<SDL.h>).
set(NO_SDL ${CMAKE_BINARY_DIR}/no-sdl)
function(brixora_sdl_standins)
  cmake_parse_arguments(S "" "" "NESTED;FLAT" ${ARGN})
  file(REMOVE_RECURSE ${NO_SDL})
  foreach(dir ${S_NESTED} ${S_FLAT})
    set(into ${NO_SDL})
    if(dir IN_LIST S_NESTED)
      get_filename_component(folder ${dir} NAME)
      set(into ${NO_SDL}/${folder})
    endif()
    file(GLOB headers ${dir}/*.h)
    foreach(header ${headers})
      get_filename_component(name ${header} NAME)
      file(WRITE ${into}/${name} "#error \"SDL is used inside engine/sdl only; reach it through engine/Platform.h\"\n")
    endforeach()
  endforeach()
endfunction()
function(brixora_no_sdl target)
  target_include_directories(${target} PRIVATE ${NO_SDL})
endfunction()

# A view of src/ for `view`: each listed folder, engine/ without its backend subfolders.
function(brixora_view view)
  set(root ${LAYER_VIEWS}/${view})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  foreach(folder ${ARGN})
    if(folder STREQUAL "engine")
      file(MAKE_DIRECTORY ${root}/engine)
      file(GLOB entries LIST_DIRECTORIES false CONFIGURE_DEPENDS ${BRIXORA_SRC}/engine/*)
      foreach(entry ${entries})
        get_filename_component(name ${entry} NAME)
        file(CREATE_LINK ${entry} ${root}/engine/${name} SYMBOLIC)
      endforeach()
    elseif(EXISTS ${BRIXORA_SRC}/${folder})
      get_filename_component(parent ${root}/${folder} DIRECTORY)
      file(MAKE_DIRECTORY ${parent})
      file(CREATE_LINK ${BRIXORA_SRC}/${folder} ${root}/${folder} SYMBOLIC)
    endif()
  endforeach()
endfunction()

# The sources of `folder`'s library, less its BRIXORA_<folder>_EXCLUDE, with its _EXTRA subfolders.
function(brixora_sources out folder)
  string(MAKE_C_IDENTIFIER "${folder}" id)
  file(GLOB srcs CONFIGURE_DEPENDS ${BRIXORA_SRC}/${folder}/*.cpp)
  foreach(name ${BRIXORA_${id}_EXCLUDE})
    list(REMOVE_ITEM srcs ${BRIXORA_SRC}/${folder}/${name})
  endforeach()
  foreach(sub ${BRIXORA_${id}_EXTRA})
    file(GLOB extra CONFIGURE_DEPENDS ${BRIXORA_SRC}/${folder}/${sub}/*.cpp)
    list(APPEND srcs ${extra})
  endforeach()
  set(${out} ${srcs} PARENT_SCOPE)
endfunction()

# One library for `folder`, seeing `VISIBLE` and linking `LINKS`.
function(brixora_library target folder)
  cmake_parse_arguments(L "" "TYPE" "VISIBLE;LINKS;EXTRA" ${ARGN})
  if(NOT L_TYPE)
    set(L_TYPE ${BRIXORA_LAYER_TYPE})
  endif()
  brixora_sources(srcs ${folder})
  add_library(${target} ${L_TYPE} ${srcs} ${L_EXTRA} ${EMPTY_CPP})
  brixora_view(${target} ${L_VISIBLE})
  target_include_directories(${target} PRIVATE ${LAYER_VIEWS}/${target})
  if(L_LINKS)
    target_link_libraries(${target} PRIVATE ${L_LINKS})
  endif()
  brixora_target(${target})
endfunction()

function(brixora_add_layers)
  cmake_parse_arguments(A "" "BACKEND;BACKEND_TYPE;ASSET_DIR" "" ${ARGN})
  set(seen)
  set(below)
  foreach(layer ${BRIXORA_LAYERS})
    list(APPEND seen ${layer})
    if(layer STREQUAL "engine")
      brixora_library(brixora_engine engine VISIBLE engine EXTRA ${FONT_CPP})
      target_compile_definitions(brixora_engine PUBLIC BRIXORA_ASSET_DIR="${A_ASSET_DIR}")
    else()
      brixora_library(brixora_${layer} ${layer} VISIBLE ${seen} LINKS ${below})
    endif()
    list(APPEND below brixora_${layer})
  endforeach()

  # Each game sees the layers above and only its own folder.
  file(GLOB dirs LIST_DIRECTORIES true ${BRIXORA_SRC}/games/*)
  set(games)
  set(folders)
  foreach(dir ${dirs})
    if(IS_DIRECTORY ${dir})
      get_filename_component(game ${dir} NAME)
      brixora_library(brixora_game_${game} games/${game} VISIBLE ${seen} games/${game} LINKS ${below})
      list(APPEND games brixora_game_${game})
      list(APPEND folders games/${game})
    endif()
  endforeach()
  brixora_library(brixora_content content VISIBLE ${seen} ${folders} content LINKS ${games} ${below})

  # The platform backend sees the engine alone; app is the one layer that sees it.
  set(backend brixora_${A_BACKEND})
  set(backend_type ${A_BACKEND_TYPE})
  if(backend_type STREQUAL "STATIC")
    set(backend_type ${BRIXORA_LAYER_TYPE})
  endif()
  brixora_library(${backend} engine/${A_BACKEND} TYPE ${backend_type} VISIBLE engine engine/${A_BACKEND}
                  LINKS brixora_engine)

  set(BRIXORA_app_EXCLUDE main.cpp)
  # Highest first, so a static library comes before those it uses; the backend after every layer
  # that calls the platform interface it implements.
  set(below_first ${below})
  list(REVERSE below_first)
  set(all brixora_content ${games} ${below_first} ${backend} brixora_engine)
  # Objects of an OBJECT backend go to the program itself, not into app's archive.
  set(app_links ${all})
  if(A_BACKEND_TYPE STREQUAL "OBJECT")
    list(REMOVE_ITEM app_links ${backend})
  endif()
  brixora_library(brixora_app app VISIBLE ${seen} ${folders} content engine/${A_BACKEND} app LINKS ${app_links})

  set(BRIXORA_LAYER_LIBS ${below} PARENT_SCOPE)
  set(GAME_LIBS ${games} PARENT_SCOPE)
  set(GAME_FOLDERS ${folders} PARENT_SCOPE)
  set(BRIXORA_ALL brixora_app ${all} PARENT_SCOPE)
endfunction()
