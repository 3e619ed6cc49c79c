# The single-instance rule, checked over the sources (ctest runs it as instance_reads_check):
#   cmake -DSOURCE_DIR=<tree> -P cmake/CheckInstanceReads.cmake
# A controller the scene always has is reached with X::Get(), which names what a scene lacks,
# never through the nullable X::Instance, whose null check would skip the work in silence. Only
# the controllers below may be missing from a scene, so only their Instance may be read; the
# check prints every other X::Instance read in src/ and app/ and fails when there is one.

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckInstanceReads: pass -DSOURCE_DIR=<the tree to check>")
endif()
include("${CMAKE_CURRENT_LIST_DIR}/CheckReport.cmake")

# The controllers a scene may lack, each with the reason. Everything else the composition root
# (src/game/GameControllers.cpp) always builds, in the game and in every suite's scene.
set(OPTIONAL_CONTROLLERS
  PlayerController       # the hero: the shell makes it, the screens' suites build none
  JoystickController     # the stick, made with the hero
  UIPrivacyController    # the age gate: left out by a scene that walks the screens from launch
  UIMarketingController  # the menu's marketing: the age gate's suites build the gate without it
  CustomBanner           # the own banner, on the ad controller's object: absent in the gate's suites
  RunRecorder)           # the shell's record of the runs, made only when one is asked for
# The shell outlives the game scene: it runs the logo scene before the game's is built, and a run
# may end before that. Its reads before and after the scene stay nullable, each named here.
set(SHELL_READS
  "app/DesktopApp.cpp:SaveGameController"
  "app/DesktopApp.cpp:UIController")

file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" LIST_DIRECTORIES false
  "${SOURCE_DIR}/src/*.h" "${SOURCE_DIR}/src/*.cpp" "${SOURCE_DIR}/src/*.inl"
  "${SOURCE_DIR}/app/*.h" "${SOURCE_DIR}/app/*.cpp")
list(SORT files)
set(breaches)
foreach(file ${files})
  # The mix-in itself names Instance in its own documentation.
  if(file MATCHES "^src/platform/core/SingleInstance\\.h$")
    continue()
  endif()
  # Whole lines, each read once: a CMake list would cut a line at its semicolons.
  file(READ "${SOURCE_DIR}/${file}" source)
  string(REPLACE ";" "," source "${source}")
  string(REPLACE "\n" ";" lines "${source}")
  foreach(line ${lines})
    if(NOT line MATCHES "Instance")
      continue()
    endif()
    set(rest " ${line} ")
    set(named)
    while(rest MATCHES "[^A-Za-z0-9_]([A-Z][A-Za-z0-9_]*)[ \t]*::[ \t]*Instance[^A-Za-z0-9_](.*)")
      set(rest " ${CMAKE_MATCH_2}")
      list(FIND OPTIONAL_CONTROLLERS "${CMAKE_MATCH_1}" optional)
      if(optional EQUAL -1)
        list(APPEND named "${CMAKE_MATCH_1}")
      endif()
    endwhile()
    list(REMOVE_DUPLICATES named)
    foreach(controller ${named})
      list(FIND SHELL_READS "${file}:${controller}" allowed)
      if(allowed EQUAL -1)
        string(STRIP "${line}" shown)
        list(APPEND breaches "${file}: reads ${controller}::Instance, which no scene lacks (use ${controller}::Get(), or list it in OPTIONAL_CONTROLLERS with the reason): ${shown}")
      endif()
    endforeach()
  endforeach()
endforeach()

list(LENGTH files checked)
check_report("instance read" "Instance read(s) of a controller no scene lacks"
             "Instance is read over ${checked} files only for ${OPTIONAL_CONTROLLERS}")
