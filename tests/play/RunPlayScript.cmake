# Runs the game headless on a play script, in a fresh data and config directory, and checks that
# its output holds every EXPECT pattern (regular expressions, separated by ";"), in that order, and
# then includes the CHECK script, if any, with the output in ${out}. ARGS are more game options.
#   cmake -DGAME=stormline -DSCRIPT=file -DWORK=dir [-DADS=ads.json] [-DARGS="--scene;Start"]
#         -DEXPECT="a;b" [-DCHECK=check.cmake] -P RunPlayScript.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data ${WORK}/config/stormline)
if(ADS)
  configure_file(${ADS} ${WORK}/config/stormline/ads.json COPYONLY)
endif()
set(ENV{XDG_CONFIG_HOME} ${WORK}/config)
set(ENV{XDG_STATE_HOME} ${WORK}/state)
set(ENV{XDG_CACHE_HOME} ${WORK}/cache)
execute_process(COMMAND ${GAME} --headless --data-dir ${WORK}/data --script ${SCRIPT} --seconds 120 ${ARGS}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE code TIMEOUT 60)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the game ended with ${code}\n${err}")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/../support/ExpectInOrder.cmake)
expect_in_order("${out}" "${out}" ${EXPECT})
if(CHECK)
  include(${CMAKE_CURRENT_LIST_DIR}/PlayOutput.cmake)
  include(${CHECK})
endif()
