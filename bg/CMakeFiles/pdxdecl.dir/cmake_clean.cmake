file(REMOVE_RECURSE
  "CMakeFiles/pdxdecl.dir/src/run/main.cc.o"
  "CMakeFiles/pdxdecl.dir/src/run/main.cc.o.d"
  "pdxdecl"
  "pdxdecl.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/pdxdecl.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
