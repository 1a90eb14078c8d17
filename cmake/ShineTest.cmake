# shine_test(NAME SOURCES a.cpp ... LIBS libs... [GL]): a GoogleTest executable registered with ctest.
# GL marks tests that open a GL context: Mesa's software driver leaks a little at exit from a library it has
# already unloaded, which the leak checker cannot even name, so leak checking is off for those binaries.
function(shine_test name)
  cmake_parse_arguments(T "GL" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  set(env "SHINE_HEADLESS=1")
  if(T_GL)
    list(APPEND env "ASAN_OPTIONS=detect_leaks=0")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "${env}")
endfunction()
