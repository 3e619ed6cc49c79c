# The outside libraries of the browser build: those scripts/web-deps.sh built from Debian's
# sources into its prefix (CMAKE_PREFIX_PATH), and emscripten's own OpenAL on Web Audio. Each is
# given the target name the desktop build knows it by, so the game's CMake files stay as they are.
if(NOT BLADESPIRE_WEB_PREFIX)
  message(FATAL_ERROR "the browser build needs -DBLADESPIRE_WEB_PREFIX=<the folder scripts/web-deps.sh prints>")
endif()
list(APPEND CMAKE_PREFIX_PATH "${BLADESPIRE_WEB_PREFIX}")
list(APPEND CMAKE_FIND_ROOT_PATH "${BLADESPIRE_WEB_PREFIX}")
# C++ exceptions are caught in the page too (the game catches asset and save errors).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
set(BLADESPIRE_TESTS OFF CACHE BOOL "" FORCE)
set(BLADESPIRE_BENCH OFF CACHE BOOL "" FORCE)
set(BLADESPIRE_FUZZ OFF CACHE BOOL "" FORCE)

find_package(nlohmann_json 3.11 REQUIRED)
find_package(fmt REQUIRED)
# Emscripten's own sysroot has an SDL2 package that downloads its port: ours is named outright.
find_package(SDL2 REQUIRED CONFIG PATHS "${BLADESPIRE_WEB_PREFIX}/lib/cmake/SDL2" NO_DEFAULT_PATH)
# SDL_image reads PNG through its built-in decoder, yet its package file asks for libpng all the
# same: a name that links nothing answers it.
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(box2d 2.4 REQUIRED CONFIG)
find_package(litehtml REQUIRED CONFIG)
find_package(SndFile REQUIRED CONFIG)

# Static builds name their targets -static; the game links the plain names.
foreach(pair SDL2::SDL2=SDL2::SDL2-static SDL2_image::SDL2_image=SDL2_image::SDL2_image-static
             SDL2_ttf::SDL2_ttf=SDL2_ttf::SDL2_ttf-static)
  string(REPLACE "=" ";" pair "${pair}")
  list(GET pair 0 wanted)
  list(GET pair 1 built)
  if(NOT TARGET ${wanted})
    add_library(${wanted} INTERFACE IMPORTED)
    set_target_properties(${wanted} PROPERTIES INTERFACE_LINK_LIBRARIES ${built})
  endif()
endforeach()

add_library(PkgConfig::SNDFILE INTERFACE IMPORTED)
set_target_properties(PkgConfig::SNDFILE PROPERTIES INTERFACE_LINK_LIBRARIES SndFile::sndfile)
add_library(PkgConfig::OPENAL INTERFACE IMPORTED)
set_target_properties(PkgConfig::OPENAL PROPERTIES INTERFACE_LINK_LIBRARIES "-lopenal")
# The page's fetch carries the transfers (src/platform/net/HttpWorkerFetch.cpp): no libcurl.
add_library(CURL::libcurl INTERFACE IMPORTED)
add_library(OpenSSL::Crypto STATIC IMPORTED)
set_target_properties(OpenSSL::Crypto PROPERTIES
  IMPORTED_LOCATION "${BLADESPIRE_WEB_PREFIX}/lib/libcrypto.a"
  INTERFACE_INCLUDE_DIRECTORIES "${BLADESPIRE_WEB_PREFIX}/include")
# No threads in the page (src/platform/core/Threads.h): the name links nothing.
add_library(Threads::Threads INTERFACE IMPORTED)
