# shine_test(NAME SOURCES a.cpp ... LIBS libs... [GL]): a GoogleTest executable registered with ctest.
# GL marks tests that open a GL context: Mesa's software driver leaks a little at exit from a library it has
# already unloaded, which the leak checker cannot even name, so leak checking is off for those binaries (tests/support/no_leak_check.cpp).
function(shine_test name)
  cmake_parse_arguments(T "GL" "" "SOURCES;LIBS" ${ARGN})
  if(T_GL)
    list(APPEND T_SOURCES ${CMAKE_SOURCE_DIR}/tests/support/no_leak_check.cpp)
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "SHINE_HEADLESS=1")
endfunction()
