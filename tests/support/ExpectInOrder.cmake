# expect_in_order(TEXT SHOWN PATTERNS...): fails the test unless TEXT holds every pattern (a regular
# expression), each after the one before it. SHOWN is what the failure message prints.
function(expect_in_order text shown)
  set(rest "${text}")
  foreach(pattern ${ARGN})
    string(REGEX MATCH "${pattern}.*" found "${rest}")
    if(NOT found)
      message(FATAL_ERROR "the output lacks '${pattern}' (after the patterns before it)\n${shown}")
    endif()
    string(REGEX REPLACE "^${pattern}" "" rest "${found}")
  endforeach()
endfunction()
