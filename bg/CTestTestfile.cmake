# CMake generated Testfile for 
# Source directory: /work/wt/lead
# Build directory: /work/wt/lead/bg
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
add_test([=[ship.install]=] "bash" "/work/wt/lead/tests/ship/install_test.sh" "/usr/bin/cmake" "/work/wt/lead/bg")
set_tests_properties([=[ship.install]=] PROPERTIES  _BACKTRACE_TRIPLES "/work/wt/lead/cmake/packaging.cmake;62;add_test;/work/wt/lead/cmake/packaging.cmake;0;;/work/wt/lead/CMakeLists.txt;100;include;/work/wt/lead/CMakeLists.txt;0;")
add_test([=[ship.manual_page_lint]=] "bash" "/work/wt/lead/tests/ship/manual_page_lint.sh" "/work/wt/lead/docs/pdxdecl.1")
set_tests_properties([=[ship.manual_page_lint]=] PROPERTIES  SKIP_RETURN_CODE "77" _BACKTRACE_TRIPLES "/work/wt/lead/cmake/packaging.cmake;65;add_test;/work/wt/lead/cmake/packaging.cmake;0;;/work/wt/lead/CMakeLists.txt;100;include;/work/wt/lead/CMakeLists.txt;0;")
add_test([=[ship.manual_page_width]=] "bash" "/work/wt/lead/tests/ship/manual_page_width.sh" "/work/wt/lead/docs/pdxdecl.1")
set_tests_properties([=[ship.manual_page_width]=] PROPERTIES  SKIP_RETURN_CODE "77" _BACKTRACE_TRIPLES "/work/wt/lead/cmake/packaging.cmake;70;add_test;/work/wt/lead/cmake/packaging.cmake;0;;/work/wt/lead/CMakeLists.txt;100;include;/work/wt/lead/CMakeLists.txt;0;")
add_test([=[ship.bash_completion]=] "bash" "/work/wt/lead/tests/ship/completion_test.sh" "/work/wt/lead/completion/pdxdecl.bash")
set_tests_properties([=[ship.bash_completion]=] PROPERTIES  _BACKTRACE_TRIPLES "/work/wt/lead/cmake/packaging.cmake;74;add_test;/work/wt/lead/cmake/packaging.cmake;0;;/work/wt/lead/CMakeLists.txt;100;include;/work/wt/lead/CMakeLists.txt;0;")
subdirs("tests")
subdirs("bench")
