file(REMOVE_RECURSE
  "CMakeFiles/pdxdecl_benchmarks.dir/definition_text.cc.o"
  "CMakeFiles/pdxdecl_benchmarks.dir/definition_text.cc.o.d"
  "CMakeFiles/pdxdecl_benchmarks.dir/hot_paths_benchmark.cc.o"
  "CMakeFiles/pdxdecl_benchmarks.dir/hot_paths_benchmark.cc.o.d"
  "pdxdecl_benchmarks"
  "pdxdecl_benchmarks.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/pdxdecl_benchmarks.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
