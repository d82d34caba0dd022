# ovrel_test_environment(<test> [NAME=value...])
# A test run by CTest starts in a home of its own in the build tree, with no XDG folders set,
# so it never reads or writes the real user's settings, data or documents. The test programs
# built with GoogleTest do the same in their own main (tests/TestEnvironment.h); this serves
# the tests that run scripts and installed-style programs. Further NAME=value pairs are added.
function(ovrel_test_environment test)
  set(home ${CMAKE_BINARY_DIR}/test-home/${test})
  file(MAKE_DIRECTORY ${home})
  set(env "HOME=${home}" "XDG_CONFIG_HOME=" "XDG_DATA_HOME=" "XDG_DOCUMENTS_DIR="
      "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp" ${ARGN})
  set_tests_properties(${test} PROPERTIES ENVIRONMENT "${env}")
endfunction()
