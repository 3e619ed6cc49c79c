# The layer rule, checked over the sources' #include lines (ctest runs it as layers_check):
#   cmake -DSOURCE_DIR=<tree> -P cmake/CheckLayers.cmake
# - platform/ includes nothing of the game;
# - no game folder and not the shell includes a library the platform wraps;
# - a game folder includes only the folders below it in BLADESPIRE_LAYERS;
# - nothing under src/ reaches around the include roots with "../";
# - every file under src/ sits in the folder of a layer (or in platform/).
# The build enforces most of it by itself (each layer's include root holds only the folders it may
# see, docs/architecture.md); this check names the file, and holds where a compiler would not look:
# a "../" that resolves, an upward include in a header that only higher layers include (their roots
# find both), a wrapped library's header on the system's include path.
# It prints every breach and fails when there is one.

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckLayers: pass -DSOURCE_DIR=<the tree to check>")
endif()

# The game's folders from the bottom up (BLADESPIRE_LAYERS), written once beside the libraries the
# build makes of them.
include("${CMAKE_CURRENT_LIST_DIR}/BladespireLayers.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/CheckReport.cmake")
# The headers of what the platform wraps (SDL2 and its image and font parts, Box2D, OpenAL,
# libsndfile, libcurl, OpenSSL, litehtml), by the paths their packages install them under.
set(WRAPPED_HEADERS "^(SDL[^/]*\\.h|SDL2/|box2d/|AL/|sndfile|curl/|openssl/|litehtml)")
# Known includes that run up a layer, each waiting for the work that removes it. Keep it short.
set(ALLOWED_UPWARD)

string(JOIN "|" layer_alternatives ${BLADESPIRE_LAYERS})
set(breaches)

function(layer_index folder out)
  list(FIND BLADESPIRE_LAYERS "${folder}" i)
  set(${out} ${i} PARENT_SCOPE)
endfunction()

# Every file, whatever its suffix: an .inl or .ipp is included like a header, and a file type the
# check did not think of must not be a way around it.
file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" LIST_DIRECTORIES false "${SOURCE_DIR}/src/*" "${SOURCE_DIR}/app/*")
list(FILTER files EXCLUDE REGEX "(^|/)CMakeLists\\.txt$")
list(SORT files)
foreach(file ${files})
  if(file MATCHES "^src/[^/]+$")
    list(APPEND breaches "${file}: sits directly in src/, in no layer (move it into the folder of its layer)")
    continue()
  elseif(file MATCHES "^src/platform/")
    set(kind platform)
  elseif(file MATCHES "^src/([^/]+)/")
    set(kind game)
    set(folder "${CMAKE_MATCH_1}")
    layer_index("${folder}" own)
    if(own EQUAL -1)
      list(APPEND breaches "${file}: src/${folder} is no layer of the game (add it to BLADESPIRE_LAYERS in cmake/BladespireLayers.cmake)")
      continue()
    endif()
  else()
    set(kind shell)
  endif()

  file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line ${lines})
    if(NOT line MATCHES "#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
      continue()
    endif()
    # The header as written, and as the rules read it: "./world/Enemy.h" and "world/./Enemy.h"
    # name the same file as "world/Enemy.h".
    set(written "${CMAKE_MATCH_1}")
    string(REGEX REPLACE "^(\\./)+" "" header "${written}")
    string(REGEX REPLACE "/(\\./)+" "/" header "${header}")
    if(file MATCHES "^src/" AND header MATCHES "\\.\\./")
      list(APPEND breaches "${file}: includes \"${written}\" around the include roots")
    endif()
    if(kind STREQUAL "platform")
      if(header MATCHES "^(${layer_alternatives})/")
        list(APPEND breaches "${file}: the platform includes the game's \"${written}\"")
      endif()
      continue()
    endif()
    if(header MATCHES "${WRAPPED_HEADERS}")
      list(APPEND breaches "${file}: includes <${written}>, which only the platform may (go through its interface)")
    endif()
    if(kind STREQUAL "game" AND header MATCHES "^(${layer_alternatives})/")
      layer_index("${CMAKE_MATCH_1}" theirs)
      list(FIND ALLOWED_UPWARD "${file}:${header}" allowed)
      if(theirs GREATER own AND allowed EQUAL -1)
        list(APPEND breaches "${file}: ${folder}/ includes \"${written}\" from a layer above it")
      endif()
    endif()
  endforeach()
endforeach()

list(LENGTH files checked)
check_report("layer breach" "layer breach(es), the rule is in docs/architecture.md" "layers hold over ${checked} files")
