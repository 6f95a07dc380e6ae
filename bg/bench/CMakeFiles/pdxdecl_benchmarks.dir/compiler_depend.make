# Empty compiler generated dependencies file for pdxdecl_benchmarks.
# This may be replaced when dependencies are built.
