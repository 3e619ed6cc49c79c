# The game's folders of src/ from the bottom up, written once: each may include and call those
# before it, never those after. game/ is the composition root: it puts the others together, so it
# stands on top (the shell, app/, stands above it). src/CMakeLists.txt makes one library of each
# (bladespire_add_layers below); cmake/CheckLayers.cmake checks the include lines against it.
set(BLADESPIRE_LAYERS util debug progress services animation ui world game)

# A folder in the build tree that holds a link to each of the given folders of `source_dir` and
# nothing else, made the target's public include root: the target's files find those folders'
# headers and no others. A link left from an earlier order of the layers is taken away.
function(bladespire_include_root target source_dir)
  set(root "${PROJECT_BINARY_DIR}/include/${target}")
  file(MAKE_DIRECTORY "${root}")
  file(GLOB present RELATIVE "${root}" LIST_DIRECTORIES true "${root}/*")
  foreach(entry ${present})
    if(NOT entry IN_LIST ARGN)
      file(REMOVE "${root}/${entry}")
    endif()
  endforeach()
  foreach(folder ${ARGN})
    file(CREATE_LINK "${source_dir}/${folder}" "${root}/${folder}" SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC "${root}")
endfunction()

# A program made of every object of `library` (whole archive) and nothing else of its own, linked
# in the build: it links only if everything the library calls is in the library, in what it links
# to, or in the system. A static archive alone never says so; the final program would, but by then
# every layer is on its link line and a call up a layer would link. Stripped, as nobody runs it.
#   bladespire_link_alone(<library> [EXCLUDE_FROM_ALL])  makes the program <library>_alone
function(bladespire_link_alone library)
  set(main "${PROJECT_BINARY_DIR}/link-alone/main.cpp")
  file(CONFIGURE OUTPUT "${main}" CONTENT "int main() { return 0; }\n")
  add_executable(${library}_alone ${ARGN} "${main}")
  bladespire_target_settings(${library}_alone)
  target_link_libraries(${library}_alone PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${library}>")
  target_link_options(${library}_alone PRIVATE LINKER:--strip-all)
  set_target_properties(${library}_alone PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/link-alone")
endfunction()

# Every given header compiled on its own, as the one line of a generated file that is compiled as
# the files of `library` are (the object library <name> links it, so it has its include root and
# flags): a header that includes a higher layer's header does not compile even when only higher
# layers include it, whose roots would find both. The compile cache keeps the results.
#   bladespire_compile_alone(<name> <library> [EXCLUDE_FROM_ALL] <header>...)
function(bladespire_compile_alone name library)
  set(sources)
  set(exclude)
  foreach(header ${ARGN})
    if(header STREQUAL "EXCLUDE_FROM_ALL")
      set(exclude EXCLUDE_FROM_ALL)
      continue()
    endif()
    string(MD5 key "${header}")
    string(SUBSTRING "${key}" 0 8 key)
    get_filename_component(stem "${header}" NAME_WE)
    set(source "${PROJECT_BINARY_DIR}/compile-alone/${name}/${stem}-${key}.cpp")
    file(CONFIGURE OUTPUT "${source}" CONTENT "#include \"${header}\"\n")
    list(APPEND sources "${source}")
  endforeach()
  add_library(${name} OBJECT ${exclude} ${sources})
  bladespire_target_settings(${name})
  target_link_libraries(${name} PRIVATE ${library})
endfunction()

# One static library per layer, bladespire_<layer>, from the sources under `source_dir`/<layer>
# (whichever they are: a file moved between folders needs no edit here). Each has its own include
# root with itself and the layers below it, and links PUBLIC to the layer below it (so to all of
# them, and the lowest to `base`): an include of a higher layer's header is "No such file". With
# ALONE, each layer's headers are also compiled alone (bladespire_<layer>_headers) and the layer
# is linked alone (bladespire_<layer>_alone), where a call into a higher layer is an undefined
# reference.
# Sets BLADESPIRE_LAYER_LIBRARIES (bottom up) in the cache: the reach check whole-archives them.
function(bladespire_add_layers source_dir base)
  cmake_parse_arguments(PARSE_ARGV 2 arg "ALONE" "" "")
  set(below ${base})
  set(visible)
  set(libraries)
  foreach(layer ${BLADESPIRE_LAYERS})
    set(library bladespire_${layer})
    list(APPEND visible ${layer})
    list(APPEND libraries ${library})
    bladespire_sources(sources "${source_dir}/${layer}")
    add_library(${library} STATIC ${sources})
    bladespire_target_settings(${library})
    bladespire_include_root(${library} "${source_dir}" ${visible})
    target_link_libraries(${library} PUBLIC ${below})
    if(BLADESPIRE_REACH_CHECK)
      target_compile_options(${library} PRIVATE -ffunction-sections)
    endif()
    if(arg_ALONE)
      file(GLOB_RECURSE headers CONFIGURE_DEPENDS "${source_dir}/${layer}/*.h")
      bladespire_compile_alone(${library}_headers ${library} ${headers})
      bladespire_link_alone(${library})
    endif()
    set(below ${library})
  endforeach()
  set(BLADESPIRE_LAYER_LIBRARIES ${libraries} CACHE INTERNAL "The game's layer libraries, bottom up")
endfunction()
