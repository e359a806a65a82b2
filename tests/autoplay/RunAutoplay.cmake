# Runs the game headless with the autoplay bot in a fresh profile under a temporary directory and
# checks its exit code and that its output (the log, then standard output) holds every EXPECT
# pattern (regular expressions, separated by ";"), in that order. ADS is an ads.json for the
# profile's config directory.
#   cmake -DGAME=stormline -DARGS="a;b" -DEXIT=0 -DEXPECT="x;y" [-DADS=ads.json] -P RunAutoplay.cmake
if(DEFINED ENV{TMPDIR})
  set(tmp "$ENV{TMPDIR}")
else()
  set(tmp "/tmp")
endif()
string(RANDOM LENGTH 10 tag)
set(home "${tmp}/stormline-autoplay-${tag}")
file(MAKE_DIRECTORY ${home})
if(ADS)
  configure_file(${ADS} ${home}/config/stormline/ads.json COPYONLY)
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=STORMLINE_DATA_DIR XDG_DATA_HOME=${home}/data
                        XDG_CONFIG_HOME=${home}/config XDG_STATE_HOME=${home}/state XDG_CACHE_HOME=${home}/cache
                        ${GAME} --headless --autoplay ${ARGS}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE code TIMEOUT 100)
file(REMOVE_RECURSE ${home})
if(NOT code EQUAL EXIT)
  message(FATAL_ERROR "the game ended with ${code}, not ${EXIT}\n${err}")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/../support/ExpectInOrder.cmake)
expect_in_order("${err}\n${out}" "${out}\n${err}" ${EXPECT})
