# The build refuses the planted breaches by itself: each one is a program of the build (see
# tests/CMakeLists.txt), compiled and linked as a file of its layer is, and must fail with the
# compiler's or the linker's own words. A breach that builds, or fails for another reason, fails.
#   cmake -DBUILD_DIR=<build> -DPLANTED=<file: set(PLANTED target regex ...)> -P RefuseBreaches.cmake

include("${PLANTED}")
set(failures)
list(LENGTH PLANTED_BREACHES length)
math(EXPR last "${length} - 1")
foreach(i RANGE 0 ${last} 2)
  math(EXPR j "${i} + 1")
  list(GET PLANTED_BREACHES ${i} target)
  list(GET PLANTED_BREACHES ${j} expected)
  execute_process(COMMAND "${CMAKE_COMMAND}" --build "${BUILD_DIR}" --target ${target}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(result EQUAL 0)
    list(APPEND failures "${target} built: the breach went through")
  elseif(NOT output MATCHES "${expected}")
    list(APPEND failures "${target} failed, but not with \"${expected}\":\n${output}")
  else()
    message(STATUS "refused: ${target}")
  endif()
endforeach()
if(failures)
  string(JOIN "\n" text ${failures})
  message(FATAL_ERROR "${text}")
endif()
