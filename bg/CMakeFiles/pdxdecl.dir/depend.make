# Empty dependencies file for pdxdecl.
# This may be replaced when dependencies are built.
