# CMake generated Testfile for 
# Source directory: /work/wt/lead/tests
# Build directory: /work/wt/lead/bg/tests
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
include("/work/wt/lead/bg/tests/pdxdecl_tests[1]_include.cmake")
add_test([=[PascalCompileCheck]=] "bash" "/work/wt/lead/tests/support/needs_program.sh" "fpc" "bash" "/work/wt/lead/tests/pascal/compile_blocks.sh" "/work/wt/lead/bg/pdxdecl" "/work/wt/lead" "fpc")
set_tests_properties([=[PascalCompileCheck]=] PROPERTIES  SKIP_RETURN_CODE "77" _BACKTRACE_TRIPLES "/work/wt/lead/tests/CMakeLists.txt;79;add_test;/work/wt/lead/tests/CMakeLists.txt;0;")
add_test([=[PascalNulBytesKept]=] "bash" "/work/wt/lead/tests/support/needs_program.sh" "fpc" "bash" "/work/wt/lead/tests/pascal/nul_bytes_kept.sh" "/work/wt/lead/bg/pdxdecl" "/work/wt/lead" "fpc")
set_tests_properties([=[PascalNulBytesKept]=] PROPERTIES  SKIP_RETURN_CODE "77" _BACKTRACE_TRIPLES "/work/wt/lead/tests/CMakeLists.txt;84;add_test;/work/wt/lead/tests/CMakeLists.txt;0;")
add_test([=[TmuxSelectDialogue]=] "bash" "/work/wt/lead/tests/support/needs_program.sh" "tmux" "bash" "/work/wt/lead/tests/tmux/select_dialogue.sh" "/work/wt/lead/bg/pdxdecl")
set_tests_properties([=[TmuxSelectDialogue]=] PROPERTIES  SKIP_RETURN_CODE "77" _BACKTRACE_TRIPLES "/work/wt/lead/tests/CMakeLists.txt;91;add_test;/work/wt/lead/tests/CMakeLists.txt;0;")
add_test([=[TmuxTerminal_CUTF-8]=] "bash" "/work/wt/lead/tests/support/needs_program.sh" "tmux" "bash" "/work/wt/lead/tests/tmux/terminal_test.sh" "/work/wt/lead/bg/pdxdecl" "C.UTF-8")
set_tests_properties([=[TmuxTerminal_CUTF-8]=] PROPERTIES  SKIP_RETURN_CODE "77" TIMEOUT "300" _BACKTRACE_TRIPLES "/work/wt/lead/tests/CMakeLists.txt;101;add_test;/work/wt/lead/tests/CMakeLists.txt;0;")
add_test([=[TmuxUnixTerminal_CUTF-8]=] "bash" "/work/wt/lead/tests/support/needs_program.sh" "tmux" "bash" "/work/wt/lead/tests/support/needs_program.sh" "less" "bash" "/work/wt/lead/tests/tmux/unix_terminal_test.sh" "/work/wt/lead/bg/pdxdecl" "C.UTF-8")
set_tests_properties([=[TmuxUnixTerminal_CUTF-8]=] PROPERTIES  SKIP_RETURN_CODE "77" TIMEOUT "300" _BACKTRACE_TRIPLES "/work/wt/lead/tests/CMakeLists.txt;107;add_test;/work/wt/lead/tests/CMakeLists.txt;0;")
add_test([=[TmuxTerminal_C]=] "bash" "/work/wt/lead/tests/support/needs_program.sh" "tmux" "bash" "/work/wt/lead/tests/tmux/terminal_test.sh" "/work/wt/lead/bg/pdxdecl" "C")
set_tests_properties([=[TmuxTerminal_C]=] PROPERTIES  SKIP_RETURN_CODE "77" TIMEOUT "300" _BACKTRACE_TRIPLES "/work/wt/lead/tests/CMakeLists.txt;101;add_test;/work/wt/lead/tests/CMakeLists.txt;0;")
add_test([=[TmuxUnixTerminal_C]=] "bash" "/work/wt/lead/tests/support/needs_program.sh" "tmux" "bash" "/work/wt/lead/tests/support/needs_program.sh" "less" "bash" "/work/wt/lead/tests/tmux/unix_terminal_test.sh" "/work/wt/lead/bg/pdxdecl" "C")
set_tests_properties([=[TmuxUnixTerminal_C]=] PROPERTIES  SKIP_RETURN_CODE "77" TIMEOUT "300" _BACKTRACE_TRIPLES "/work/wt/lead/tests/CMakeLists.txt;107;add_test;/work/wt/lead/tests/CMakeLists.txt;0;")
add_test([=[MakeRule]=] "bash" "/work/wt/lead/tests/support/needs_program.sh" "make" "bash" "/work/wt/lead/tests/ship/make_rule.sh" "/work/wt/lead/bg/pdxdecl")
set_tests_properties([=[MakeRule]=] PROPERTIES  SKIP_RETURN_CODE "77" _BACKTRACE_TRIPLES "/work/wt/lead/tests/CMakeLists.txt;117;add_test;/work/wt/lead/tests/CMakeLists.txt;0;")
