# Empty compiler generated dependencies file for pdxdecl_core.
# This may be replaced when dependencies are built.
