
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/lead/src/console/console_choice.cc" "CMakeFiles/pdxdecl_core.dir/src/console/console_choice.cc.o" "gcc" "CMakeFiles/pdxdecl_core.dir/src/console/console_choice.cc.o.d"
  "/work/wt/lead/src/console/fd_sink-posix.cc" "CMakeFiles/pdxdecl_core.dir/src/console/fd_sink-posix.cc.o" "gcc" "CMakeFiles/pdxdecl_core.dir/src/console/fd_sink-posix.cc.o.d"
  "/work/wt/lead/src/console/key_decoder.cc" "CMakeFiles/pdxdecl_core.dir/src/console/key_decoder.cc.o" "gcc" "CMakeFiles/pdxdecl_core.dir/src/console/key_decoder.cc.o.d"
  "/work/wt/lead/src/console/line_editor.cc" "CMakeFiles/pdxdecl_core.dir/src/console/line_editor.cc.o" "gcc" "CMakeFiles/pdxdecl_core.dir/src/console/line_editor.cc.o.d"
  "/work/wt/lead/src/console/plain_console.cc" "CMakeFiles/pdxdecl_core.dir/src/console/plain_console.cc.o" "gcc" "CMakeFiles/pdxdecl_core.dir/src/console/plain_console.cc.o.d"
  "/work/wt/lead/src/console/platform_console-posix.cc" "CMakeFiles/pdxdecl_core.dir/src/console/platform_console-posix.cc.o" "gcc" "CMakeFiles/pdxdecl_core.dir/src/console/platform_console-posix.cc.o.d"
  "/work/wt/lead/src/console/screen_characters.cc" "CMakeFiles/pdxdecl_core.dir/src/console/screen_characters.cc.o" "gcc" "CMakeFiles/pdxdecl_core.dir/src/console/screen_characters.cc.o.d"
  "/work/wt/lead/src/console/terminal_console-posix.cc" "CMakeFiles/pdxdecl_core.dir/src/console/terminal_console-posix.cc.o" "gcc" "CMakeFiles/pdxdecl_core.dir/src/console/terminal_console-posix.cc.o.d"
  "/work/wt/lead/src/console/terminal_state-posix.cc" "CMakeFiles/pdxdecl_core.dir/src/console/terminal_state-posix.cc.o" "gcc" "CMakeFiles/pdxdecl_core.dir/src/console/terminal_state-posix.cc.o.d"
  "/work/wt/lead/src/console/tty_keyboard-posix.cc" "CMakeFiles/pdxdecl_core.dir/src/console/tty_keyboard-posix.cc.o" "gcc" "CMakeFiles/pdxdecl_core.dir/src/console/tty_keyboard-posix.cc.o.d"
  "/work/wt/lead/src/generator/declaration_block.cc" "CMakeFiles/pdxdecl_core.dir/src/generator/declaration_block.cc.o" "gcc" "CMakeFiles/pdxdecl_core.dir/src/generator/declaration_block.cc.o.d"
  "/work/wt/lead/src/generator/declaration_file.cc" "CMakeFiles/pdxdecl_core.dir/src/generator/declaration_file.cc.o" "gcc" "CMakeFiles/pdxdecl_core.dir/src/generator/declaration_file.cc.o.d"
  "/work/wt/lead/src/generator/field_arrays.cc" "CMakeFiles/pdxdecl_core.dir/src/generator/field_arrays.cc.o" "gcc" "CMakeFiles/pdxdecl_core.dir/src/generator/field_arrays.cc.o.d"
  "/work/wt/lead/src/generator/key_list.cc" "CMakeFiles/pdxdecl_core.dir/src/generator/key_list.cc.o" "gcc" "CMakeFiles/pdxdecl_core.dir/src/generator/key_list.cc.o.d"
  "/work/wt/lead/src/generator/pascal_text.cc" "CMakeFiles/pdxdecl_core.dir/src/generator/pascal_text.cc.o" "gcc" "CMakeFiles/pdxdecl_core.dir/src/generator/pascal_text.cc.o.d"
  "/work/wt/lead/src/reader/definition_file.cc" "CMakeFiles/pdxdecl_core.dir/src/reader/definition_file.cc.o" "gcc" "CMakeFiles/pdxdecl_core.dir/src/reader/definition_file.cc.o.d"
  "/work/wt/lead/src/reader/diagnostics.cc" "CMakeFiles/pdxdecl_core.dir/src/reader/diagnostics.cc.o" "gcc" "CMakeFiles/pdxdecl_core.dir/src/reader/diagnostics.cc.o.d"
  "/work/wt/lead/src/reader/field_block.cc" "CMakeFiles/pdxdecl_core.dir/src/reader/field_block.cc.o" "gcc" "CMakeFiles/pdxdecl_core.dir/src/reader/field_block.cc.o.d"
  "/work/wt/lead/src/reader/key_resolution.cc" "CMakeFiles/pdxdecl_core.dir/src/reader/key_resolution.cc.o" "gcc" "CMakeFiles/pdxdecl_core.dir/src/reader/key_resolution.cc.o.d"
  "/work/wt/lead/src/reader/record_reader.cc" "CMakeFiles/pdxdecl_core.dir/src/reader/record_reader.cc.o" "gcc" "CMakeFiles/pdxdecl_core.dir/src/reader/record_reader.cc.o.d"
  "/work/wt/lead/src/reader/table_header.cc" "CMakeFiles/pdxdecl_core.dir/src/reader/table_header.cc.o" "gcc" "CMakeFiles/pdxdecl_core.dir/src/reader/table_header.cc.o.d"
  "/work/wt/lead/src/reader/table_names.cc" "CMakeFiles/pdxdecl_core.dir/src/reader/table_names.cc.o" "gcc" "CMakeFiles/pdxdecl_core.dir/src/reader/table_names.cc.o.d"
  "/work/wt/lead/src/run/command_line.cc" "CMakeFiles/pdxdecl_core.dir/src/run/command_line.cc.o" "gcc" "CMakeFiles/pdxdecl_core.dir/src/run/command_line.cc.o.d"
  "/work/wt/lead/src/run/file_selection.cc" "CMakeFiles/pdxdecl_core.dir/src/run/file_selection.cc.o" "gcc" "CMakeFiles/pdxdecl_core.dir/src/run/file_selection.cc.o.d"
  "/work/wt/lead/src/run/full_path.cc" "CMakeFiles/pdxdecl_core.dir/src/run/full_path.cc.o" "gcc" "CMakeFiles/pdxdecl_core.dir/src/run/full_path.cc.o.d"
  "/work/wt/lead/src/run/help_text.cc" "CMakeFiles/pdxdecl_core.dir/src/run/help_text.cc.o" "gcc" "CMakeFiles/pdxdecl_core.dir/src/run/help_text.cc.o.d"
  "/work/wt/lead/src/run/name_lookup.cc" "CMakeFiles/pdxdecl_core.dir/src/run/name_lookup.cc.o" "gcc" "CMakeFiles/pdxdecl_core.dir/src/run/name_lookup.cc.o.d"
  "/work/wt/lead/src/run/run_driver.cc" "CMakeFiles/pdxdecl_core.dir/src/run/run_driver.cc.o" "gcc" "CMakeFiles/pdxdecl_core.dir/src/run/run_driver.cc.o.d"
  "/work/wt/lead/src/system/fd_io-posix.cc" "CMakeFiles/pdxdecl_core.dir/src/system/fd_io-posix.cc.o" "gcc" "CMakeFiles/pdxdecl_core.dir/src/system/fd_io-posix.cc.o.d"
  "/work/wt/lead/src/system/file_system-posix.cc" "CMakeFiles/pdxdecl_core.dir/src/system/file_system-posix.cc.o" "gcc" "CMakeFiles/pdxdecl_core.dir/src/system/file_system-posix.cc.o.d"
  "/work/wt/lead/src/system/signals-posix.cc" "CMakeFiles/pdxdecl_core.dir/src/system/signals-posix.cc.o" "gcc" "CMakeFiles/pdxdecl_core.dir/src/system/signals-posix.cc.o.d"
  "/work/wt/lead/src/text/text_ops.cc" "CMakeFiles/pdxdecl_core.dir/src/text/text_ops.cc.o" "gcc" "CMakeFiles/pdxdecl_core.dir/src/text/text_ops.cc.o.d"
  "/work/wt/lead/src/text/word_splitter.cc" "CMakeFiles/pdxdecl_core.dir/src/text/word_splitter.cc.o" "gcc" "CMakeFiles/pdxdecl_core.dir/src/text/word_splitter.cc.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
