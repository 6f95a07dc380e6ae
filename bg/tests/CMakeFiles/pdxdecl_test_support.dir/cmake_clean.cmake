file(REMOVE_RECURSE
  "CMakeFiles/pdxdecl_test_support.dir/support/memory_file_system.cc.o"
  "CMakeFiles/pdxdecl_test_support.dir/support/memory_file_system.cc.o.d"
  "CMakeFiles/pdxdecl_test_support.dir/support/memory_screen.cc.o"
  "CMakeFiles/pdxdecl_test_support.dir/support/memory_screen.cc.o.d"
  "libpdxdecl_test_support.a"
  "libpdxdecl_test_support.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/pdxdecl_test_support.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
