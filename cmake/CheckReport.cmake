# How the source checks (CheckLayers, CheckInstanceReads) end: every breach on a line of its own
# with the check's prefix, then a failure that counts them; or one line saying what held.
function(check_report prefix failure success)
  list(LENGTH breaches count)
  if(count GREATER 0)
    foreach(breach ${breaches})
      message("${prefix}: ${breach}")
    endforeach()
    message(FATAL_ERROR "${count} ${failure}")
  endif()
  message(STATUS "${success}")
endfunction()
