# Runs EXE with ARGS (a command line) and passes when it exits non-zero and its output matches EXPECT.
separate_arguments(args UNIX_COMMAND "${ARGS}")
# Should the game start after all, its profile and caches go to a scratch directory, never home.
string(RANDOM LENGTH 12 token)
set(scratch "/tmp/stormline-app-test-${token}")
file(MAKE_DIRECTORY "${scratch}")
foreach(var HOME XDG_DATA_HOME XDG_STATE_HOME XDG_CACHE_HOME XDG_CONFIG_HOME)
  set(ENV{${var}} "${scratch}")
endforeach()
execute_process(COMMAND ${EXE} --headless ${args} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err
                TIMEOUT 20)
file(REMOVE_RECURSE "${scratch}")
if(rc EQUAL 0)
  message(FATAL_ERROR "exit code 0 for: ${args}\n${out}${err}")
endif()
if(NOT "${out}${err}" MATCHES "${EXPECT}")
  message(FATAL_ERROR "the message does not match '${EXPECT}':\n${out}${err}")
endif()
