
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/lead/tests/cases/bad_input_test.cc" "tests/CMakeFiles/pdxdecl_tests.dir/cases/bad_input_test.cc.o" "gcc" "tests/CMakeFiles/pdxdecl_tests.dir/cases/bad_input_test.cc.o.d"
  "/work/wt/lead/tests/cases/golden_cases_test.cc" "tests/CMakeFiles/pdxdecl_tests.dir/cases/golden_cases_test.cc.o" "gcc" "tests/CMakeFiles/pdxdecl_tests.dir/cases/golden_cases_test.cc.o.d"
  "/work/wt/lead/tests/console/console_choice_test.cc" "tests/CMakeFiles/pdxdecl_tests.dir/console/console_choice_test.cc.o" "gcc" "tests/CMakeFiles/pdxdecl_tests.dir/console/console_choice_test.cc.o.d"
  "/work/wt/lead/tests/console/key_decoder_test.cc" "tests/CMakeFiles/pdxdecl_tests.dir/console/key_decoder_test.cc.o" "gcc" "tests/CMakeFiles/pdxdecl_tests.dir/console/key_decoder_test.cc.o.d"
  "/work/wt/lead/tests/console/line_editor_test.cc" "tests/CMakeFiles/pdxdecl_tests.dir/console/line_editor_test.cc.o" "gcc" "tests/CMakeFiles/pdxdecl_tests.dir/console/line_editor_test.cc.o.d"
  "/work/wt/lead/tests/console/plain_console_test.cc" "tests/CMakeFiles/pdxdecl_tests.dir/console/plain_console_test.cc.o" "gcc" "tests/CMakeFiles/pdxdecl_tests.dir/console/plain_console_test.cc.o.d"
  "/work/wt/lead/tests/console/screen_characters_test.cc" "tests/CMakeFiles/pdxdecl_tests.dir/console/screen_characters_test.cc.o" "gcc" "tests/CMakeFiles/pdxdecl_tests.dir/console/screen_characters_test.cc.o.d"
  "/work/wt/lead/tests/console/screen_rules_test.cc" "tests/CMakeFiles/pdxdecl_tests.dir/console/screen_rules_test.cc.o" "gcc" "tests/CMakeFiles/pdxdecl_tests.dir/console/screen_rules_test.cc.o.d"
  "/work/wt/lead/tests/console/terminal_output_test.cc" "tests/CMakeFiles/pdxdecl_tests.dir/console/terminal_output_test.cc.o" "gcc" "tests/CMakeFiles/pdxdecl_tests.dir/console/terminal_output_test.cc.o.d"
  "/work/wt/lead/tests/examples/shop_example_test.cc" "tests/CMakeFiles/pdxdecl_tests.dir/examples/shop_example_test.cc.o" "gcc" "tests/CMakeFiles/pdxdecl_tests.dir/examples/shop_example_test.cc.o.d"
  "/work/wt/lead/tests/fuzz/corpus_test.cc" "tests/CMakeFiles/pdxdecl_tests.dir/fuzz/corpus_test.cc.o" "gcc" "tests/CMakeFiles/pdxdecl_tests.dir/fuzz/corpus_test.cc.o.d"
  "/work/wt/lead/tests/generator/declaration_block_test.cc" "tests/CMakeFiles/pdxdecl_tests.dir/generator/declaration_block_test.cc.o" "gcc" "tests/CMakeFiles/pdxdecl_tests.dir/generator/declaration_block_test.cc.o.d"
  "/work/wt/lead/tests/generator/field_arrays_test.cc" "tests/CMakeFiles/pdxdecl_tests.dir/generator/field_arrays_test.cc.o" "gcc" "tests/CMakeFiles/pdxdecl_tests.dir/generator/field_arrays_test.cc.o.d"
  "/work/wt/lead/tests/generator/key_list_test.cc" "tests/CMakeFiles/pdxdecl_tests.dir/generator/key_list_test.cc.o" "gcc" "tests/CMakeFiles/pdxdecl_tests.dir/generator/key_list_test.cc.o.d"
  "/work/wt/lead/tests/generator/pascal_text_test.cc" "tests/CMakeFiles/pdxdecl_tests.dir/generator/pascal_text_test.cc.o" "gcc" "tests/CMakeFiles/pdxdecl_tests.dir/generator/pascal_text_test.cc.o.d"
  "/work/wt/lead/tests/reader/field_block_test.cc" "tests/CMakeFiles/pdxdecl_tests.dir/reader/field_block_test.cc.o" "gcc" "tests/CMakeFiles/pdxdecl_tests.dir/reader/field_block_test.cc.o.d"
  "/work/wt/lead/tests/reader/key_resolution_test.cc" "tests/CMakeFiles/pdxdecl_tests.dir/reader/key_resolution_test.cc.o" "gcc" "tests/CMakeFiles/pdxdecl_tests.dir/reader/key_resolution_test.cc.o.d"
  "/work/wt/lead/tests/reader/record_reader_test.cc" "tests/CMakeFiles/pdxdecl_tests.dir/reader/record_reader_test.cc.o" "gcc" "tests/CMakeFiles/pdxdecl_tests.dir/reader/record_reader_test.cc.o.d"
  "/work/wt/lead/tests/reader/table_header_test.cc" "tests/CMakeFiles/pdxdecl_tests.dir/reader/table_header_test.cc.o" "gcc" "tests/CMakeFiles/pdxdecl_tests.dir/reader/table_header_test.cc.o.d"
  "/work/wt/lead/tests/reader/table_names_test.cc" "tests/CMakeFiles/pdxdecl_tests.dir/reader/table_names_test.cc.o" "gcc" "tests/CMakeFiles/pdxdecl_tests.dir/reader/table_names_test.cc.o.d"
  "/work/wt/lead/tests/reliability/bounded_input_test.cc" "tests/CMakeFiles/pdxdecl_tests.dir/reliability/bounded_input_test.cc.o" "gcc" "tests/CMakeFiles/pdxdecl_tests.dir/reliability/bounded_input_test.cc.o.d"
  "/work/wt/lead/tests/reliability/declaration_check_test.cc" "tests/CMakeFiles/pdxdecl_tests.dir/reliability/declaration_check_test.cc.o" "gcc" "tests/CMakeFiles/pdxdecl_tests.dir/reliability/declaration_check_test.cc.o.d"
  "/work/wt/lead/tests/reliability/fault_sweep_test.cc" "tests/CMakeFiles/pdxdecl_tests.dir/reliability/fault_sweep_test.cc.o" "gcc" "tests/CMakeFiles/pdxdecl_tests.dir/reliability/fault_sweep_test.cc.o.d"
  "/work/wt/lead/tests/reliability/interrupted_run_test.cc" "tests/CMakeFiles/pdxdecl_tests.dir/reliability/interrupted_run_test.cc.o" "gcc" "tests/CMakeFiles/pdxdecl_tests.dir/reliability/interrupted_run_test.cc.o.d"
  "/work/wt/lead/tests/reliability/real_faults_test.cc" "tests/CMakeFiles/pdxdecl_tests.dir/reliability/real_faults_test.cc.o" "gcc" "tests/CMakeFiles/pdxdecl_tests.dir/reliability/real_faults_test.cc.o.d"
  "/work/wt/lead/tests/run/command_line_test.cc" "tests/CMakeFiles/pdxdecl_tests.dir/run/command_line_test.cc.o" "gcc" "tests/CMakeFiles/pdxdecl_tests.dir/run/command_line_test.cc.o.d"
  "/work/wt/lead/tests/run/dialogue_screen_test.cc" "tests/CMakeFiles/pdxdecl_tests.dir/run/dialogue_screen_test.cc.o" "gcc" "tests/CMakeFiles/pdxdecl_tests.dir/run/dialogue_screen_test.cc.o.d"
  "/work/wt/lead/tests/run/fault_lines_test.cc" "tests/CMakeFiles/pdxdecl_tests.dir/run/fault_lines_test.cc.o" "gcc" "tests/CMakeFiles/pdxdecl_tests.dir/run/fault_lines_test.cc.o.d"
  "/work/wt/lead/tests/run/file_selection_test.cc" "tests/CMakeFiles/pdxdecl_tests.dir/run/file_selection_test.cc.o" "gcc" "tests/CMakeFiles/pdxdecl_tests.dir/run/file_selection_test.cc.o.d"
  "/work/wt/lead/tests/run/full_path_test.cc" "tests/CMakeFiles/pdxdecl_tests.dir/run/full_path_test.cc.o" "gcc" "tests/CMakeFiles/pdxdecl_tests.dir/run/full_path_test.cc.o.d"
  "/work/wt/lead/tests/run/help_text_test.cc" "tests/CMakeFiles/pdxdecl_tests.dir/run/help_text_test.cc.o" "gcc" "tests/CMakeFiles/pdxdecl_tests.dir/run/help_text_test.cc.o.d"
  "/work/wt/lead/tests/run/run_driver_test.cc" "tests/CMakeFiles/pdxdecl_tests.dir/run/run_driver_test.cc.o" "gcc" "tests/CMakeFiles/pdxdecl_tests.dir/run/run_driver_test.cc.o.d"
  "/work/wt/lead/tests/ship/help_test.cc" "tests/CMakeFiles/pdxdecl_tests.dir/ship/help_test.cc.o" "gcc" "tests/CMakeFiles/pdxdecl_tests.dir/ship/help_test.cc.o.d"
  "/work/wt/lead/tests/ship/manual_page_test.cc" "tests/CMakeFiles/pdxdecl_tests.dir/ship/manual_page_test.cc.o" "gcc" "tests/CMakeFiles/pdxdecl_tests.dir/ship/manual_page_test.cc.o.d"
  "/work/wt/lead/tests/ship/quiet_run_test.cc" "tests/CMakeFiles/pdxdecl_tests.dir/ship/quiet_run_test.cc.o" "gcc" "tests/CMakeFiles/pdxdecl_tests.dir/ship/quiet_run_test.cc.o.d"
  "/work/wt/lead/tests/ship/readme_session_test.cc" "tests/CMakeFiles/pdxdecl_tests.dir/ship/readme_session_test.cc.o" "gcc" "tests/CMakeFiles/pdxdecl_tests.dir/ship/readme_session_test.cc.o.d"
  "/work/wt/lead/tests/support/child_process.cc" "tests/CMakeFiles/pdxdecl_tests.dir/support/child_process.cc.o" "gcc" "tests/CMakeFiles/pdxdecl_tests.dir/support/child_process.cc.o.d"
  "/work/wt/lead/tests/support/declaration_check.cc" "tests/CMakeFiles/pdxdecl_tests.dir/support/declaration_check.cc.o" "gcc" "tests/CMakeFiles/pdxdecl_tests.dir/support/declaration_check.cc.o.d"
  "/work/wt/lead/tests/support/definition_run_check.cc" "tests/CMakeFiles/pdxdecl_tests.dir/support/definition_run_check.cc.o" "gcc" "tests/CMakeFiles/pdxdecl_tests.dir/support/definition_run_check.cc.o.d"
  "/work/wt/lead/tests/support/file_text.cc" "tests/CMakeFiles/pdxdecl_tests.dir/support/file_text.cc.o" "gcc" "tests/CMakeFiles/pdxdecl_tests.dir/support/file_text.cc.o.d"
  "/work/wt/lead/tests/support/process_run.cc" "tests/CMakeFiles/pdxdecl_tests.dir/support/process_run.cc.o" "gcc" "tests/CMakeFiles/pdxdecl_tests.dir/support/process_run.cc.o.d"
  "/work/wt/lead/tests/support/run_directory.cc" "tests/CMakeFiles/pdxdecl_tests.dir/support/run_directory.cc.o" "gcc" "tests/CMakeFiles/pdxdecl_tests.dir/support/run_directory.cc.o.d"
  "/work/wt/lead/tests/support/runtime_error_line.cc" "tests/CMakeFiles/pdxdecl_tests.dir/support/runtime_error_line.cc.o" "gcc" "tests/CMakeFiles/pdxdecl_tests.dir/support/runtime_error_line.cc.o.d"
  "/work/wt/lead/tests/support/table_builder.cc" "tests/CMakeFiles/pdxdecl_tests.dir/support/table_builder.cc.o" "gcc" "tests/CMakeFiles/pdxdecl_tests.dir/support/table_builder.cc.o.d"
  "/work/wt/lead/tests/support/tool_run.cc" "tests/CMakeFiles/pdxdecl_tests.dir/support/tool_run.cc.o" "gcc" "tests/CMakeFiles/pdxdecl_tests.dir/support/tool_run.cc.o.d"
  "/work/wt/lead/tests/text/bounded_string_test.cc" "tests/CMakeFiles/pdxdecl_tests.dir/text/bounded_string_test.cc.o" "gcc" "tests/CMakeFiles/pdxdecl_tests.dir/text/bounded_string_test.cc.o.d"
  "/work/wt/lead/tests/text/decimal_counter_test.cc" "tests/CMakeFiles/pdxdecl_tests.dir/text/decimal_counter_test.cc.o" "gcc" "tests/CMakeFiles/pdxdecl_tests.dir/text/decimal_counter_test.cc.o.d"
  "/work/wt/lead/tests/text/eight_chars_test.cc" "tests/CMakeFiles/pdxdecl_tests.dir/text/eight_chars_test.cc.o" "gcc" "tests/CMakeFiles/pdxdecl_tests.dir/text/eight_chars_test.cc.o.d"
  "/work/wt/lead/tests/text/line_text_test.cc" "tests/CMakeFiles/pdxdecl_tests.dir/text/line_text_test.cc.o" "gcc" "tests/CMakeFiles/pdxdecl_tests.dir/text/line_text_test.cc.o.d"
  "/work/wt/lead/tests/text/output_buffer_test.cc" "tests/CMakeFiles/pdxdecl_tests.dir/text/output_buffer_test.cc.o" "gcc" "tests/CMakeFiles/pdxdecl_tests.dir/text/output_buffer_test.cc.o.d"
  "/work/wt/lead/tests/text/text_ops_test.cc" "tests/CMakeFiles/pdxdecl_tests.dir/text/text_ops_test.cc.o" "gcc" "tests/CMakeFiles/pdxdecl_tests.dir/text/text_ops_test.cc.o.d"
  "/work/wt/lead/tests/text/word_splitter_test.cc" "tests/CMakeFiles/pdxdecl_tests.dir/text/word_splitter_test.cc.o" "gcc" "tests/CMakeFiles/pdxdecl_tests.dir/text/word_splitter_test.cc.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/lead/bg/tests/CMakeFiles/pdxdecl_test_support.dir/DependInfo.cmake"
  "/work/wt/lead/bg/CMakeFiles/pdxdecl_core.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
