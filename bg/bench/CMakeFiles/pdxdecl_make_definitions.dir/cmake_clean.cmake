file(REMOVE_RECURSE
  "CMakeFiles/pdxdecl_make_definitions.dir/definition_text.cc.o"
  "CMakeFiles/pdxdecl_make_definitions.dir/definition_text.cc.o.d"
  "CMakeFiles/pdxdecl_make_definitions.dir/make_definitions.cc.o"
  "CMakeFiles/pdxdecl_make_definitions.dir/make_definitions.cc.o.d"
  "pdxdecl_make_definitions"
  "pdxdecl_make_definitions.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/pdxdecl_make_definitions.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
