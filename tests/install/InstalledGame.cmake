# Installs the game into a temporary prefix and plays it from there (see CMakeLists.txt).
# The game's install rules all live in app/, so its install script is the whole install; running
# it directly (rather than `cmake --install build`) keeps the build tree unwritten.
if(DEFINED ENV{TMPDIR})
  set(tmp "$ENV{TMPDIR}")
else()
  set(tmp "/tmp")
endif()
string(RANDOM LENGTH 10 tag)
set(root "${tmp}/stormline-install-${tag}")
set(prefix "${root}/prefix")
set(run "${root}/run")
file(MAKE_DIRECTORY "${run}")

function(fail message)
  file(REMOVE_RECURSE "${root}")
  message(FATAL_ERROR "${message}")
endfunction()

execute_process(COMMAND ${CMAKE_COMMAND} -DCMAKE_INSTALL_PREFIX=${prefix} -P ${INSTALL_SCRIPT}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  fail("install failed (${rc}):\n${out}")
endif()

foreach(file bin/stormline share/applications/stormline.desktop share/icons/hicolor/48x48/apps/stormline.png
             share/icons/hicolor/256x256/apps/stormline.png share/icons/hicolor/scalable/apps/stormline.svg
             share/stormline/assets/text/Solider.txt share/stormline/assets/animators/player.json)
  if(NOT EXISTS "${prefix}/${file}")
    fail("the install has no ${file}")
  endif()
endforeach()

# A menu start, then a level (which reads the animator controllers), each with its own profile.
foreach(args "--frames;30" "--scene;Level-Factory;--level;1;--difficulty;1;--frames;60")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=STORMLINE_DATA_DIR
                          XDG_DATA_HOME=${root}/data XDG_STATE_HOME=${root}/state
                          XDG_CACHE_HOME=${root}/cache XDG_CONFIG_HOME=${root}/config
                          ${prefix}/bin/stormline --headless --log-level debug ${args}
                  WORKING_DIRECTORY "${run}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    fail("the installed game (${args}) exited ${rc}:\n${out}")
  endif()
  if(out MATCHES "\\[error\\]")
    fail("the installed game (${args}) logged errors:\n${out}")
  endif()
  string(FIND "${out}" "${SOURCE_DIR}/" source_seen)
  string(FIND "${out}" "${BUILD_DIR}/" build_seen)
  if(NOT source_seen EQUAL -1 OR NOT build_seen EQUAL -1)
    fail("the installed game (${args}) reached into the source or build tree:\n${out}")
  endif()
  if(NOT out MATCHES "text asset 'Solider' read from ${prefix}/share/stormline/assets/text/Solider.txt")
    fail("the installed game (${args}) did not read its balance tables from the prefix:\n${out}")
  endif()
endforeach()
if(NOT out MATCHES "data file 'animators/player.json' found at ${prefix}/share/stormline/assets/animators/player.json")
  fail("the installed level did not read the player's animator controller from the prefix:\n${out}")
endif()
file(REMOVE_RECURSE "${root}")
