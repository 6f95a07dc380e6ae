# Empty dependencies file for pdxdecl_test_support.
# This may be replaced when dependencies are built.
