file(REMOVE_RECURSE
  "libpdxdecl_test_support.a"
)
