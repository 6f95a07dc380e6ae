# Empty dependencies file for pdxdecl_tests.
# This may be replaced when dependencies are built.
