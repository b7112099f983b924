# Runs the areas' check over a small tree of faults and sound includes: each
# fault must be named, and nothing sound may be.
#   cmake -DCHECK=<CheckPlatformAreas.cmake> -DFIXTURE=<tree> -P CheckFixture.cmake
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${FIXTURE} -P ${CHECK}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(out "${out}${err}")
if(rc EQUAL 0)
  message(FATAL_ERROR "the check passed a tree with faults:\n${out}")
endif()
set(expected
  # another area's src/, in quotes, with the tree's prefix, in angle brackets
  "platform/user/src/reaches.cpp: #include \"mfc/src/mdi_client.h\""
  "platform/user/src/reaches.cpp: #include \"platform/kernel/src/driver.h\""
  "platform/kit/src/angle.cpp: #  include <gdi/src/objects.h>"
  # an internal face of a higher area
  "platform/base/src/upward.cpp: #include \"user/internal/desktop.h\""
  # works under an internal face, even the area's own
  "platform/user/internal/face.h: #include \"user/src/own.h\""
  # the public face of a higher area
  "platform/base/src/public_up.cpp: #include <winuser.h>"
  # a folder the order does not place
  "platform/stray: a folder with no place")
foreach(line ${expected})
  string(FIND "${out}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the check did not name: ${line}\nIt said:\n${out}")
  endif()
endforeach()
# Sound: an area's own src/, lower areas' internal faces and public faces; the
# test driver above every area.
foreach(name "platform/mfc/src/sound.cpp" "platform/mfc/internal/face.h" "platform/testing/src/driver.cpp"
             "kernel/internal/objects.h")
  string(FIND "${out}" "${name}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the check refused a sound include in ${name}:\n${out}")
  endif()
endforeach()
