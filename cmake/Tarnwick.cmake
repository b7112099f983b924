# Shared helpers for the build.

# A library of the program's own code: every .cpp of the folder. Program code
# sees only the platform's public headers and the standard library.
function(tw_program_library name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  list(FILTER srcs EXCLUDE REGEX ".*/main\\.cpp$")
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC tw_platform ${ARGN})
endfunction()

# A GoogleTest executable made of every .cpp below a tests folder.
function(tw_test_executable name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARGN} tw_platform_testing GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE TW_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
endfunction()

# A GoogleTest executable of end-to-end tests: every .cpp below dir. The
# tests start the real tarnwick (platform/testing/program.h): TW_TARNWICK_PATH
# names its file and TW_TARNWICK_DEFAULT_DIR the "default" folder built
# beside it; the tests run after tarnwick is built.
function(tw_e2e_test_executable name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARGN} tw_platform_testing GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE TW_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                             TW_TARNWICK_PATH="$<TARGET_FILE:tarnwick>"
                             TW_TARNWICK_DEFAULT_DIR="$<TARGET_FILE_DIR:tarnwick>/default")
  add_dependencies(${name} tarnwick tw_default_files)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES LABELS e2e)
endfunction()

# Fails the configuration when a program library links one that is not
# below it: the libraries link one way, as their includes run.
function(tw_check_library_direction)
  set(order tw_app tw_frame tw_options tw_bars tw_browser tw_favorites tw_core)
  foreach(lib ${order})
    if(NOT TARGET ${lib})
      continue()
    endif()
    list(FIND order ${lib} lib_index)
    get_target_property(links ${lib} LINK_LIBRARIES)
    get_target_property(interface_links ${lib} INTERFACE_LINK_LIBRARIES)
    foreach(link ${links} ${interface_links})
      list(FIND order "${link}" link_index)
      if(NOT link_index EQUAL -1 AND link_index LESS_EQUAL lib_index)
        message(FATAL_ERROR "${lib} links ${link}, which is not below it (${order})")
      endif()
    endforeach()
  endforeach()
endfunction()
