# The layer rule, checked over the sources' #include lines (ctest runs it as layers_check):
#   cmake -DSOURCE_DIR=<tree> -P cmake/CheckLayers.cmake
# - platform/ includes nothing of the game;
# - no game folder and not the shell includes a library the platform wraps;
# - a game folder includes only the folders below it in BLADESPIRE_LAYERS;
# - nothing under src/ reaches around the include roots with "../".
# It prints every breach and fails when there is one.

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckLayers: pass -DSOURCE_DIR=<the tree to check>")
endif()

# The game's folders from the bottom up: each may include those before it, never those after.
# game/ is the composition root: it puts the others together, so it stands on top.
set(BLADESPIRE_LAYERS util debug progress services animation ui world game)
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

file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" LIST_DIRECTORIES false
  "${SOURCE_DIR}/src/*.h" "${SOURCE_DIR}/src/*.cpp" "${SOURCE_DIR}/app/*.h" "${SOURCE_DIR}/app/*.cpp")
list(SORT files)
foreach(file ${files})
  if(file MATCHES "^src/platform/")
    set(kind platform)
  elseif(file MATCHES "^src/([^/]+)/")
    set(kind game)
    set(folder "${CMAKE_MATCH_1}")
    layer_index("${folder}" own)
    if(own EQUAL -1)
      list(APPEND breaches "${file}: src/${folder} is no layer of the game (add it to BLADESPIRE_LAYERS in cmake/CheckLayers.cmake)")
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
    set(header "${CMAKE_MATCH_1}")
    if(file MATCHES "^src/" AND header MATCHES "\\.\\./")
      list(APPEND breaches "${file}: includes \"${header}\" around the include roots")
    endif()
    if(kind STREQUAL "platform")
      if(header MATCHES "^(${layer_alternatives})/")
        list(APPEND breaches "${file}: the platform includes the game's \"${header}\"")
      endif()
      continue()
    endif()
    if(header MATCHES "${WRAPPED_HEADERS}")
      list(APPEND breaches "${file}: includes <${header}>, which only the platform may (go through its interface)")
    endif()
    if(kind STREQUAL "game" AND header MATCHES "^(${layer_alternatives})/")
      layer_index("${CMAKE_MATCH_1}" theirs)
      list(FIND ALLOWED_UPWARD "${file}:${header}" allowed)
      if(theirs GREATER own AND allowed EQUAL -1)
        list(APPEND breaches "${file}: ${folder}/ includes \"${header}\" from a layer above it")
      endif()
    endif()
  endforeach()
endforeach()

list(LENGTH breaches count)
if(count GREATER 0)
  foreach(breach ${breaches})
    message("layer breach: ${breach}")
  endforeach()
  message(FATAL_ERROR "${count} layer breach(es), the rule is in docs/architecture.md")
endif()
list(LENGTH files checked)
message(STATUS "layers hold over ${checked} files")
