# Reading a play script's output (JSON lines, docs/SCRIPTING.md) from a check script that
# RunPlayScript.cmake includes after the run. Positions are compared in whole centimetres, as
# CMake's arithmetic is integer only.

# play_dumps(<out> <kind> <var>): the lines of <out> that are dumps of <kind> (scene, ui, profile),
# in order, as a list. Semicolons (only ever inside JSON strings) are kept as "\u003b" so that each
# list entry is one whole line.
function(play_dumps out kind var)
  string(REPLACE ";" "\\u003b" text "${out}")
  string(REGEX MATCHALL "{\"frame\":[0-9]+,\"dump\":\"${kind}\"[^\n]*" lines "${text}")
  set(${var} "${lines}" PARENT_SCOPE)
endfunction()

# play_centimetres(<number> <var>): a JSON number (1.5, -2.25e-3, 12) as whole centimetres.
function(play_centimetres number var)
  if(number MATCHES "e-")
    set(${var} 0 PARENT_SCOPE)  # a tiny value
    return()
  endif()
  string(REGEX MATCH "^(-?)([0-9]*)\\.?([0-9]*)" _ "${number}")
  set(sign "${CMAKE_MATCH_1}")
  set(whole "${CMAKE_MATCH_2}")
  string(SUBSTRING "${CMAKE_MATCH_3}00" 0 2 cents)
  if(whole STREQUAL "")
    set(whole 0)
  endif()
  math(EXPR value "${whole} * 100 + 1${cents} - 100")
  if(sign STREQUAL "-")
    math(EXPR value "-${value}")
  endif()
  set(${var} ${value} PARENT_SCOPE)
endfunction()

# play_object_heads(<scene line> <var>): "path|tag" of every object of the dump, in its order (read
# by pattern: parsing the whole line once per object is slow).
function(play_object_heads line var)
  string(REGEX MATCHALL "{\"path\":\"[^\"]*\",\"tag\":\"[^\"]*\"" heads "${line}")
  string(REGEX REPLACE "{\"path\":\"([^\"]*)\",\"tag\":\"([^\"]*)\"" "\\1|\\2" heads "${heads}")
  set(${var} "${heads}" PARENT_SCOPE)
endfunction()

# play_objects_tagged(<scene line> <tag> <var>): indices (in the dump's object list) of the
# objects that carry <tag>.
function(play_objects_tagged line tag var)
  play_object_heads("${line}" heads)
  set(found "")
  set(i 0)
  foreach(head ${heads})
    if(head MATCHES "\\|${tag}$")
      list(APPEND found ${i})
    endif()
    math(EXPR i "${i} + 1")
  endforeach()
  set(${var} "${found}" PARENT_SCOPE)
endfunction()

# play_object_named(<scene line> <path> <var>): the index of the object at <path>, or -1.
function(play_object_named line path var)
  play_object_heads("${line}" heads)
  set(i 0)
  foreach(head ${heads})
    string(REGEX REPLACE "\\|[^|]*$" "" p "${head}")
    if(p STREQUAL path)
      set(${var} ${i} PARENT_SCOPE)
      return()
    endif()
    math(EXPR i "${i} + 1")
  endforeach()
  set(${var} -1 PARENT_SCOPE)
endfunction()

# play_state(<scene line> <index> <component> <field> <var>): a described value of an object,
# or NOTFOUND.
function(play_state line index component field var)
  string(JSON value ERROR_VARIABLE problem GET "${line}" objects ${index} state ${component} ${field})
  if(problem)
    set(value NOTFOUND)
  endif()
  set(${var} "${value}" PARENT_SCOPE)
endfunction()

# play_flat_distance2(<scene line> <a> <b> <var>): the squared distance on the ground between two
# objects, in square centimetres.
function(play_flat_distance2 line a b var)
  set(d2 0)
  foreach(axis 0 2)
    string(JSON pa GET "${line}" objects ${a} position ${axis})
    string(JSON pb GET "${line}" objects ${b} position ${axis})
    play_centimetres(${pa} ca)
    play_centimetres(${pb} cb)
    math(EXPR d2 "${d2} + (${ca} - ${cb}) * (${ca} - ${cb})")
  endforeach()
  set(${var} ${d2} PARENT_SCOPE)
endfunction()

# play_widget_text(<ui line> <path> <var>): the text of the widget at <path>, or NOTFOUND.
function(play_widget_text line path var)
  string(JSON count LENGTH "${line}" widgets)
  set(${var} NOTFOUND PARENT_SCOPE)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON p GET "${line}" widgets ${i} path)
    if(p STREQUAL path)
      string(JSON t GET "${line}" widgets ${i} text)
      set(${var} "${t}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()
