# Fails when a file of the program's folders includes what it may not:
#   - a header in angle brackets that is neither a public header of the
#     platform layer (platform/<area>/include, the test driver's excepted)
#     nor one of the standard C++ library;
#   - anything of the layer's test driver (platform/testing) or any path
#     through a "src" folder, in angle brackets or quotes;
#   - a quoted header of the layer (its public headers are included as
#     <...>), or of a folder that is not the program's or the resources';
#   - a quoted header of a program folder above its own: the includes run
#     one way, app > frame > options > bars > browser > favorites > core.
# SOURCE_DIR is the tree to check; PLATFORM_DIR the layer whose public
# headers count (SOURCE_DIR/platform when not given).
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckIncludes: SOURCE_DIR is not set")
endif()
if(NOT PLATFORM_DIR)
  set(PLATFORM_DIR ${SOURCE_DIR}/platform)
endif()

set(program_dirs app frame options bars browser favorites core)
# Who may include whom, besides its own folder and res/ (the resource ids,
# which every folder may use).
set(allowed_pairs
  app:frame app:options app:bars app:browser app:favorites app:core
  frame:options frame:bars frame:browser frame:favorites frame:core
  options:bars options:browser options:favorites options:core
  bars:browser bars:favorites bars:core
  browser:favorites browser:core
  favorites:core)

file(GLOB platform_include_dirs LIST_DIRECTORIES true ${PLATFORM_DIR}/*/include)
list(FILTER platform_include_dirs EXCLUDE REGEX "/testing/include$")
set(std_headers
  algorithm any array atomic bit bitset cassert cctype cerrno cfloat charconv chrono cinttypes climits clocale cmath
  compare complex concepts condition_variable csetjmp csignal cstdarg cstddef cstdint cstdio cstdlib cstring ctime
  cwchar cwctype deque exception execution filesystem format forward_list fstream functional future initializer_list
  iomanip ios iosfwd iostream istream iterator limits list locale map memory memory_resource mutex new numbers numeric
  optional ostream queue random ranges ratio regex scoped_allocator set shared_mutex source_location span sstream stack
  stdexcept streambuf string string_view system_error thread tuple type_traits typeindex typeinfo unordered_map
  unordered_set utility valarray variant vector version)

# Sets ${out} to the reason the header may not be included, empty when it
# may; from is the including file's folder, file_dir its directory.
function(tw_include_breach out from file_dir delim header)
  set(reason "")
  if(header MATCHES "(^|/)platform/testing(/|$)" OR header MATCHES "^testing/")
    set(reason "the layer's test driver is for tests only")
  elseif(header MATCHES "(^|/)src/")
    set(reason "a src folder holds private workings")
  elseif(header MATCHES "(^|/)\\.\\.(/|$)")
    set(reason "no path may climb out of its folder")
  elseif(delim STREQUAL "<")
    list(FIND std_headers "${header}" is_std)
    if(is_std EQUAL -1)
      set(found FALSE)
      foreach(inc ${platform_include_dirs})
        if(EXISTS ${inc}/${header})
          set(found TRUE)
          break()
        endif()
      endforeach()
      if(NOT found)
        set(reason "neither a public platform header nor a standard one")
      endif()
    endif()
  elseif(header MATCHES "^platform/")
    set(reason "the layer's public headers are included as <...>")
  elseif(NOT header MATCHES "/")
    if(NOT EXISTS ${file_dir}/${header})
      set(reason "no such header beside the file")
    endif()
  else()
    string(REGEX REPLACE "/.*" "" to "${header}")
    list(FIND program_dirs "${to}" to_index)
    if(to STREQUAL "res" OR to STREQUAL from)
      # allowed
    elseif(to_index EQUAL -1)
      set(reason "${to}/ is no folder of the program")
    else()
      list(FIND allowed_pairs "${from}:${to}" pair_index)
      if(pair_index EQUAL -1)
        set(reason "${from}/ may not include ${to}/ (app > frame > options > bars > browser > favorites > core)")
      endif()
    endif()
  endif()
  set(${out} "${reason}" PARENT_SCOPE)
endfunction()

set(bad "")
foreach(dir ${program_dirs})
  file(GLOB_RECURSE files ${SOURCE_DIR}/${dir}/*.h ${SOURCE_DIR}/${dir}/*.cpp)
  list(SORT files)
  foreach(f ${files})
    file(RELATIVE_PATH rel ${SOURCE_DIR} ${f})
    get_filename_component(file_dir ${f} DIRECTORY)
    file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line ${lines})
      if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
        string(APPEND bad "  ${rel}: unreadable include: ${line}\n")
        continue()
      endif()
      set(delim "${CMAKE_MATCH_1}")
      set(header "${CMAKE_MATCH_2}")
      tw_include_breach(reason ${dir} ${file_dir} "${delim}" "${header}")
      if(reason)
        if(delim STREQUAL "<")
          string(APPEND bad "  ${rel}: <${header}>: ${reason}\n")
        else()
          string(APPEND bad "  ${rel}: \"${header}\": ${reason}\n")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()
if(bad)
  message(FATAL_ERROR "Program code includes what it may not:\n${bad}")
endif()
message(STATUS "program includes: ok")
