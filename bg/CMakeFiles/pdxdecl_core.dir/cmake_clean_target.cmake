file(REMOVE_RECURSE
  "libpdxdecl_core.a"
)
