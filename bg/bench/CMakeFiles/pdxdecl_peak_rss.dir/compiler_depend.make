# Empty compiler generated dependencies file for pdxdecl_peak_rss.
# This may be replaced when dependencies are built.
