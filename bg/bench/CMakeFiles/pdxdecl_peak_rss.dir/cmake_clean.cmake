file(REMOVE_RECURSE
  "CMakeFiles/pdxdecl_peak_rss.dir/peak_rss.cc.o"
  "CMakeFiles/pdxdecl_peak_rss.dir/peak_rss.cc.o.d"
  "pdxdecl_peak_rss"
  "pdxdecl_peak_rss.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/pdxdecl_peak_rss.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
