# Fails when a file of the program's folders includes a header that is neither
# a public header of the platform layer nor one of the standard C++ library.
set(program_dirs core browser frame bars favorites options)
file(GLOB platform_include_dirs LIST_DIRECTORIES true ${SOURCE_DIR}/platform/*/include)
set(std_headers
  algorithm any array atomic bit bitset cassert cctype cerrno cfloat charconv chrono cinttypes climits clocale cmath
  compare complex concepts condition_variable csetjmp csignal cstdarg cstddef cstdint cstdio cstdlib cstring ctime
  cwchar cwctype deque exception execution filesystem format forward_list fstream functional future initializer_list
  iomanip ios iosfwd iostream istream iterator limits list locale map memory memory_resource mutex new numbers numeric
  optional ostream queue random ranges ratio regex scoped_allocator set shared_mutex source_location span sstream stack
  stdexcept streambuf string string_view system_error thread tuple type_traits typeindex typeinfo unordered_map
  unordered_set utility valarray variant vector version)
set(bad "")
foreach(dir ${program_dirs})
  file(GLOB_RECURSE files ${SOURCE_DIR}/${dir}/*.h ${SOURCE_DIR}/${dir}/*.cpp)
  foreach(f ${files})
    file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*<")
    foreach(line ${lines})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*<([^>]+)>.*" "\\1" header "${line}")
      list(FIND std_headers "${header}" is_std)
      if(NOT is_std EQUAL -1)
        continue()
      endif()
      set(found FALSE)
      foreach(inc ${platform_include_dirs})
        if(EXISTS ${inc}/${header})
          set(found TRUE)
        endif()
      endforeach()
      if(NOT found)
        string(APPEND bad "${f}: <${header}>\n")
      endif()
    endforeach()
  endforeach()
endforeach()
if(bad)
  message(FATAL_ERROR "Program code includes headers outside the platform layer:\n${bad}")
endif()
message(STATUS "program includes: ok")
