# Empty dependencies file for pdxdecl_make_definitions.
# This may be replaced when dependencies are built.
