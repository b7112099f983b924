# Fails when a file of the platform layer reaches into another area's works.
# An area's src/ is its own: another area, the test driver or a tool of the
# layer includes only the public headers (include/) and the internal face
# (internal/) of an area below it, and an internal face stands on its own
# (it includes no src/ header, not even its own area's). A public header
# (<name.h>, found in an area's include/) is included only by its own area
# and the areas above it. What a higher area adds to a lower one (a class, a
# hook) it registers into the lower one at start.
#
#   cmake -DSOURCE_DIR=<tree> -P CheckPlatformAreas.cmake
#
# The areas from the bottom up. A new area takes its place here; a folder
# under platform/ that is not listed fails the check.
set(area_order
  base text file registry res gdi kernel user screen com shell inet version dde win engine mfc kit
  testing tools)

set(bad "")
file(GLOB dirs LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR}/platform ${SOURCE_DIR}/platform/*)
# Which area's include/ holds each public header: header_<name> is its rank.
foreach(area ${area_order})
  list(FIND area_order ${area} rank)
  file(GLOB_RECURSE faces RELATIVE ${SOURCE_DIR}/platform/${area}/include ${SOURCE_DIR}/platform/${area}/include/*.h)
  foreach(face ${faces})
    if(NOT DEFINED "header_${face}")
      set("header_${face}" ${rank})
    endif()
  endforeach()
endforeach()
foreach(area ${dirs})
  if(NOT IS_DIRECTORY ${SOURCE_DIR}/platform/${area})
    continue()
  endif()
  list(FIND area_order ${area} rank)
  if(rank EQUAL -1)
    string(APPEND bad "platform/${area}: a folder with no place in the areas' order\n")
    continue()
  endif()
  file(GLOB_RECURSE files ${SOURCE_DIR}/platform/${area}/*.h ${SOURCE_DIR}/platform/${area}/*.cpp)
  foreach(f ${files})
    file(RELATIVE_PATH name ${SOURCE_DIR} ${f})
    file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line ${lines})
      set(face "")
      if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*<([^>]+)>")
        set(face "${CMAKE_MATCH_1}")
      endif()
      if(NOT face STREQUAL "" AND DEFINED "header_${face}")
        set(face_rank ${header_${face}})
        if(face_rank GREATER rank)
          list(GET area_order ${face_rank} owner)
          string(STRIP "${line}" line)
          string(APPEND bad "${name}: ${line} (the public face of ${owner}, above ${area})\n")
        endif()
        continue()
      endif()
      if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"](platform/)?([a-z_]+)/(src|internal)/")
        continue()
      endif()
      set(other ${CMAKE_MATCH_2})
      set(part ${CMAKE_MATCH_3})
      string(STRIP "${line}" line)
      if(part STREQUAL "src" AND name MATCHES "^platform/[^/]+/internal/")
        string(APPEND bad "${name}: ${line} (an internal face includes no src/ header)\n")
        continue()
      endif()
      if(other STREQUAL area)
        continue()
      endif()
      list(FIND area_order ${other} other_rank)
      if(part STREQUAL "src")
        string(APPEND bad "${name}: ${line} (another area's works; include its internal face)\n")
      elseif(other_rank EQUAL -1 OR NOT other_rank LESS rank)
        string(APPEND bad "${name}: ${line} (an area above ${area}; register into ${area} instead)\n")
      endif()
    endforeach()
  endforeach()
endforeach()
if(bad)
  # Unformatted, one fault a line, before the error itself.
  message(NOTICE "${bad}")
  message(FATAL_ERROR "The platform's areas include each other's insides (above).")
endif()
message(STATUS "platform areas: ok")
