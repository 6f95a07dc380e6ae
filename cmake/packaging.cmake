# Installation and the Debian package.
#
#   cmake --install build --prefix P   puts the tool in P/bin, its manual page in
#                                      P/share/man/man1 and the examples in
#                                      P/share/doc/pdxdecl/examples
#   cd build && cpack -G DEB           builds pdxdecl_VERSION_ARCH.deb
include(GNUInstallDirs)

install(TARGETS pdxdecl RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/docs/pdxdecl.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
if(IS_DIRECTORY ${PROJECT_SOURCE_DIR}/examples)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples
          PATTERN ".git*" EXCLUDE)
endif()

set(CPACK_PACKAGE_NAME pdxdecl)
set(CPACK_PACKAGE_VENDOR "The pdxdecl project")
set(CPACK_PACKAGE_CONTACT "The pdxdecl project")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "write Pascal declarations for Paradox tables from a plain-text definition")
set(CPACK_PACKAGE_DESCRIPTION
    "pdxdecl reads a plain-text definition of database tables (tilde commands,
one field per line) and writes Pascal source declarations for programs that
work on Paradox tables: for every table, a block with its path, handles,
record-update flag, primary-key list and the arrays of field names and type
codes. Faults in the definition are reported line by line and the faulty
table is skipped.")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The pdxdecl project")
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The library dependencies are read off the binary by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# pdxdecl_VERSION_ARCH.deb, the architecture taken from dpkg.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)

include(CPack)

if(BUILD_TESTING)
  add_test(NAME ship.install
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/ship/install_test.sh ${CMAKE_COMMAND}
                   ${PROJECT_BINARY_DIR})
  add_test(NAME ship.manual_page_lint
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/ship/manual_page_lint.sh
                   ${PROJECT_SOURCE_DIR}/docs/pdxdecl.1)
  # Skipped where mandoc is not installed (.ci/run installs it).
  set_tests_properties(ship.manual_page_lint PROPERTIES SKIP_RETURN_CODE 77)
endif()
