# Per-target settings shared by every target of the project: the language level, the warnings,
# and the sanitizers. Nothing here touches global flags.
function(bladespire_target_settings target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  set_target_properties(${target} PROPERTIES CXX_EXTENSIONS OFF)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                             -Wold-style-cast -Wcast-align -Woverloaded-virtual
                                             -Wnull-dereference -Wformat=2 -Wimplicit-fallthrough)
    if(BLADESPIRE_WERROR)
      target_compile_options(${target} PRIVATE -Werror)
    endif()
    if(BLADESPIRE_SANITIZE)
      target_compile_options(${target} PUBLIC -fsanitize=address,undefined -fno-omit-frame-pointer
                                              -fno-sanitize-recover=undefined)
      target_link_options(${target} PUBLIC -fsanitize=address,undefined)
    endif()
  endif()
endfunction()

# Every source under `dir` (recursively) with the given suffix, re-globbed when files come and go,
# so that adding a class never means editing a list in another team's folder.
function(bladespire_sources out dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp")
  set(${out} ${found} PARENT_SCOPE)
endfunction()
