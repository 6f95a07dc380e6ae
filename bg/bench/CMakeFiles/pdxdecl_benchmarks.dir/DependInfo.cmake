
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/lead/bench/definition_text.cc" "bench/CMakeFiles/pdxdecl_benchmarks.dir/definition_text.cc.o" "gcc" "bench/CMakeFiles/pdxdecl_benchmarks.dir/definition_text.cc.o.d"
  "/work/wt/lead/bench/hot_paths_benchmark.cc" "bench/CMakeFiles/pdxdecl_benchmarks.dir/hot_paths_benchmark.cc.o" "gcc" "bench/CMakeFiles/pdxdecl_benchmarks.dir/hot_paths_benchmark.cc.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/lead/bg/tests/CMakeFiles/pdxdecl_test_support.dir/DependInfo.cmake"
  "/work/wt/lead/bg/CMakeFiles/pdxdecl_core.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
