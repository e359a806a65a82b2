# Command lines the game must refuse (or answer with an error) ("name|arguments|words its message must contain"). They exit
# before any profile, window or scene is made.
set(app_refusals
  "frames_zero|--frames 0|--frames 0: the number of frames must be at least 1"
  "frames_negative|--frames -1|--frames -1: the number of frames must be at least 1"
  "seconds_negative|--seconds -5|--seconds -5: must be a finite number of seconds above 0"
  "seconds_infinite|--seconds inf|--seconds inf: must be a finite"
  "seconds_nan|--seconds nan|--seconds -?nan: must be a finite"
  "seconds_huge|--seconds 1e9|--seconds 1e[+]09: longer than a run can be"
  "print_profile_of_no_directory|--print-profile --data-dir /nonexistent/stormline-profile|there is no profile store in /nonexistent/stormline-profile"
  "print_profile_of_a_plain_file|--print-profile --data-dir ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp|there is no profile store in .*main.cpp"
  "screenshot_never_reached|--screenshot /nonexistent/stormline-shot.png --frames 10|--screenshot would never be written: the run ends at frame 10, before frame 60"
)
foreach(entry IN LISTS app_refusals)
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 name)
  list(GET parts 1 args)
  list(GET parts 2 message)
  add_test(NAME app_refuses_${name}
           COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:stormline> "-DARGS=${args}" "-DEXPECT=${message}"
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/ExpectRefusal.cmake)
endforeach()
